#pragma once

#include "fixture_book.h"
#include "gif_writer.h"

#include <QStringList>
#include <stdexcept>
#include <vector>

namespace binimus::test {

// The six title-letter animations of a book, except those named in
// leaveOut: four frames of 300 ms, time enough for a test to act while one
// plays, marked to loop for ever as the book's own are, so that only the
// play-once control ends them.
inline void writeLetterAnimations(const FixtureBook& book, const QStringList& leaveOut = {}) {
    for (const char* letter : {"b", "i", "n", "m", "u", "s"}) {
        if (leaveOut.contains(QLatin1String(letter)))
            continue;
        std::vector<gif::GifFrame> frames;
        for (QColor colour :
             {QColor(Qt::red), QColor(Qt::yellow), QColor(Qt::green), QColor(Qt::blue)}) {
            QImage frame(85, 100, QImage::Format_RGB32);
            frame.fill(colour);
            frames.push_back({frame, 30});
        }
        book.makeFolder(QStringLiteral("gifs"));
        const QString path = book.file(QStringLiteral("gifs/%1.gif").arg(QLatin1String(letter)));
        if (!gif::writeGif(path, frames, true))
            throw std::runtime_error("cannot write a letter animation");
    }
}

} // namespace binimus::test
