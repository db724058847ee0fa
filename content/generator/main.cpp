// Draws the default book into the program folder and the window-design
// pictures into the design folder:
//   binimus_make_book <programDir> <designDir>
#include "book.h"

#include <QGuiApplication>
#include <cstdio>

using namespace binimus::content;

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    // arguments() also holds the program name, so two folders give a size of 3.
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: binimus_make_book <programDir> <designDir>\n");
        // Exit code 2 marks wrong usage; 1 marks a book that failed.
        return 2;
    }
    const QString programDir = args[1];
    const QString designDir = args[2];
    // Every writer throws BookError through fail. This one catch prints its message and ends the
    // run at the first failure, and files already written are left in place.
    try {
        makeFolder(programDir);
        makeFolder(designDir);
        // The drawing reports are kept for the table printed at the end.
        const std::vector<DrawingReport> drawings = writeDrawings(programDir);
        writeTextures(programDir);
        writeBackground(programDir);
        writePalettes(programDir);
        writeAnimations(programDir, designDir);
        writeSounds(programDir);
        writeDesignPictures(designDir);
        int pageCount = 0;
        std::printf("%s\n", qPrintable(binimus::pages::tableHeader()));
        for (const DrawingReport& d : drawings)
            for (int p = 0; p < d.pages; ++p) {
                // pageReports has one report per page, so index p belongs to page p + 1.
                const PageReport& r = d.pageReports[static_cast<size_t>(p)];
                const QString name = QStringLiteral("%1/%2").arg(d.name).arg(p + 1);
                std::printf("%s\n",
                            qPrintable(binimus::pages::tableRow(name, r.measures, r.tier, r.pan)));
                ++pageCount;
            }
        std::printf("book: %zu drawings, %d pages\n", drawings.size(), pageCount);
    } catch (const BookError& error) {
        std::fprintf(stderr, "binimus_make_book: %s\n", error.what());
        return 1;
    }
    return 0;
}
