#pragma once

#include "page_fixtures.h"

#include <QRectF>

// Pictures that test the importer's judgement: bold cartoons heavy with
// ink, drawings with solid parts, fine detail, lettering and a posterised
// photo, each drawn here with a map of its regions.
namespace binimus::add_drawing::fixtures {

// A robot of boxes and a bunch of grapes, outlined in bold black: 20 to 30 %
// of the trimmed picture is ink.
Fixture boldRobot();
Fixture boldGrapes();
// The robot photographed on its sheet: the light falls off across it.
Fixture photographedRobot();
// A car with solid black tyres (white hubcaps) and windows.
Fixture carWithSolidParts();
// The same car with its body filled black too: little is left to colour.
Fixture filledCar();
// A tiger: broad white bands between its stripes, and a tail of narrow
// ones.
Fixture tigerStripes();
// A cake with candles and flames, and sprinkles too small to colour at
// the page's size.
Fixture cakeWithSprinkles();
// A face with a fringe of hair strands drawn closer than a pen's width.
Fixture closeHairStrands();
// A colour photo brought down to four muted levels.
Fixture posterisedPhoto();
// A photo in grey: a vase against a shaded wall.
Fixture greyPhoto();
// A word in a box; `letters` is where the word lies.
Fixture lettering(QRectF* letters);

// How many shapes of ink (8-connected, darker than mid grey) the picture has.
int inkShapes(const QImage& picture);
// Share of the ink in the picture cropped to its ink (0..1).
double trimmedInkShare(const QImage& picture);

} // namespace binimus::add_drawing::fixtures
