/*
 * Measures a page against the standard that page_standard.h declares and says what it breaks. Each
 * public function first turns the picture into one-bit ink with inkPix. Closed regions from
 * closedRegionsOf then give region sizes, speck and small-region counts and slivers, and stroke
 * widths come from repeated openings in inkInStrokesAtLeast. measurePage gathers these measures,
 * and pageProblems turns them, with a tier and the pan flag, into translated phrases.
 * measureDetail compares a drawing's ink with a page's; detailKept and detailProblem judge its
 * result, and tableHeader and tableRow print measures in fixed columns.
 */
#include "page_standard.h"

#include "pix.h"
#include "regions.h"

#include <QCoreApplication>
#include <algorithm>
#include <allheaders.h>
#include <cmath>

namespace binimus::pages {

namespace {

// The search in widthHeldOf stops here, so every measured width lies from 1 to 12.
constexpr int WidestStroke = 12;

// Ink in strokes thinner than `width`, over all ink.
double thinShareOf(Pix* ink, int total, int width) {
    // No ink is thinner than one pixel, and a zero total would divide by zero.
    if (width <= 1 || total == 0)
        return 0.0;
    const PixPtr kept = inkInStrokesAtLeast(ink, width);
    // The ink that neither an all-ink square nor an all-ink diamond of this width covers.
    const PixPtr thin(pixSubtract(nullptr, ink, kept.get()));
    return static_cast<double>(countInk(thin.get())) / total;
}

// Grows the width while the ink thinner than width + 1 stays within `share`. For example, with
// share 0.2, thin shares of 0.15 at 5 and 0.3 at 6 give 5. Each step runs a fresh opening.
int widthHeldOf(Pix* ink, int total, double share) {
    int width = 1;
    while (width < WidestStroke && thinShareOf(ink, total, width + 1) <= share)
        ++width;
    return width;
}

std::vector<int> sizesOf(const std::vector<ClosedRegion>& regions) {
    std::vector<int> sizes;
    for (const ClosedRegion& region : regions)
        sizes.push_back(region.area);
    return sizes;
}

std::vector<int> sliversOf(Pix* ink, const std::vector<ClosedRegion>& regions, int minArea,
                           int width, double narrowShare) {
    // Indexes the flags by region position, so it relies on one flag per region.
    const std::vector<bool> flags = sliverFlags(ink, regions, minArea, width, narrowShare);
    std::vector<int> slivers;
    for (size_t i = 0; i < regions.size(); ++i)
        if (flags[i])
            slivers.push_back(regions[i].area);
    return slivers;
}

} // namespace

QString tierName(Tier tier) {
    for (const TierRange& range : Tiers)
        if (range.tier == tier)
            return QLatin1String(range.name);
    return {};
}

// Exact, case-sensitive match against the table's names.
std::optional<Tier> tierNamed(const QString& name) {
    for (const TierRange& range : Tiers)
        if (name == QLatin1String(range.name))
            return range.tier;
    return std::nullopt;
}

// Only the maximum is tested, so 12 gives Easy, 25 gives Medium and anything under 6 gives Easy.
Tier tierOf(int regions) {
    for (const TierRange& range : Tiers)
        if (regions <= range.maxRegions)
            return range.tier;
    return Tier::Detailed;
}

int minOutlineFor(Tier tier) {
    return tier == Tier::Easy ? MinEasyOutline : MinOutline;
}

// The 1e-9 keeps a product that floating error puts just above a whole number from rounding up. 20
// regions allow 1, 21 allow 2 and 0 allow 0.
int allowedSmallRegions(int regions) {
    return static_cast<int>(std::ceil(MaxSmallRegionShare * regions - 1e-9));
}

std::vector<int> closedRegionSizes(const QImage& page) {
    const PixPtr ink = inkPix(page);
    // Empty when inkPix could not build the one-bit picture.
    return ink ? sizesOf(closedRegionsOf(ink.get())) : std::vector<int>{};
}

int countClosedRegions(const QImage& page) {
    return static_cast<int>(closedRegionSizes(page).size());
}

double thinInkShare(const QImage& page, int width) {
    // A width under 1, or one wider than the page, returns 0 without building any ink.
    if (width < 1 || page.width() < width || page.height() < width)
        return 0.0;
    const PixPtr ink = inkPix(page);
    return thinShareOf(ink.get(), countInk(ink.get()), width);
}

int strokeWidthHeld(const QImage& page, double share) {
    const PixPtr ink = inkPix(page);
    return widthHeldOf(ink.get(), countInk(ink.get()), share);
}

std::vector<int> sliverSizes(const QImage& page, int minArea, int width, double narrowShare) {
    const PixPtr ink = inkPix(page);
    return sliversOf(ink.get(), closedRegionsOf(ink.get()), minArea, width, narrowShare);
}

// Only the RGB bits are compared. Any margin pixel that is not pure white fails at once. With
// margin 12 on 600 x 520, rows 0-11 and 508-519 are checked whole, and the other rows only in
// columns 0-11 and 588-599.
bool hasWhiteBorder(const QImage& page, int margin) {
    const QImage rgb = page.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        const bool wholeRow = y < margin || y >= rgb.height() - margin;
        for (int x = 0; x < rgb.width(); ++x) {
            const bool inMargin = wholeRow || x < margin || x >= rgb.width() - margin;
            if (inMargin && (line[x] & 0xFFFFFFu) != 0xFFFFFFu)
                return false;
        }
    }
    return true;
}

