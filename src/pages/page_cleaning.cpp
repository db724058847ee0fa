// Cleaning a parent's picture into a page, step by step (cleanPicture):
//
//   judge     a coloured or dark picture, or one whose tones and edges are
//             a photo's, is a photo or a painting; one mostly of solid black
//             is a silhouette: refused, each for its own reason, whatever
//             its share of ink (colouredOrDark first, then kindOf on the
//             grey and the ink; picture_kind)
//   grey      the picture in grey at twice the page's size, lines kept
//             across the shrink, lighting evened out (workingGrey, evenedOut)
//   ink       what is clearly darker than the paper, dust gone, cropped to
//             the ink (withoutCrumbs, croppedToInk)
//   fit       the ink fitted to the page's ink area (fittedInk)
//   tidy      stippling, outline gaps and crumbs gone; no region the
//             drawing had closed is closed over (tidied)
//   bolden    outlines drawn over along their middles as bold as the tier
//             asks, unfillable regions filled, the page cut with its margin
//             and measured, its detail against the drawing's; bolder while
//             it breaks the standard; refused when most detail is lost
//             (boldened)
#include "page_cleaning.h"

#include "picture_kind.h"
#include "pix.h"
#include "regions.h"

#include <QPainter>
#include <algorithm>
#include <allheaders.h>
#include <cmath>

