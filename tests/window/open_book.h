#pragma once

#include "fixture_book.h"
#include "form1.h"

#include <QStringList>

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

} // namespace binimus::test
