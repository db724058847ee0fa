#include "add_drawing.h"
#include "picture_source.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>

namespace binimus::add_drawing {

namespace {

// The source is shown at most the size of a page, beside the page.
constexpr QSize ShownSource = pages::MaxSize;
constexpr int Gap = 16;

QImage shownSource(const QImage& picture) {
    if (picture.width() <= ShownSource.width() && picture.height() <= ShownSource.height())
        return picture;
    return picture.scaled(ShownSource, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QStringList linesOf(const PreviewPage& page) {
    QStringList lines{page.from};
    if (!page.row.isEmpty())
        lines << page.row;
    if (page.refusal)
        lines << QStringLiteral("Refused: ") + *page.refusal + QLatin1Char('.');
    for (const QString& note : page.notes)
        lines << QStringLiteral("Note: ") + note + QLatin1Char('.');
    return lines;
}

} // namespace

bool Preview::acceptable() const {
    if (!refusals.isEmpty() || pages.isEmpty())
        return false;
    for (const PreviewPage& page : pages)
        if (page.refusal)
            return false;
    return true;
}

Preview previewDrawing(const Request& request) {
    const StepHook step = request.onStep ? request.onStep : [](const char*) {};
    Preview preview;
    const QString drawing = QFile::decodeName(drawingNameFor(request.name, request.small));
    // The pages are counted before any is drawn.
    std::vector<std::unique_ptr<PictureSource>> sources;
    int total = 0;
    for (const QByteArray& path : request.pictures) {
        step("reading a picture");
        QString error;
        auto source = PictureSource::open(path, &error);
        if (!source) {
            preview.refusals.append(QStringLiteral("Refused: ") + error + QLatin1Char('.'));
            continue;
        }
        total += source->pageCount();
        sources.push_back(std::move(source));
    }
    if (total > MaxImportPages) {
        preview.refusals.append(QStringLiteral("Refused: the pictures hold %1 pages; at most %2 "
                                               "pages are added at one time.")
                                    .arg(total)
                                    .arg(MaxImportPages));
        return preview;
    }
    int number = 0;
    for (size_t s = 0; s < sources.size(); ++s) {
        PictureSource& source = *sources[s];
        const QString path = QFile::decodeName(request.pictures[static_cast<qsizetype>(s)]);
        for (int i = 0; i < source.pageCount(); ++i) {
            step("drawing a page");
            PreviewPage shown;
            shown.from = source.pageName(path, i);
            QString error;
            const QImage picture = source.page(i, &error);
            if (picture.isNull()) {
                shown.refusal = error;
                preview.pages.append(shown);
                continue;
            }
            CleanedPage cleaned = cleanPicture(picture, request.small);
            shown.source = shownSource(picture);
            shown.page = cleaned.page;
            shown.tier = pages::tierName(cleaned.tier);
            shown.notes = cleaned.notes;
            shown.refusal = cleaned.refusal;
            if (!cleaned.page.isNull())
                shown.row = pages::tableRow(QStringLiteral("%1/%2").arg(drawing).arg(++number),
                                            cleaned.measures, cleaned.tier);
            preview.pages.append(shown);
        }
    }
    return preview;
}

QImage previewSheet(const Preview& preview) {
    const QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const QFontMetrics metrics(font);
    int width = 2 * ShownSource.width() + 3 * Gap;
    for (const PreviewPage& page : preview.pages)
        width = std::max(width, ShownSource.width() + page.page.width() + 3 * Gap);
    // Long lines (a refusal and what to try) wrap within the sheet.
    const int textWidth = width - 2 * Gap;
    constexpr int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    const auto textHeight = [&](const QString& text) {
        return metrics.boundingRect(QRect(0, 0, textWidth, 1 << 20), flags, text).height();
    };
    QStringList heading{pages::tableHeader()};
    heading.append(preview.refusals);
    int height = Gap + textHeight(heading.join(QLatin1Char('\n'))) + Gap;
    for (const PreviewPage& page : preview.pages)
        height += std::max(page.source.height(), page.page.height()) + Gap +
                  textHeight(linesOf(page).join(QLatin1Char('\n'))) + 2 * Gap;

    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(QColor(236, 236, 236));
    QPainter painter(&sheet);
    painter.setFont(font);
    const auto write = [&](int y, const QString& text, QColor colour) {
        painter.setPen(colour);
        painter.drawText(QRect(Gap, y, textWidth, 1 << 20), flags, text);
        return y + textHeight(text);
    };
    int y = write(Gap, heading.join(QLatin1Char('\n')), Qt::black) + Gap;
    for (const PreviewPage& page : preview.pages) {
        painter.drawImage(Gap, y, page.source);
        if (!page.page.isNull()) {
            const int x = 2 * Gap + ShownSource.width();
            painter.drawImage(x, y, page.page);
            // The page's edge, so its white margin shows on the grey sheet.
            painter.setPen(QColor(160, 160, 160));
            painter.drawRect(QRect(x - 1, y - 1, page.page.width() + 1, page.page.height() + 1));
        }
        y += std::max(page.source.height(), page.page.height()) + Gap;
        y = write(y, linesOf(page).join(QLatin1Char('\n')),
                  page.refusal ? QColor(170, 0, 0) : QColor(Qt::black)) +
            2 * Gap;
    }
    painter.end();
    return sheet;
}

} // namespace binimus::add_drawing
