// Draws the default book into the program folder and the window-design
// pictures into the design folder:
//   binimus_make_book <programDir> <designDir>
#include "book.h"

#include <QGuiApplication>
#include <cstdio>

using namespace binimus::content;

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: binimus_make_book <programDir> <designDir>\n");
        return 2;
    }
    const QString programDir = args[1];
    const QString designDir = args[2];
    try {
        makeFolder(programDir);
        makeFolder(designDir);
        const std::vector<DrawingReport> drawings = writeDrawings(programDir);
        writeTextures(programDir);
        writeBackground(programDir);
        writePalettes(programDir);
        writeAnimations(programDir, designDir);
        writeSounds(programDir);
        writeDesignPictures(designDir);
        int pages = 0;
        for (const DrawingReport& d : drawings) {
            QStringList regions;
            for (int r : d.regions)
                regions << QString::number(r);
            std::printf("%-12s %d pages, closed regions %s\n", qPrintable(d.name), d.pages,
                        qPrintable(regions.join(QLatin1Char(' '))));
            pages += d.pages;
        }
        std::printf("book: %zu drawings, %d pages\n", drawings.size(), pages);
    } catch (const BookError& error) {
        std::fprintf(stderr, "binimus_make_book: %s\n", error.what());
        return 1;
    }
    return 0;
}