PageMeasures measurePage(const QImage& page) {
    PageMeasures m;
    m.size = page.size();
    const PixPtr ink = inkPix(page);
    // When the ink cannot be built, only the size is set; the counts stay 0 and whiteMargin stays
    // false.
    if (!ink)
        return m;
    const std::vector<ClosedRegion> regions = closedRegionsOf(ink.get());
    const std::vector<int> sizes = sizesOf(regions);
    m.regions = static_cast<int>(sizes.size());
    // 0 when the page has no closed region.
    m.smallest = sizes.empty() ? 0 : *std::min_element(sizes.begin(), sizes.end());
    // Size bands: under 50 pixels is a speck, 50 to 149 is small, and only regions of 150 or more
    // are tested as slivers.
    m.specks = static_cast<int>(
        std::count_if(sizes.begin(), sizes.end(), [](int s) { return s < Speck; }));
    m.smallRegions = static_cast<int>(std::count_if(
        sizes.begin(), sizes.end(), [](int s) { return s >= Speck && s < SmallRegion; }));
    m.slivers = static_cast<int>(
        sliversOf(ink.get(), regions, SmallRegion, SliverWidth, SliverNarrowShare).size());
    const int total = countInk(ink.get());
    // The same search twice: 1 % of the ink may be thinner for details, 20 % for outlines.
    m.thinnest = widthHeldOf(ink.get(), total, ThinInkShare);
    m.outline = widthHeldOf(ink.get(), total, OutlineInkShare);
    m.whiteMargin = hasWhiteBorder(page, Margin);
    return m;
}

// Each check adds its own phrase in a fixed order, and an empty list means the page keeps the
// standard. Only the size check depends on `pan`.
QStringList pageProblems(const PageMeasures& m, Tier tier, bool pan) {
    QStringList problems;
    if (!pan && (m.size.width() > MaxSize.width() || m.size.height() > MaxSize.height()))
        problems << QCoreApplication::translate("PageStandard", "%1 x %2 is larger than %3 x %4")
                        .arg(m.size.width())
                        .arg(m.size.height())
                        .arg(MaxSize.width())
                        .arg(MaxSize.height());
    if (!m.whiteMargin)
        problems << QCoreApplication::translate("PageStandard", "ink within %1 pixels of the edge")
                        .arg(Margin);
    if (m.specks > 0)
        problems << QCoreApplication::translate("PageStandard", "%1 specks under %2 pixels")
                        .arg(m.specks)
                        .arg(Speck);
    // With 30 regions, 2 small ones are allowed, so 3 are reported.
    if (m.smallRegions > allowedSmallRegions(m.regions))
        problems << QCoreApplication::translate("PageStandard",
                                                "%1 regions under %2 pixels, at most %3 allowed")
                        .arg(m.smallRegions)
                        .arg(SmallRegion)
                        .arg(allowedSmallRegions(m.regions));
    if (m.regions < MinRegions)
        problems << QCoreApplication::translate("PageStandard", "%1 closed regions, fewer than %2")
                        .arg(m.regions)
                        .arg(MinRegions);
    if (m.slivers > 0)
        problems << QCoreApplication::translate("PageStandard",
                                                "%1 slivers: regions mostly under %2 pixels wide")
                        .arg(m.slivers)
                        .arg(SliverWidth);
    if (m.thinnest < MinDetail)
        problems << QCoreApplication::translate("PageStandard", "strokes thinner than %1 pixels")
                        .arg(MinDetail);
    // 6 pixels for the easy tier, 5 for the others.
    if (m.outline < minOutlineFor(tier))
        problems << QCoreApplication::translate("PageStandard", "outlines thinner than %1 pixels")
                        .arg(minOutlineFor(tier));
    return problems;
}

