/*
 * Builds the preview of an import and draws it as one image for review. previewDrawing opens the
 * request's pictures and stops before drawing any page when there are too many. Otherwise it
 * collects each ImportPage as cleanPages hands it over, passing it and the progress to the
 * request's hooks, which can cancel. previewSheet lays those pages out in two columns, source and
 * cleaned page, each followed by its text lines. acceptable() says whether the import may go
 * ahead.
 */
#include "add_drawing.h"
#include "picture_source.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>

namespace binimus::add_drawing {

namespace {

constexpr int Gap = 16;

// Text under one page: where it came from, its table row when cleaned, then its refusal and notes.
QStringList linesOf(const Preview& preview, int index) {
    const ImportPage& page = preview.pages[index];
    QStringList lines{page.from};
    if (const QString row = previewRow(preview, index); !row.isEmpty())
        lines << row;
    if (page.refusal)
        lines << refusalLine(*page.refusal);
    for (const Message& note : page.notes)
        lines << noteLine(note);
    return lines;
}

} // namespace

// False for a cancelled run, a file-level refusal or an empty preview; otherwise each page must be
// taken.
bool Preview::acceptable() const {
    if (cancelled || !refusals.isEmpty() || pages.isEmpty())
        return false;
    return std::all_of(pages.begin(), pages.end(),
                       [](const ImportPage& page) { return page.taken(); });
}

QString previewRow(const Preview& preview, int index) {
    const ImportPage& page = preview.pages[index];
    if (page.shownPage.isNull())
        return {};
    // Pages without a cleaned page take no number.
    int number = 0;
    for (int i = 0; i <= index; ++i)
        number += preview.pages[i].shownPage.isNull() ? 0 : 1;
    return pages::tableRow(QStringLiteral("%1/%2").arg(preview.drawing).arg(number), page.measures,
                           page.tier);
}

Preview previewDrawing(const Request& request) {
    // Hooks are optional; a missing step hook becomes a no-op.
    const StepHook step = request.onStep ? request.onStep : [](const char*) {};
    Preview preview;
    preview.drawing = QFile::decodeName(drawingNameFor(request.name, request.small));
    OpenedPictures pictures = openPictures(request.pictures, step);
    preview.refusals = pictures.refusals;
    preview.notes = pictures.notes;
    if (pictures.tooManyPages()) {
        preview.refusals.append(
            {Reason::TooManyPages,
             {QString::number(pictures.pageCount), QString::number(MaxImportPages)}});
        return preview;
    }
    // A false result from cleanPages marks the preview cancelled, keeping the pages gathered so
    // far; with no progress hook the callback never asks to stop.
    preview.cancelled =
        !cleanPages(pictures, request.small, [&](int index, int count, ImportPage page) {
            step("drawing a page");
            if (request.onPage)
                request.onPage(page);
            preview.pages.append(std::move(page));
            return !request.onProgress || request.onProgress(index + 1, count);
        });
    return preview;
}

QImage previewSheet(const Preview& preview) {
    const QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const QFontMetrics metrics(font);
    // Two ShownSize columns, with a gap on each side and between them.
    const int width = 2 * ShownSize.width() + 3 * Gap;
    // Long lines (a refusal and what to try) wrap within the sheet.
    const int textWidth = width - 2 * Gap;
    constexpr int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    const auto textHeight = [&](const QString& text) {
        // The box is 2^20 pixels tall, so only wrapping limits the text; write() uses the same box
        // and flags, so measured and drawn heights match.
        return metrics.boundingRect(QRect(0, 0, textWidth, 1 << 20), flags, text).height();
    };
    QStringList heading{pages::tableHeader()};
    for (const Message& refusal : preview.refusals)
        heading.append(refusalLine(refusal));
    int height = Gap + textHeight(heading.join(QLatin1Char('\n'))) + Gap;
    // Each page adds the same terms the drawing loop below advances y by; change one and the other
    // must follow, or the last lines fall off the sheet.
    for (int i = 0; i < preview.pages.size(); ++i)
        height +=
            std::max(preview.pages[i].shownSource.height(), preview.pages[i].shownPage.height()) +
            Gap + textHeight(linesOf(preview, i).join(QLatin1Char('\n'))) + 2 * Gap;

    // Three bytes a pixel: a hundred pages' sheet is large.
    QImage sheet(width, height, QImage::Format_RGB888);
    sheet.fill(QColor(236, 236, 236));
    QPainter painter(&sheet);
    painter.setFont(font);
    const auto write = [&](int y, const QString& text, QColor colour) {
        painter.setPen(colour);
        painter.drawText(QRect(Gap, y, textWidth, 1 << 20), flags, text);
        return y + textHeight(text);
    };
    int y = write(Gap, heading.join(QLatin1Char('\n')), Qt::black) + Gap;
    for (int i = 0; i < preview.pages.size(); ++i) {
        const ImportPage& page = preview.pages[i];
        painter.drawImage(Gap, y, page.shownSource);
        if (!page.shownPage.isNull()) {
            const int x = 2 * Gap + ShownSize.width();
            painter.drawImage(x, y, page.shownPage);
            // The page's edge, so its white margin shows on the grey sheet.
            painter.setPen(QColor(160, 160, 160));
            painter.drawRect(
                QRect(x - 1, y - 1, page.shownPage.width() + 1, page.shownPage.height() + 1));
        }
        y += std::max(page.shownSource.height(), page.shownPage.height()) + Gap;
        y = write(y, linesOf(preview, i).join(QLatin1Char('\n')),
                  page.refusal ? QColor(170, 0, 0) : QColor(Qt::black)) +
            2 * Gap;
    }
    painter.end();
    return sheet;
}

} // namespace binimus::add_drawing