namespace binimus::pages {

namespace {

using pages::PixPtr;

// Pictures are read at up to twice the page's size: enough detail to tell
// a line from a speck, small enough to stay quick on a large scan.
constexpr QSize WorkingSize(pages::MaxSize.width() * 2, pages::MaxSize.height() * 2);
// Thickening grows an outline by up to half its width on each side; the
// ink is fitted this far inside the margin so it never reaches it.
constexpr int GrowthRoom = 4;
constexpr QSize InkArea(pages::MaxSize.width() - 2 * (pages::Margin + GrowthRoom),
                        pages::MaxSize.height() - 2 * (pages::Margin + GrowthRoom));
// Paper is brought to this level; ink is what is clearly darker. A faint
// grey outline still counts.
constexpr int PaperLevel = 200;
constexpr int InkBelow = 160;
// Outline gaps up to this wide, at the page's size, are closed.
constexpr int LargestGap = 6;
// Ink smaller than this on both sides, at the page's size, standing alone
// is a crumb of hatching, stippling or dirt.
constexpr int Crumb = 5;
// Ink smaller than this on both sides, at the page's size, is a dot; dots
// closer than the gaps that are closed make a crowd, and a crowd this wide
// everywhere is shading.
constexpr int StippleDot = 9;
constexpr int StippleJoin = LargestGap + 3;
constexpr int StippleArea = 9;
// Outlines are made at least this much bolder than the standard's bare
// minimum widths when the first try falls short.
constexpr int MaxExtraWidth = 2;

QImage scaledToFit(const QImage& image, QSize box) {
    return image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// The picture in grey at the working size. Shrinking averages a hairline
// away, so before a large shrink every dark line is first widened by the
// shrink's factor: it arrives a pixel wide, as dark as it was.
QImage workingGrey(const QImage& picture) {
    QImage grey = laidOnWhite(picture).convertToFormat(QImage::Format_Grayscale8);
    if (grey.width() <= WorkingSize.width() && grey.height() <= WorkingSize.height())
        return grey;
    const double factor = std::max(static_cast<double>(grey.width()) / WorkingSize.width(),
                                   static_cast<double>(grey.height()) / WorkingSize.height());
    const int widen = static_cast<int>(std::lround(factor)) | 1;
    if (widen > 1) {
        const PixPtr source = pages::greyPix(grey);
        const PixPtr darkened(pixErodeGray(source.get(), widen, widen));
        if (darkened)
            grey = pages::greyFromPix(darkened.get());
    }
    return scaledToFit(grey, WorkingSize);
}

// Lighting evened out, so a shadowed corner of a photographed sheet is
// paper, not ink.
PixPtr evenedOut(const QImage& grey) {
    PixPtr pix = pages::greyPix(grey);
    // The estimate needs a few tiles of paper; a tiny picture goes as it is.
    if (pix && grey.width() >= 40 && grey.height() >= 40)
        if (PixPtr normal{pixBackgroundNormSimple(pix.get(), nullptr, nullptr)})
            return normal;
    return pix;
}

// Ink that stands alone and is smaller than `side` on both sides goes.
PixPtr withoutCrumbs(Pix* ink, int side) {
    l_int32 changed = 0;
    return PixPtr(
        pixSelectBySize(ink, side, side, 8, L_SELECT_IF_EITHER, L_SELECT_IF_GTE, &changed));
}

// The binary ink fitted to the page's ink area. Shrunk, a page pixel is ink
// when any of what it covers was, so a hairline is never averaged away;
// enlarged, the edges fall halfway.
PixPtr fittedInk(Pix* ink) {
    const QImage levels = pages::pageFromInk(ink).convertToFormat(QImage::Format_Grayscale8);
    const QImage scaled = scaledToFit(levels, InkArea);
    const int inkBelow = scaled.width() < levels.width() ? 230 : 128;
    return PixPtr(pixThresholdToBinary(pages::greyPix(scaled).get(), inkBelow));
}

// Gaps in outlines closed. The closing fills no region a child could fill:
// such a region is mostly wide enough for a disc broader than the closing.
PixPtr withGapsClosed(Pix* ink) {
    const int close = LargestGap + 1;
    return PixPtr(pixCloseSafeBrick(nullptr, ink, close, close));
}

// Stippling: dots of ink lying in a crowd that covers an area. Each is too
// small to mean a shape and together they break a region into specks, so
// the crowd goes. A dot alone (an eye) stays, and so do the bits of a
// broken line: joined, they make a line, not an area.
PixPtr withoutStippling(Pix* ink) {
    l_int32 changed = 0;
    const PixPtr large(pixSelectBySize(ink, StippleDot, StippleDot, 8, L_SELECT_IF_EITHER,
                                       L_SELECT_IF_GTE, &changed));
    const PixPtr dots(pixSubtract(nullptr, ink, large.get()));
    const PixPtr joined(pixCloseSafeBrick(nullptr, dots.get(), StippleJoin, StippleJoin));
    const PixPtr areas(pixOpenBrick(nullptr, joined.get(), StippleArea, StippleArea));
    const PixPtr crowds(pixSeedfillBinary(nullptr, areas.get(), joined.get(), 8));
    const PixPtr crowded(pixAnd(nullptr, dots.get(), crowds.get()));
    return PixPtr(pixSubtract(nullptr, ink, crowded.get()));
}

// A round pen `width` pixels across: the pixels whose middles lie within a
// disc of that diameter. An even width has no middle pixel, so its pen is
// even too: a hairline drawn over becomes exactly `width` wide.
pages::SelPtr roundPen(int width) {
    pages::SelPtr pen(selCreate(width, width, nullptr));
    selSetOrigin(pen.get(), (width - 1) / 2, (width - 1) / 2);
    // In half pixels from the disc's middle, so the sums stay whole.
    for (int y = 0; y < width; ++y)
        for (int x = 0; x < width; ++x) {
            const int dx = 2 * x - (width - 1), dy = 2 * y - (width - 1);
            if (dx * dx + dy * dy <= width * width)
                selSetElement(pen.get(), y, x, SEL_HIT);
        }
    return pen;
}

// Strokes thinner than `width` widened to it; bolder ones kept as they are.
// The pen runs along each thin stroke's middle, not its jagged edge, so the
// stroke comes out evenly `width` wide (no string of beads) and grows no
// closer to its neighbours than it must: letters stay apart. A round pen,
// so ends and joins stay round and a slanted line grows as wide as an
// upright one.
PixPtr thickened(Pix* ink, int width) {
    const PixPtr bold = pages::inkInStrokesAtLeast(ink, width);
    const PixPtr thin(pixSubtract(nullptr, ink, bold.get()));
    const PixPtr middles(pixThinConnected(thin.get(), L_THIN_FG, 8, 0));
    const pages::SelPtr pen = roundPen(width);
    const PixPtr grown(pixDilate(nullptr, middles ? middles.get() : thin.get(), pen.get()));
    return PixPtr(pixOr(nullptr, ink, grown.get()));
}

// Regions no child can fill made ink: specks, then the smallest of the
// small regions beyond the few allowed, then slivers.
void fillUnfillable(Pix* ink) {
    std::vector<pages::ClosedRegion> regions = pages::closedRegionsOf(ink);
    const std::vector<bool> slivers = pages::sliverFlags(
        ink, regions, pages::SmallRegion, pages::SliverWidth, pages::SliverNarrowShare);
    std::vector<const pages::ClosedRegion*> small;
    int kept = 0;
    for (size_t i = 0; i < regions.size(); ++i) {
        const pages::ClosedRegion& region = regions[i];
        if (region.area < pages::Speck || slivers[i])
            pages::fillWithInk(ink, region);
        else if (region.area < pages::SmallRegion)
            small.push_back(&region);
        else
            ++kept;
    }
    std::sort(small.begin(), small.end(),
              [](const auto* a, const auto* b) { return a->area > b->area; });
    // Keeping a small region counts it among the regions too.
    size_t keep = 0;
    while (keep < small.size() && static_cast<int>(keep) + 1 <=
                                      pages::allowedSmallRegions(kept + static_cast<int>(keep) + 1))
        ++keep;
    for (size_t i = keep; i < small.size(); ++i)
        pages::fillWithInk(ink, *small[i]);
}

// The ink cropped and laid on a white page with the standard's margin;
// `corner` is where the crop began.
QImage pageOf(Pix* ink, QPoint* corner) {
    const std::optional<pages::InkCrop> crop = pages::croppedToInk(ink);
    if (!crop)
        return {};
    *corner = crop->corner;
    const PixPtr framed(pixAddBorder(crop->ink.get(), pages::Margin, 0));
    return pages::pageFromInk(framed.get());
}

// The fitted ink with room around it for the outlines to grow: the drawing
// as the page's detail is measured against.
PixPtr withRoom(Pix* fitted) {
    return PixPtr(pixAddBorder(fitted, pages::Margin + GrowthRoom, 0));
}

// The closing fills a small region the drawing had closed (the white
// between two close stripes, a sprinkle's middle) as readily as a gap in an
// outline: such a region, mostly filled, is opened again. A closed gap is a
// sliver of a larger region and stays closed.
void sourcePartsReopened(Pix* closed, Pix* drawing) {
    for (const pages::ClosedRegion& part : pages::closedRegionsOf(drawing))
        if (2 * pages::pixelsOnWithin(closed, part) > part.area)
            pages::clearOfInk(closed, part);
}

// Stippling, outline gaps and crumbs gone from the drawing.
PixPtr tidied(Pix* drawing) {
    const PixPtr unstippled = withoutStippling(drawing);
    const PixPtr closed = withGapsClosed(unstippled.get());
    sourcePartsReopened(closed.get(), unstippled.get());
    return withoutCrumbs(closed.get(), Crumb);
}

// Where each step took the picture: the working copy, the crop to the ink
// and its fitting to the page; a point of the picture maps through them.
struct Steps {
    QSize picture;
    QSize working;
    pages::InkCrop* crop;
    QSize fitted;
};

QTransform fromSource(const Steps& steps, QPoint pageCrop) {
    const QSize clipped(pixGetWidth(steps.crop->ink.get()), pixGetHeight(steps.crop->ink.get()));
    const int room = pages::Margin + GrowthRoom;
    // Each step's scale and shift, the first applied first.
    return QTransform::fromScale(static_cast<double>(steps.working.width()) / steps.picture.width(),
                                 static_cast<double>(steps.working.height()) /
                                     steps.picture.height()) *
           QTransform::fromTranslate(-steps.crop->corner.x(), -steps.crop->corner.y()) *
           QTransform::fromScale(static_cast<double>(steps.fitted.width()) / clipped.width(),
                                 static_cast<double>(steps.fitted.height()) / clipped.height()) *
           QTransform::fromTranslate(room - pageCrop.x() + pages::Margin,
                                     room - pageCrop.y() + pages::Margin);
}

CleanedPage refused(CleanedPage page, Unclean why) {
    page.refusal = why;
    return page;
}

// Outlines made bold enough for the page's tier and the regions no child can
// fill made ink; the tier follows from the regions left, so a page that
// turns out easy is made bolder, up to MaxExtraWidth more.
CleanedPage boldened(Pix* clean, Pix* drawing, bool small, const Steps& steps) {
    CleanedPage result;
    const int firstWidth = small ? pages::MinEasyOutline : pages::MinOutline;
    QStringList problems;
    for (int width = firstWidth; width <= firstWidth + MaxExtraWidth; ++width) {
        const PixPtr bold = thickened(clean, width);
        fillUnfillable(bold.get());
        QPoint crop;
        result.page = pageOf(bold.get(), &crop);
        if (result.page.isNull())
            return refused(result, Unclean::Blank);
        result.fromSource = fromSource(steps, crop);
        result.measures = pages::measurePage(result.page);
        result.tier = small ? pages::Tier::Easy : pages::tierOf(result.measures.regions);
        if (result.measures.regions < pages::MinRegions)
            return refused(result, Unclean::FewRegions);
        problems = pages::pageProblems(result.measures, result.tier, false);
        if (problems.isEmpty()) {
            result.detail = pages::measureDetail(drawing, bold.get());
            break;
        }
    }
    result.problems = problems;
    if (!problems.isEmpty())
        return refused(result, Unclean::OffStandard);
    if (pages::detailKept(result.detail) == pages::DetailKept::MostlyLost)
        return refused(result, Unclean::DetailLost);
    return result;
}

} // namespace

QImage laidOnWhite(const QImage& picture) {
    // An opaque picture is shared, not copied: a scanned A4 page is 35 MB.
    if (!picture.hasAlphaChannel())
        return picture;
    QImage out(picture.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.drawImage(0, 0, picture);
    painter.end();
    return out;
}

CleanedPage cleanPicture(const QImage& picture, bool small) {
    constexpr Unclean blank = Unclean::Blank;
    if (picture.isNull())
        return refused({}, blank);
    if (colouredOrDark(picture))
        return refused({}, Unclean::Painted);
    const QImage working = workingGrey(picture);
    const PixPtr grey = evenedOut(working);
    const PixPtr ink(grey ? pixThresholdToBinary(grey.get(), InkBelow) : nullptr);
    if (!ink || pages::countInk(ink.get()) == 0)
        return refused({}, blank);
    if (const PictureKind kind = kindOf(working, grey.get(), ink.get());
        kind != PictureKind::LineArt)
        return refused({}, kind == PictureKind::Photo ? Unclean::Painted : Unclean::MostlySolid);
    // Dust of the scan goes before anything is measured or fitted.
    std::optional<pages::InkCrop> crop = pages::croppedToInk(withoutCrumbs(ink.get(), 3).get());
    if (!crop)
        return refused({}, blank);
    const PixPtr fitted = fittedInk(crop->ink.get());
    const PixPtr drawing = withRoom(fitted.get());
    const PixPtr clean = tidied(drawing.get());
    const QSize fittedSize(pixGetWidth(fitted.get()), pixGetHeight(fitted.get()));
    return boldened(clean.get(), drawing.get(), small,
                    {picture.size(), working.size(), &*crop, fittedSize});
}

} // namespace binimus::pages
