#pragma once

#include "pix.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// What every page of the book keeps, so that it fits the window, fills
// cleanly with the bucket and suits its age: one standard for the pages the
// book is drawn with and the pages a parent adds, measured the same way.
// A page is black ink on white; any pixel that is not pure white is ink.
namespace binimus::pages {

// A page fits the window of the smallest screen with this white margin
// (a panning page is wider and keeps the same margin).
inline constexpr QSize MaxSize(600, 520);
inline constexpr int Margin = 12;
// A closed region under this many pixels is a speck: no child's click finds
// it, and it stays white under every colour. None is allowed.
inline constexpr int Speck = 50;
// A region under this many pixels is hard to hit: a few are allowed.
inline constexpr int SmallRegion = 150;
inline constexpr double MaxSmallRegionShare = 0.05;
// Details: all but ThinInkShare of the ink lies in strokes at least
// MinDetail pixels wide (thresholded strokes lose a few pixels at joins and
// tips).
inline constexpr int MinDetail = 4;
inline constexpr double ThinInkShare = 0.01;
// Outlines: all but OutlineInkShare of the ink lies in strokes at least
// this wide; the youngest get bolder ones.
inline constexpr double OutlineInkShare = 0.2;
inline constexpr int MinOutline = 5;
inline constexpr int MinEasyOutline = 6;
// A region a small child's click and eye can find: most of it lies within
// a disc this wide that fits inside it.
inline constexpr int SliverWidth = 11;
inline constexpr double SliverNarrowShare = 0.5;
// Fewer closed regions than this is not a colouring page: the paint would
// spill over everything.
inline constexpr int MinRegions = 3;

// Detail: a drawing's own closed regions, at the page's scale, that hold
// a PartCore x PartCore square on at least MinPartCore pixels are its parts
// (a hatch's slit is none). A part is kept when at least KeptPartShare of it
// is still white on the page; AllowedLostShare of the parts (rounded up) may
// be filled with black. Ink in squares MassSide wide that was white in the
// drawing, and not a part filled, is a solid mass the page made (lines run
// together): MaxMassShare of the page's ink may be. Past either the page is
// told; when the parts filled are most of the parts' area (MostlyLostShare)
// or MostlyMassShare of the ink is masses, the drawing is mostly lost.
inline constexpr int PartCore = 3;
inline constexpr int MinPartCore = 16;
inline constexpr double KeptPartShare = 0.2;
inline constexpr double AllowedLostShare = 0.05;
inline constexpr int MassSide = 2 * MinOutline + 1;
inline constexpr double MaxMassShare = 0.1;
inline constexpr double MostlyLostShare = 0.5;
inline constexpr double MostlyMassShare = 0.35;

// How many regions a page has, for the child it suits.
enum class Tier { Easy, Medium, Rich, Detailed };
struct TierRange {
    Tier tier;
    const char* name;
    int minRegions;
    int maxRegions;
};
// The drawn book keeps its pages within these; "detailed" is for older
// children and only a parent's page may be one.
inline constexpr TierRange Tiers[] = {{Tier::Easy, "easy", 6, 12},
                                      {Tier::Medium, "medium", 12, 25},
                                      {Tier::Rich, "rich", 25, 40},
                                      {Tier::Detailed, "detailed", 41, 1 << 30}};
QString tierName(Tier tier);
std::optional<Tier> tierNamed(const QString& name);
// The tier a page of this many regions is in (the lower one where two meet;
// fewer than 6 is easy).
Tier tierOf(int regions);
int minOutlineFor(Tier tier);
// Regions from Speck to SmallRegion pixels a page of `regions` may have:
// 5 % of them, rounded up, so a page may have one.
int allowedSmallRegions(int regions);

// The closed regions: white areas (4-connected, as the bucket fills) that
// do not touch the picture's edge, the areas a child can fill. Their pixel
// counts in the order a top-to-bottom scan first meets them.
std::vector<int> closedRegionSizes(const QImage& page);
int countClosedRegions(const QImage& page);
// Share of the ink (0..1) that lies in strokes thinner than `width`
// pixels: ink that no all-ink width x width square, upright or turned 45
// degrees, covers.
double thinInkShare(const QImage& page, int width);
// The widest stroke, in pixels (1 to 12), that all but `share` of the ink
// holds.
int strokeWidthHeld(const QImage& page, double share);
// The sizes of the closed regions of at least `minArea` pixels that are
// slivers: more than `narrowShare` of their area lies where no disc `width`
// pixels across fits inside the region (the gap between two near-parallel
// lines, a thin crescent). A big area with a narrow neck or tail is none.
std::vector<int> sliverSizes(const QImage& page, int minArea, int width, double narrowShare);
bool hasWhiteBorder(const QImage& page, int margin);

struct PageMeasures {
    QSize size;
    int regions = 0;
    int smallest = 0;     // pixels in the smallest closed region
    int specks = 0;       // closed regions under Speck pixels
    int smallRegions = 0; // closed regions from Speck to under SmallRegion pixels
    int thinnest = 0;     // stroke width all but ThinInkShare of the ink holds
    int outline = 0;      // stroke width all but OutlineInkShare of the ink holds
    int slivers = 0;      // closed regions of SmallRegion pixels or more that are slivers
    bool whiteMargin = false;
};
PageMeasures measurePage(const QImage& page);

// How much of a drawing's detail a page keeps.
struct DetailMeasure {
    int parts = 0;        // the drawing's parts
    int filled = 0;       // of them, filled with black on the page
    double lostShare = 0; // the parts filled, as a share of all parts' area
    double massShare = 0; // the page's ink in masses the drawing did not have
};
enum class DetailKept { Kept, Told, MostlyLost };
// The drawing's ink and the page's, the same size, at the page's scale.
DetailMeasure measureDetail(Pix* drawing, Pix* page);
// The same for pictures: any pixel that is not pure white is ink.
DetailMeasure measureDetail(const QImage& drawing, const QImage& page);
int allowedLostParts(int parts);
DetailKept detailKept(const DetailMeasure& detail);
// Why the page loses more of its drawing than the standard allows.
std::optional<QString> detailProblem(const DetailMeasure& detail);

// What the page breaks of the standard, one phrase each; empty when it
// keeps it. The tier sets the outline width; `pan` allows a page wider
// than the window.
QStringList pageProblems(const PageMeasures& measures, Tier tier, bool pan);
// A drawn page declares its tier: why its region count is outside it.
std::optional<QString> tierProblem(int regions, Tier tier);

// The page table, printed by the book's generator and by the importer.
QString tableHeader();
QString tableRow(const QString& page, const PageMeasures& measures, Tier tier, bool pan = false);

} // namespace binimus::pages
