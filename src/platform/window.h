#pragma once

#include "colour.h"

#include <QImage>
#include <QString>
#include <functional>
#include <memory>

class QWidget;
class QPainter;

namespace binimus {

class WindowWidget;

// A top-level window whose scale is twips. Its own surface keeps no image:
// onPaint is asked to paint it again on every repaint, and may draw pictures
// only while it runs.
class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    QWidget* widget() const;
    // The inner area in twips.
    float ScaleWidth() const;
    float ScaleHeight() const;
    // The outer place and size on the screen, in twips. Until the window is
    // first shown its frame is unknown and the outer size is the inner one.
    float Left() const;
    float Top() const;
    float Width() const;
    float Height() const;
    // Moves the outer top-left corner; a place off the screen is kept as it is.
    void setLeft(float twips);
    void setTop(float twips);
    // The colour of the surface wherever nothing covers it.
    Colour BackColor() const;
    void setBackColor(Colour colour);

    void setIcon(const QImage& icon);
    void setCaption(const QString& caption);
    // The size of the inner area, in twips, before the window is shown.
    void setClientSize(float width, float height);
    // Gives the window the whole screen, with or without a window manager.
    void showFillingScreen();
    // Shows the window where it was placed, at its own size.
    void show();
    void hide();
    bool isVisible() const;
    void close();

    // Draws a picture on the window surface at a place and size in twips;
    // valid only inside onPaint.
    void PaintPicture(const QImage& picture, float x, float y, float width, float height);

    std::function<void()> onPaint;

private:
    friend class WindowWidget;
    std::unique_ptr<WindowWidget> widget_;
    QPainter* painter_ = nullptr;
};

// Shows a modal message with an OK button once the event being handled has
// finished, so that a message raised while painting does not paint into itself.
void postMessageBox(const QString& text);

} // namespace binimus
