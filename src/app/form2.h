#pragma once

#include "animation_control.h"
#include "image_box.h"
#include "picture_box.h"
#include "window.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>

namespace binimus {

class Form1;

// The splash window: the illustration with the seven letters of the title,
// each of which comes alive under the pointer. A click on the illustration
// opens the book, whose start-up closes this window.
class Form2 {
public:
    // The program folder holds the letter animations and the book. Failures
    // that end a handler go to reportFailure (the program's log by default).
    explicit Form2(QString programFolder,
                   std::function<void(const QString&)> reportFailure = logFailure);
    ~Form2();
    Form2(const Form2&) = delete;
    Form2& operator=(const Form2&) = delete;

    // Loads the window (once) and shows it where the load placed it.
    void Show();
    void Form_Load();
    void Image1_MouseMove(int Index, int Button, int Shift, float X, float Y);
    void Marchoso1_GifEnd(int Index);
    void Picture1_Click();
    // Closes the window for good; the book's start-up calls it.
    void Unload();

    Window& window() { return window_; }
    // The book, once the illustration has opened it.
    Form1* book() const { return book_.get(); }
    bool isUnloaded() const { return unloaded_; }

    static constexpr int LetterCount = 7;
    static void logFailure(const QString& text);

    // ---- controls -------------------------------------------------------
    Window window_;
    PictureBox Picture1;                                                  // the illustration
    std::array<std::unique_ptr<ImageBox>, LetterCount> Image1;            // still letters
    std::array<std::unique_ptr<AnimationControl>, LetterCount> Marchoso1; // letter animations

private:
    void buildDesign();
    void connectHandlers();
    // Runs a handler's steps; the first that fails ends it and is reported.
    template <typename Steps> void endOnFailure(const char* handler, Steps&& steps);

    QString programFolder_;
    std::function<void(const QString&)> reportFailure_;
    std::unique_ptr<Form1> book_;
    bool loaded_ = false;
    bool unloaded_ = false;
};

} // namespace binimus
