#pragma once

#include "page_cleaning.h"
#include "picture_source.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QString>
#include <string>
#include <vector>

// Pages of the kinds parents bring, drawn here with a map of their regions:
// each region's area and a point well inside it, in the picture's geometry.
namespace binimus::add_drawing::fixtures {

// What a picture's refusal says, for a failed test's output.
std::string said(const PictureError& error);

struct Region {
    QPointF inside;
    double area = 0;
};

struct Fixture {
    QImage picture; // as the importer reads it (an SVG already drawn)
    std::vector<Region> regions;
    bool photo = false; // must be refused as a photo or a painting
    bool solid = false; // must be refused as mostly solid black
};

// Every region of the drawing a child would see as one (150 pixels or more
// on the page) is still one region of the cleaned page: the bucket poured
// at its middle stays inside the page's outline and reaches no other
// region's middle.
void expectRegionsApart(const Fixture& fixture, const pages::CleanedPage& cleaned);

// Vector outlines 0.5 to 1 unit wide, written as SVG and drawn as the
// importer draws an SVG.
Fixture hairlineSvg();
// Anti-aliased outlines 50 to 70 % grey on an off-white scan, at twice the
// page's size.
Fixture greyOutlines();
// Hatching and stippling over part of some regions.
Fixture hatchingAndStippling();
// Each outline broken by a gap of 1 to 6 pixels.
Fixture gappedOutlines();
// Two regions parted by a 1-pixel line, beside a 3-pixel gap elsewhere (at
// the page's size), drawn at twice it.
Fixture thinDividerBesideAGap();
// Bold outlines each broken by a gap of exactly the widest that is closed,
// drawn at the page's size.
Fixture widestGaps();
// A map: some fifty irregular regions.
Fixture map();
// Outlines with a few solid black details (eyes, a nose).
Fixture solidDetails();
// Gradients and large dark shapes.
Fixture photo();
// A line drawing photographed in dim light: dark all over.
Fixture darkSheet();
// Solid black shapes and nothing else, small on the sheet: mostly solid.
Fixture silhouettes();

// Black bars `bar` pixels wide around the white rectangle `inside`, sharp.
void frame(QImage& picture, QRect inside, int bar);
// 4 x 2 cells outlined with sharp 8-pixel bars, the ink as wide as the
// page's ink area, so cleaning neither shrinks nor grows it: what is drawn
// is what the page gets. Each bar between two crossings is broken in its
// middle by `gap` pixels.
Fixture boldGrid(int gap);

struct Kind {
    const char* name;
    Fixture (*draw)();
};
std::vector<Kind> all();

} // namespace binimus::add_drawing::fixtures
