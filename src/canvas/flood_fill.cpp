// The bucket, the border fill and the texture fill: one span fill over three
// kinds of region (fill/solid_regions.h, fill/textured_surface.h), with a
// second algorithm for busy regions.
//
// The span fill (fill/span_fill.h) is Heckbert's scan-line seed fill
// ("A Seed Fill Algorithm", Graphics Gems I, 1990): find the whole run of the
// region through a pixel, paint it, and queue the rows above and below it on
// an explicit stack; look again only where a run sticks out past the run it
// came from. It follows thin, winding shapes well and touches little else.
//
// The bit-plane growth (bit_plane_fill.h) is a raster-order reconstruction
// in the manner of Vincent's morphological reconstruction (IEEE Trans. Image
// Processing 2(2), 1993): the region's pixels as one bit each, 64 to a word,
// grown from seeds by sweeps down and then up the rows, each row taking from
// its neighbour row and spreading along itself, until a pair of sweeps
// gains nothing. It eats speckled regions a run at a time would crawl over.
//
// Hand-over: every 1024 segments the span fill looks at how many rows they
// led to; under 16 a segment on average, the region is busy (noise,
// dithering) and, once per fill, what is left of it is grown on bits, the
// waiting segments as seeds. A region still winding on after 16 pairs of
// sweeps is painted as far as it got and handed back: its frontier goes on
// the stack and the span fill walks the rest. The border fill never goes to
// bits: its region is not one colour.
//
// Words used throughout:
//   region    the pixels one fill may enter (fill/region.h); painting a run
//             takes it out, so no run is met twice
//   run       pixels of the region side by side in one row
//   segment   a run of one row whose next row (dy up or down) is still to scan
//   claim     finding a run and painting it, in one pass where it can
//   onward    the row a segment leads to next (y + dy)
//   corridor  a run of at most 14 pixels whose next row's run is exactly as
//             wide: followed row by row without the stack (fill/corridor_walk.h)
//   busy      a region whose segments lead to a row or two at most, again and again
//   grown on bits   painted from the bit planes rather than run by run
//   frontier  pixels of the region, not reached, beside reached ones
//   flipped   texture pixels laid in the region's own colour, kept a bit off
//             until the fill ends (fill/textured_surface.h)
//
// The invariant the tests hold every fill to: it paints exactly the pixels a
// plain breadth-first fill with a visited mask reaches from the seed, 4-
// connected, changes nothing else, and returns the box of what changed.
// Run finding, corridor walks and the texture's laying have SSE2 paths beside
// plain ones; a build with BINIMUS_SIMD off takes the plain ones everywhere.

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
