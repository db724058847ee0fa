#include "page_standard.h"

#include "pix.h"

#include <algorithm>
#include <allheaders.h>
#include <cmath>

namespace binimus::pages {

namespace {

// Morphology near the picture's edge treats what lies beyond as blank: the
// picture is padded with this much of it, more than the widest shape.
constexpr int Padding = 16;
constexpr int WidestStroke = 12;

struct SelDeleter {
    void operator()(Sel* sel) const { selDestroy(&sel); }
};
using SelPtr = std::unique_ptr<Sel, SelDeleter>;

struct BoxaDeleter {
    void operator()(Boxa* boxa) const { boxaDestroy(&boxa); }
};
struct PixaDeleter {
    void operator()(Pixa* pixa) const { pixaDestroy(&pixa); }
};

// The shape of offsets within `reach` of the centre, by the given measure.
template <typename Within> SelPtr centredSel(int reach, Within within) {
    const int side = 2 * reach + 1;
    SelPtr sel(selCreate(side, side, nullptr));
    selSetOrigin(sel.get(), reach, reach);
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (within(dx, dy))
                selSetElement(sel.get(), dy + reach, dx + reach, SEL_HIT);
    return sel;
}

int countOn(Pix* pix) {
    l_int32 count = 0;
    pixCountPixels(pix, &count, nullptr);
    return count;
}

PixPtr padded(Pix* pix) {
    return PixPtr(pixAddBorder(pix, Padding, 0));
}

// Ink in strokes thinner than `width`, over all ink, on a padded ink picture.
double thinShareOfPadded(Pix* ink, int total, int width) {
    if (width <= 1 || total == 0)
        return 0.0;
    PixPtr square(pixOpenBrick(nullptr, ink, width, width));
    const int reach = width / 2;
    const SelPtr diamond =
        centredSel(reach, [reach](int dx, int dy) { return std::abs(dx) + std::abs(dy) <= reach; });
    PixPtr turned(pixOpenGeneralized(nullptr, ink, diamond.get()));
    PixPtr kept(pixOr(nullptr, square.get(), turned.get()));
    PixPtr thin(pixSubtract(nullptr, ink, kept.get()));
    return static_cast<double>(countOn(thin.get())) / total;
}

int widthHeldOfPadded(Pix* ink, int total, double share) {
    int width = 1;
    while (width < WidestStroke && thinShareOfPadded(ink, total, width + 1) <= share)
        ++width;
    return width;
}

// One closed white region: where it lies and its pixels within that box.
struct Region {
    Box* box; // owned by the list
    PixPtr mask;
    int area;
};

// The closed white regions of an (unpadded) ink picture.
class Regions {
public:
    explicit Regions(Pix* ink) {
        PixPtr white(pixInvert(nullptr, ink));
        Pixa* pixaRaw = nullptr;
        boxa_.reset(pixConnComp(white.get(), &pixaRaw, 4));
        pixa_.reset(pixaRaw);
        const int w = pixGetWidth(ink), h = pixGetHeight(ink);
        const int n = boxa_ ? boxaGetCount(boxa_.get()) : 0;
        for (int i = 0; i < n; ++i) {
            l_int32 x = 0, y = 0, bw = 0, bh = 0;
            boxaGetBoxGeometry(boxa_.get(), i, &x, &y, &bw, &bh);
            if (x == 0 || y == 0 || x + bw == w || y + bh == h)
                continue;
            PixPtr mask(pixaGetPix(pixa_.get(), i, L_CLONE));
            const int area = countOn(mask.get());
            regions_.push_back({boxaGetBox(boxa_.get(), i, L_CLONE), std::move(mask), area});
        }
    }
    ~Regions() {
        for (Region& region : regions_)
            boxDestroy(&region.box);
    }
    Regions(const Regions&) = delete;
    Regions& operator=(const Regions&) = delete;