DetailMeasure measureDetail(Pix* drawing, Pix* page) {
    DetailMeasure detail;
    // The drawing's white as on-pixels, opened with a 3 x 3 square. White slits narrower than
    // three pixels vanish, so they never count as a part.
    const PixPtr drawingWhite(pixInvert(nullptr, drawing));
    const PixPtr cores(pixOpenBrick(nullptr, drawingWhite.get(), PartCore, PartCore));
    // The page's white, for testing how much of each part stays white.
    const PixPtr pageWhite(pixInvert(nullptr, page));
    // The parts filled, so their ink is not counted again as masses.
    const PixPtr filledParts(pixCreateTemplate(drawing));
    qint64 partsArea = 0, filledArea = 0;
    for (const ClosedRegion& part : closedRegionsOf(drawing)) {
        // Regions with fewer than 16 core pixels within them are not parts.
        if (pixelsOnWithin(cores.get(), part) < MinPartCore)
            continue;
        ++detail.parts;
        partsArea += part.area;
        // Filled when under 20 % of the part is still white. A 400-pixel part needs 80 white page
        // pixels to be kept.
        if (pixelsOnWithin(pageWhite.get(), part) < KeptPartShare * part.area) {
            ++detail.filled;
            filledArea += part.area;
            fillWithInk(filledParts.get(), part);
        }
    }
    // Weighted by area, not by count; with no parts the share is 0.
    detail.lostShare =
        partsArea == 0 ? 0.0 : static_cast<double>(filledArea) / static_cast<double>(partsArea);
    const int pageInk = countInk(page);
    if (pageInk > 0) {
        // Ink the page has that the drawing lacked, minus the parts already counted as filled, so
        // that ink is not counted twice.
        const PixPtr added(pixSubtract(nullptr, page, drawing));
        pixSubtract(added.get(), added.get(), filledParts.get());
        // Keeps page ink where an 11 x 11 all-ink square fits, wider than the thickest minimum
        // outline.
        const PixPtr masses(pixOpenBrick(nullptr, page, MassSide, MassSide));
        const PixPtr madeMasses(pixAnd(nullptr, masses.get(), added.get()));
        // A share of the page's ink. An inkless page leaves it at 0.
        detail.massShare = static_cast<double>(countInk(madeMasses.get())) / pageInk;
    }
    return detail;
}

DetailMeasure measureDetail(const QImage& drawing, const QImage& page) {
    const PixPtr drawingInk = inkPix(drawing), pageInk = inkPix(page);
    // Mismatched sizes or a failed conversion give an all-zero measure, which detailKept judges
    // Kept.
    if (!drawingInk || !pageInk || drawing.size() != page.size())
        return {};
    return measureDetail(drawingInk.get(), pageInk.get());
}

int allowedLostParts(int parts) {
    // Rounded up like allowedSmallRegions: 20 parts allow 1 filled, 21 allow 2.
    return static_cast<int>(std::ceil(AllowedLostShare * parts - 1e-9));
}

DetailKept detailKept(const DetailMeasure& detail) {
    // Mostly lost is tested first, so it wins over Told. For example, a mass share of 0.2 is Told
    // and 0.4 is MostlyLost.
    if (detail.lostShare > MostlyLostShare || detail.massShare > MostlyMassShare)
        return DetailKept::MostlyLost;
    if (detail.filled > allowedLostParts(detail.parts) || detail.massShare > MaxMassShare)
        return DetailKept::Told;
    return DetailKept::Kept;
}

std::optional<QString> detailProblem(const DetailMeasure& detail) {
    // Gives only the first reason found: filled parts come before masses, and percentages are
    // rounded to whole numbers.
    if (detail.filled > allowedLostParts(detail.parts))
        return QCoreApplication::translate("PageStandard",
                                           "%1 of the drawing's %2 parts filled with black, at "
                                           "most %3 allowed")
            .arg(detail.filled)
            .arg(detail.parts)
            .arg(allowedLostParts(detail.parts));
    if (detail.massShare > MaxMassShare)
        return QCoreApplication::translate("PageStandard",
                                           "%1 % of the ink in solid masses the drawing did not "
                                           "have, at most %2 %")
            .arg(std::lround(100 * detail.massShare))
            .arg(std::lround(100 * MaxMassShare));
    return std::nullopt;
}

std::optional<QString> tierProblem(int regions, Tier tier) {
    // Checks only the declared tier's range. Because rich ends at 40 and detailed starts at 41, a
    // 40-region page declared detailed is reported.
    for (const TierRange& range : Tiers)
        if (range.tier == tier && (regions < range.minRegions || regions > range.maxRegions))
            return QStringLiteral("%1 regions, outside the %2 tier's %3-%4")
                .arg(regions)
                .arg(QLatin1String(range.name))
                .arg(range.minRegions)
                .arg(range.maxRegions);
    return std::nullopt;
}

QString tableHeader() {
    // Column widths match tableRow's.
    return QString::asprintf("%-18s %-9s %-8s %7s %8s %8s %7s %7s", "page", "size", "tier",
                             "regions", "smallest", "thinnest", "outline", "slivers");
}

QString tableRow(const QString& page, const PageMeasures& m, Tier tier, bool pan) {
    // The size is two 4-wide numbers joined by x, filling the 9-wide size column; a panning page
    // gets " pan" at the end.
    return QString::asprintf("%-18s %4dx%-4d %-8s %7d %8d %8d %7d %7d%s", qPrintable(page),
                             m.size.width(), m.size.height(), qPrintable(tierName(tier)), m.regions,
                             m.smallest, m.thinnest, m.outline, m.slivers, pan ? " pan" : "");
}

} // namespace binimus::pages
