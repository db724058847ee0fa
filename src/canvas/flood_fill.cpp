// The three fills of the canvas: the bucket (floodFillSurface: the region of
// the seed's colour), the border fill (everything up to a border colour) and
// the texture fill (the bucket's region, laid with a tiled picture). One span
// fill serves the three kinds of region (fill/solid_regions.h,
// fill/textured_surface.h), with a second algorithm for busy regions. The
// words in quotes are explained in the list below.
//
// The span fill (fill/span_fill.h) is Heckbert's scan-line seed fill
// ("A Seed Fill Algorithm", Graphics Gems I, 1990): find the whole "run" of
// the region through a pixel, paint it, and queue the rows above and below it
// as "segments" on an explicit stack; look back only where a run sticks out
// past the segment it came from. It follows thin, winding shapes well and
// touches little else.
//
// The bit-plane growth (bit_plane_fill.h) is a raster-order reconstruction
// in the manner of Vincent's morphological reconstruction (IEEE Trans. Image
// Processing 2(2), 1993): the region's pixels as one bit each, 64 to a word
// (the "inside" plane), and the pixels reached so far (the "filled" plane),
// grown from seed bits by sweeps down and then up the rows: each row takes
// what its neighbour rows reached, and spreads it along its own runs. Growth
// ends when a pair of sweeps finds no row left to visit. It eats speckled
// regions that a run at a time would crawl over.
//
// Hand-over: every 1024 segments popped, the span fill compares the rows it
// has scanned since the fill began (corridor rows included) with the
// segments popped since then; fewer than 16 rows a segment means the region
// is "busy" (noise, dithering) and, once per fill, what is left of it is
// "grown on bits", every segment still waiting as a seed. A region still
// winding on after 16 pairs of sweeps is painted as far as it got and handed
// back: its "frontier" goes on the stack and the span fill walks the rest.
// The border fill never goes to bits: its region is not one colour.
//
// Words used throughout:
//   region    the pixels one fill may enter (fill/region.h); painting a pixel
//             takes it out of the region, so no run is met twice
//   run       pixels of the region side by side in one row; ranges of runs
//             are inclusive in segments and boxes, half-open in run finding
//   segment   {y, x1, x2, dy}: row y - dy is painted over x1..x2, and row y
//             under those columns is still to scan (dy = +1: downwards, the
//             next row; dy = -1: upwards)
//   claim     finding a run and painting it, in one pass where it can
//   onward    the row a run leads to next, the segment's y + dy
//   corridor  a run of at most 14 pixels whose next row's run has exactly the
//             same columns: followed row by row without the stack
//             (fill/corridor_walk.h)
//   busy      a region whose segments lead, on average, to fewer than 16 rows
//   reached   painted, for the span fill; a bit of the filled plane, for the
//             bit planes
//   grown on bits   painted from the bit planes rather than run by run
//   frontier  stretches of a row of the region, not reached, that lie under
//             or over reached pixels of the next row (within a row there are
//             none: growth spreads along whole runs)
//   flipped   texture pixels laid in the region's own colour, kept with their
//             lowest colour bit inverted until the fill ends, so they do not
//             look unfilled (fill/textured_surface.h)
//
// The invariant the tests hold every fill to: it paints exactly the pixels a
// plain breadth-first fill with a visited mask reaches from the seed, 4-
// connected, changes nothing else, and returns the box of what changed.
// SSE2 paths stand beside plain ones in run finding, painting while
// scanning, corridor walks, painting from bits and the texture's laying; a
// build with BINIMUS_SIMD=OFF (BINIMUS_SCALAR_ONLY) takes the plain ones
// everywhere, as a machine without SSE2 does.

#include "flood_fill.h"

#include "fill/basics.h"
#include "fill/solid_regions.h"
#include "fill/span_fill.h"
#include "fill/textured_surface.h"

namespace binimus::canvas {
namespace {

Pixel rgbOf(Colour c) {
    return toQRgb(c) & RgbMask;
}

// Fills work on 32-bit pixels; any other format is brought to one first, so
// a caller never meets a silent no-op.
bool makeFillable(QImage& image) {
    if (image.isNull())
        return false;
    const QImage::Format format = image.format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32)
        image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    return true;
}

bool contains(const QImage& image, QPoint p) {
    return p.x() >= 0 && p.y() >= 0 && p.x() < image.width() && p.y() < image.height();
}

} // namespace

QRect floodFillSurface(QImage& image, QPoint seed, Colour fill) {
    if (!contains(image, seed) || !makeFillable(image))
        return {};
    const Rows rows(image);
    SolidSurface region;
    region.target = rows[seed.y()][seed.x()] & RgbMask;
    region.fill = Opaque | rgbOf(fill);
    if (region.target == rgbOf(fill))
        return {}; // already that colour: nothing would change
    spanFill(rows, seed, region);
    return region.bounds.rect();
}

QRect floodFillBorder(QImage& image, QPoint seed, Colour border, Colour fill) {
    if (!contains(image, seed) || !makeFillable(image))
        return {};
    const Rows rows(image);
    NotBorder region;
    region.border = rgbOf(border);
    region.fill = Opaque | rgbOf(fill);
    region.width = rows.width();
    if ((rows[seed.y()][seed.x()] & RgbMask) == region.border)
        return {};
    region.visited.assign(
        static_cast<std::size_t>(rows.width()) * static_cast<std::size_t>(rows.height()), 0);
    spanFill(rows, seed, region);
    return region.bounds.rect();
}

QRect textureFill(QImage& image, QPoint seed, const QImage& sample) {
    if (!contains(image, seed) || sample.isNull() || !makeFillable(image))
        return {};
    // The canvas is opaque: the sample's alpha is dropped. A sample already
    // without alpha is used as it is, not even shared: a press on a tiny
    // region should cost next to nothing.
    QImage converted;
    if (sample.format() != QImage::Format_RGB32)
        converted = sample.convertToFormat(QImage::Format_RGB32);
    const QImage& tile = converted.isNull() ? sample : converted;
    const Rows rows(image);
    TexturedSurface region;
    region.target = rows[seed.y()][seed.x()] & RgbMask;
    region.tileBits = tile.constBits();
    region.tileStride = tile.bytesPerLine();
    region.tileWidth = tile.width();
    region.tileHeight = tile.height();
    spanFill(rows, seed, region);
    for (Pixel* p : region.flipped)
        *p ^= 1u;
    return region.bounds.rect();
}

} // namespace binimus::canvas