    const std::vector<Region>& all() const { return regions_; }

private:
    std::unique_ptr<Boxa, BoxaDeleter> boxa_;
    std::unique_ptr<Pixa, PixaDeleter> pixa_;
    std::vector<Region> regions_;
};

std::vector<int> sliversOf(Pix* ink, const Regions& regions, int minArea, int width,
                           double narrowShare) {
    // An opening of the white by a disc `width` pixels across: the area the
    // disc reaches. A disc holds no ink, so it lies in one region.
    const int reach = (width - 1) / 2;
    const double radius = (width - 1) / 2.0;
    const SelPtr disc = centredSel(
        reach, [radius](int dx, int dy) { return dx * dx + dy * dy <= radius * radius; });
    PixPtr white(pixInvert(nullptr, ink));
    PixPtr wide(pixOpenGeneralized(nullptr, white.get(), disc.get()));
    std::vector<int> slivers;
    for (const Region& region : regions.all()) {
        if (region.area < minArea)
            continue;
        PixPtr inside(pixClipRectangle(wide.get(), region.box, nullptr));
        pixAnd(inside.get(), inside.get(), region.mask.get());
        const int wideArea = countOn(inside.get());
        if (region.area - wideArea > narrowShare * region.area)
            slivers.push_back(region.area);
    }
    return slivers;
}

std::vector<int> sizesOf(const Regions& regions) {
    std::vector<int> sizes;
    for (const Region& region : regions.all())
        sizes.push_back(region.area);
    return sizes;
}

} // namespace

QString tierName(Tier tier) {
    for (const TierRange& range : Tiers)
        if (range.tier == tier)
            return QLatin1String(range.name);
    return {};
}

std::optional<Tier> tierNamed(const QString& name) {
    for (const TierRange& range : Tiers)
        if (name == QLatin1String(range.name))
            return range.tier;
    return std::nullopt;
}

Tier tierOf(int regions) {
    for (const TierRange& range : Tiers)
        if (regions <= range.maxRegions)
            return range.tier;
    return Tier::Detailed;
}

std::optional<QString> tierNote(Tier tier) {
    if (tier == Tier::Detailed)
        return QStringLiteral("detailed, for older children: more than 40 regions to fill");
    return std::nullopt;
}

int minOutlineFor(Tier tier) {
    return tier == Tier::Easy ? MinEasyOutline : MinOutline;
}

int allowedSmallRegions(int regions) {
    return static_cast<int>(std::ceil(MaxSmallRegionShare * regions - 1e-9));
}

std::vector<int> closedRegionSizes(const QImage& page) {
    const PixPtr ink = inkPix(page);
    return ink ? sizesOf(Regions(ink.get())) : std::vector<int>{};
}

int countClosedRegions(const QImage& page) {
    return static_cast<int>(closedRegionSizes(page).size());
}

double thinInkShare(const QImage& page, int width) {
    if (width < 1 || page.width() < width || page.height() < width)
        return 0.0;
    const PixPtr ink = inkPix(page);
    const PixPtr inkPadded = padded(ink.get());
    return thinShareOfPadded(inkPadded.get(), countOn(ink.get()), width);
}

int strokeWidthHeld(const QImage& page, double share) {
    const PixPtr ink = inkPix(page);
    const PixPtr inkPadded = padded(ink.get());
    return widthHeldOfPadded(inkPadded.get(), countOn(ink.get()), share);
}

std::vector<int> sliverSizes(const QImage& page, int minArea, int width, double narrowShare) {
    const PixPtr ink = inkPix(page);
    return sliversOf(ink.get(), Regions(ink.get()), minArea, width, narrowShare);
}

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
    if (!ink)
        return m;
    const Regions regions(ink.get());
    const std::vector<int> sizes = sizesOf(regions);
    m.regions = static_cast<int>(sizes.size());
    m.smallest = sizes.empty() ? 0 : *std::min_element(sizes.begin(), sizes.end());
    m.specks = static_cast<int>(
        std::count_if(sizes.begin(), sizes.end(), [](int s) { return s < Speck; }));
    m.smallRegions = static_cast<int>(std::count_if(
        sizes.begin(), sizes.end(), [](int s) { return s >= Speck && s < SmallRegion; }));
    m.slivers = static_cast<int>(
        sliversOf(ink.get(), regions, SmallRegion, SliverWidth, SliverNarrowShare).size());
    const PixPtr inkPadded = padded(ink.get());
    const int total = countOn(ink.get());
    m.thinnest = widthHeldOfPadded(inkPadded.get(), total, ThinInkShare);
    m.outline = widthHeldOfPadded(inkPadded.get(), total, OutlineInkShare);
    m.whiteMargin = hasWhiteBorder(page, Margin);
    return m;
}

QStringList pageProblems(const PageMeasures& m, Tier tier, bool pan) {
    QStringList problems;
    if (!pan && (m.size.width() > MaxSize.width() || m.size.height() > MaxSize.height()))
        problems << QStringLiteral("%1 x %2 is larger than %3 x %4")
                        .arg(m.size.width())
                        .arg(m.size.height())
                        .arg(MaxSize.width())
                        .arg(MaxSize.height());
    if (!m.whiteMargin)
        problems << QStringLiteral("ink within %1 pixels of the edge").arg(Margin);
    if (m.specks > 0)
        problems << QStringLiteral("%1 specks under %2 pixels").arg(m.specks).arg(Speck);
    if (m.smallRegions > allowedSmallRegions(m.regions))
        problems << QStringLiteral("%1 regions under %2 pixels, at most %3 allowed")
                        .arg(m.smallRegions)
                        .arg(SmallRegion)
                        .arg(allowedSmallRegions(m.regions));
    if (m.regions < MinRegions)
        problems
            << QStringLiteral("%1 closed regions, fewer than %2").arg(m.regions).arg(MinRegions);
    for (const TierRange& range : Tiers)
        if (range.tier == tier && tier != Tier::Detailed &&
            (m.regions < range.minRegions || m.regions > range.maxRegions))
            problems << QStringLiteral("%1 regions, outside the %2 tier's %3-%4")
                            .arg(m.regions)
                            .arg(QLatin1String(range.name))
                            .arg(range.minRegions)
                            .arg(range.maxRegions);
    if (m.slivers > 0)
        problems << QStringLiteral("%1 slivers: regions mostly under %2 pixels wide")
                        .arg(m.slivers)
                        .arg(SliverWidth);
    if (m.thinnest < MinDetail)
        problems << QStringLiteral("strokes thinner than %1 pixels").arg(MinDetail);
    if (m.outline < minOutlineFor(tier))
        problems << QStringLiteral("outlines thinner than %1 pixels").arg(minOutlineFor(tier));
    return problems;
}

QString tableHeader() {
    return QString::asprintf("%-18s %-9s %-8s %7s %8s %8s %7s %7s", "page", "size", "tier",
                             "regions", "smallest", "thinnest", "outline", "slivers");
}

QString tableRow(const QString& page, const PageMeasures& m, Tier tier, bool pan) {
    return QString::asprintf("%-18s %4dx%-4d %-8s %7d %8d %8d %7d %7d%s", qPrintable(page),
                             m.size.width(), m.size.height(), qPrintable(tierName(tier)), m.regions,
                             m.smallest, m.thinnest, m.outline, m.slivers, pan ? " pan" : "");
}

} // namespace binimus::pages
