#pragma once

#include "fixture_book.h"
#include "form1.h"

#include <QStringList>
#include <vector>

namespace binimus::test {

// The main window loaded on a fixture book, with the messages it shows and
// the number of times it ended the program (which a test process survives).
struct OpenBook {
    explicit OpenBook(const FixtureBook& book)
        : form(book.path(), [this](const QString& text) { messages << text; }) {
        form.endProgram = [this] { ++ends; };
        form.Form_Load();
    }
    QStringList messages;
    int ends = 0;
    Form1 form;
};

// Every control of the main window that takes the mouse, for tests that
// press them all.
inline std::vector<Control*> everyControl(Form1& f) {
    std::vector<Control*> controls = {&f.Picture6, &f.Picture7, &f.Picture4, &f.Picture3,
                                      &f.Image3,   &f.Image4,   &f.Command5, &f.Command4,
                                      &f.Command3, &f.Command1, &f.Command6, &f.Picture1};
    for (const auto& swatch : f.Picture2)
        controls.push_back(swatch.get());
    for (const auto& tool : f.Image2)
        controls.push_back(tool.get());
    for (const auto& thumbnail : f.Image1)
        controls.push_back(thumbnail.get());
    return controls;
}

} // namespace binimus::test
