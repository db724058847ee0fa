#include "import_pipeline.h"

#include "gif_writer.h"
#include "page_cleaning.h"

#include <QFile>
#include <QFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <cmath>
#include <deque>
#include <mutex>

namespace binimus::add_drawing {

namespace {

// A picture as shown beside the others: small, and in as few bytes a pixel
// as it needs (a page is grey; a source in grey stays grey).
QImage shown(const QImage& picture) {
    QImage small = picture.width() <= ShownSize.width() && picture.height() <= ShownSize.height()
                       ? picture
                       : picture.scaled(ShownSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return small.convertToFormat(small.allGray() ? QImage::Format_Grayscale8
                                                 : QImage::Format_RGB888);
}

} // namespace

Message refusalOf(const pages::CleanedPage& cleaned) {
    switch (*cleaned.refusal) {
    case pages::Unclean::Blank:
        return {Reason::PageBlank};
    case pages::Unclean::Painted:
        return {Reason::PagePainted};
    case pages::Unclean::MostlySolid:
        return {Reason::PageMostlySolid};
    case pages::Unclean::DetailLost:
        return {Reason::PageDetailLost,
                {QString::number(cleaned.detail.filled), QString::number(cleaned.detail.parts)}};
    case pages::Unclean::FewRegions:
        return {Reason::PageFewRegions,
                {QString::number(cleaned.measures.regions), QString::number(pages::MinRegions)}};
    case pages::Unclean::OffStandard:
        break;
    }
    return {Reason::PageOffStandard, {cleaned.problems.join(QLatin1String("; "))}};
}

QList<Message> notesOn(const pages::CleanedPage& cleaned) {
    QList<Message> notes;
    if (cleaned.tier == pages::Tier::Detailed)
        notes.append(Message{Reason::DetailedPage});
    if (pages::detailKept(cleaned.detail) == pages::DetailKept::Kept)
        return notes;
    if (cleaned.detail.filled > pages::allowedLostParts(cleaned.detail.parts))
        notes.append(Message{Reason::DetailsFilled, {QString::number(cleaned.detail.filled)}});
    if (cleaned.detail.massShare > pages::MaxMassShare)
        notes.append(Message{Reason::LinesRunTogether,
                             {QString::number(std::lround(100 * cleaned.detail.massShare))}});
    return notes;
}

namespace {

// Where a page is: its picture and its index there, and its name.
struct PageAt {
    size_t picture;
    int index;
    QString from;
};

} // namespace

OpenedPictures openPictures(const QList<QByteArray>& paths, const StepHook& step) {
    OpenedPictures opened;
    for (const QByteArray& path : paths) {
        if (step)
            step("reading a picture");
        PictureError error;
        auto source = PictureSource::open(path, &error);
        if (!source) {
            opened.refusals.append(*error);
            continue;
        }
        opened.pageCount += source->pageCount();
        opened.notes.append(source->notes);
        opened.pictures.push_back({std::move(source), QFile::decodeName(path)});
    }
    return opened;
}

bool cleanPages(OpenedPictures& pictures, bool small, const PageSink& sink) {
    std::vector<PageAt> order;
    std::vector<int> undrawn;
    for (size_t p = 0; p < pictures.pictures.size(); ++p) {
        const OpenedPictures::Picture& picture = pictures.pictures[p];
        for (int i = 0; i < picture.source->pageCount(); ++i)
            order.push_back({p, i, picture.source->pageName(picture.shown, i)});
        undrawn.push_back(picture.source->pageCount());
    }
    const int count = static_cast<int>(order.size());
    // A picture draws one page at a time (a PDF document is not to be drawn
    // from two threads); cleaning, the long part, runs on every core.
    std::vector<std::mutex> drawing(pictures.pictures.size());
    const auto clean = [&](PageAt at) {
        OpenedPictures::Picture& picture = pictures.pictures[at.picture];
        ImportPage page;
        page.from = at.from;
        PictureError error;
        QImage drawn;
        {
            const std::lock_guard lock(drawing[at.picture]);
            drawn = picture.source->page(at.index, &error);
            // A picture whose pages are all drawn lets go of its file's
            // bytes: memory falls as the import goes on.
            if (--undrawn[at.picture] == 0)
                picture.source.reset();
        }
        if (drawn.isNull()) {
            // A page never goes on without its picture, whatever the reader said.
            page.refusal = error ? *error
                                 : Message{Reason::PageNotDrawn,
                                           {picture.shown, QString::number(at.index + 1)}};
            return page;
        }
        page.shownSource = shown(drawn);
        const pages::CleanedPage cleaned = pages::cleanPicture(drawn, small);
        drawn = QImage();
        page.measures = cleaned.measures;
        page.tier = cleaned.tier;
        if (cleaned.refusal)
            page.refusal = refusalOf(cleaned);
        else
            page.notes = notesOn(cleaned);
        if (!cleaned.page.isNull()) {
            page.shownPage = shown(cleaned.page);
            if (!cleaned.refusal)
                page.gif = gif::encodeGif(cleaned.page);
        }
        return page;
    };

    // A pool of its own, so a caller on a pool thread does not take a core
    // from the cleaning.
    QThreadPool pool;
    const int threads = std::max(1, QThread::idealThreadCount());
    pool.setMaxThreadCount(threads);
    // One page more than the cores, so a core is never idle while the next
    // page is handed on; finished pages are small.
    const int inFlight = threads + 1;
    std::deque<QFuture<ImportPage>> running;
    int next = 0;
    const auto startNext = [&] {
        if (next < count)
            running.push_back(QtConcurrent::run(&pool, clean, order[static_cast<size_t>(next++)]));
    };
    while (next < count && static_cast<int>(running.size()) < inFlight)
        startNext();
    for (int index = 0; index < count; ++index) {
        ImportPage page = running.front().result();
        running.pop_front();
        // Stopped, the pages in flight finish (each a second at most) and
        // are dropped.
        if (!sink(index, count, std::move(page))) {
            for (QFuture<ImportPage>& future : running)
                future.waitForFinished();
            return false;
        }
        startNext();
    }
    return true;
}

} // namespace binimus::add_drawing
