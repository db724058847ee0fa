#pragma once

#include <QImage>
#include <memory>
#include <optional>

struct Box;
struct Pix;
struct Sel;

// Leptonica pictures owned like any other object, and the crossings between
// them and Qt's.
namespace binimus::pages {

struct PixDeleter {
    void operator()(Pix* pix) const;
};
using PixPtr = std::unique_ptr<Pix, PixDeleter>;
struct SelDeleter {
    void operator()(Sel* sel) const;
};
using SelPtr = std::unique_ptr<Sel, SelDeleter>;
struct BoxDeleter {
    void operator()(Box* box) const;
};
using BoxPtr = std::unique_ptr<Box, BoxDeleter>;

// The binary picture cropped to its ink, and where the crop began; nothing
// when it has no ink.
struct InkCrop {
    PixPtr ink;
    QPoint corner;
};
std::optional<InkCrop> croppedToInk(Pix* ink);

// A structuring element of the offsets within `reach` of its centre for
// which within(dx, dy) holds: a disc, a diamond.
SelPtr centredSel(int reach, bool (*within)(int dx, int dy, int reach));

// The ink that lies in strokes at least `width` pixels wide: covered by an
// all-ink width x width square, upright or turned 45 degrees. Beyond the
// picture's edge counts as blank.
PixPtr inkInStrokesAtLeast(Pix* ink, int width);

// A page's ink as a binary picture: 1 where the pixel is not pure white.
PixPtr inkPix(const QImage& page);
// A binary picture (1 = ink) as a black and white page.
QImage pageFromInk(Pix* ink);
// An 8-bit grey picture of the same size and values.
PixPtr greyPix(const QImage& grey);
QImage greyFromPix(Pix* grey);

// Leptonica keeps quiet: a damaged picture is told by what the caller
// returns, not by lines on the terminal. Called once, at a program's start.
void silenceLeptonica();

} // namespace binimus::pages
