#include "book_files.h"

#include "book_layout.h"
#include "file_system.h"
#include "platform_error.h"

namespace binimus::book {

std::optional<QString> drawingName(const QString& entry) {
    if (entry.size() < 4)
        return std::nullopt;
    return entry.left(entry.size() - 4);
}

QString drawingFolderPath(const QString& programFolder, const QString& entry) {
    const std::optional<QString> name = drawingName(entry);
    if (!name)
        throw PlatformError(QStringLiteral("Invalid procedure call or argument"));
    return programFolder + layout::DrawingsFolder + QLatin1Char('/') + *name + QLatin1Char('/');
}

QString uncolouredPageName(int page) {
    return QString::number(page) + layout::UncolouredPageSuffix;
}

QString colouredPageName(int page) {
    return QString::number(page) + layout::ColouredPageSuffix;
}

bool hasColouredPage(const QString& folder, int page) {
    const QString name = colouredPageName(page);
    return lookUpFile(folder + name) == name;
}

std::int16_t countPages(const QString& folder) {
    std::int16_t count = 1;
    while (count < INT16_MAX && !lookUpFile(folder + uncolouredPageName(count)).isEmpty())
        ++count;
    return static_cast<std::int16_t>(count - 1);
}

std::int16_t eraseColouredPagesOfDrawing(const QString& folder) {
    std::int16_t page = 1;
    while (page < INT16_MAX && !lookUpFile(folder + uncolouredPageName(page)).isEmpty()) {
        if (hasColouredPage(folder, page)) {
            try {
                deleteFile(folder + colouredPageName(page));
            } catch (const PlatformError&) {
                // A page that cannot be deleted stays; the others still go.
            }
        }
        ++page;
    }
    return page;
}

QString readEraseSwitch(const QString& programFolder) {
    const QString path = programFolder + layout::EraseSwitchFile;
    if (lookUpFile(path) != layout::EraseSwitchName)
        return {};
    try {
        return readFirstLine(path);
    } catch (const PlatformError&) {
        return {};
    }
}

bool erasesColouredPages(const QString& firstLine) {
    return firstLine.toUpper() != QStringLiteral("NO");
}

} // namespace binimus::book
