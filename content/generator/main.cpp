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
        std::printf("%-16s %-9s %-6s %7s %8s %8s %7s %7s\n", "page", "size", "tier", "regions",
                    "smallest", "thinnest", "outline", "slivers");
        for (const DrawingReport& d : drawings)
            for (int p = 0; p < d.pages; ++p) {
                const PageReport& r = d.pageReports[static_cast<size_t>(p)];
                std::printf("%-16s %3dx%-5d %-6s %7d %8d %8d %7d %7d%s\n",
                            qPrintable(QStringLiteral("%1/%2").arg(d.name).arg(p + 1)),
                            r.size.width(), r.size.height(), qPrintable(r.tier), r.regions,
                            r.smallest, r.thinnest, r.outline, r.slivers, r.pan ? " pan" : "");
                ++pages;
            }
        std::printf("book: %zu drawings, %d pages\n", drawings.size(), pages);
    } catch (const BookError& error) {
        std::fprintf(stderr, "binimus_make_book: %s\n", error.what());
        return 1;
    }
    return 0;
}
