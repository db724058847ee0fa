#pragma once

#include <QImage>
#include <memory>

struct Pix;

// Leptonica pictures owned like any other object, and the crossings between
// them and Qt's.
namespace binimus::pages {

struct PixDeleter {
    void operator()(Pix* pix) const;
};
using PixPtr = std::unique_ptr<Pix, PixDeleter>;

// A page's ink as a binary picture: 1 where the pixel is not pure white.
PixPtr inkPix(const QImage& page);
// A binary picture (1 = ink) as a black and white page.
QImage pageFromInk(Pix* ink);
// An 8-bit grey picture of the same size and values.
PixPtr greyPix(const QImage& grey);
QImage greyFromPix(Pix* grey);

} // namespace binimus::pages
