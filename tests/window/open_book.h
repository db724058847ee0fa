#pragma once

#include "fixture_book.h"
#include "form1.h"

#include <QStringList>

namespace binimus::test {

// The main window loaded on a fixture book, with the messages it shows.
struct OpenBook {
    explicit OpenBook(const FixtureBook& book)
        : form(book.path(), [this](const QString& text) { messages << text; }) {
        form.Form_Load();
    }
    QStringList messages;
    Form1 form;
};

} // namespace binimus::test
