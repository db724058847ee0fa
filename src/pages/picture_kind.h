#pragma once

#include "pix.h"

#include <QImage>

// What kind of picture a parent handed in, judged by what a photo is rather
// than by how much ink it has: a bold cartoon is heavy with ink and still a
// line drawing.
namespace binimus::pages {

enum class PictureKind {
    LineArt,     // black outlines on paper
    Photo,       // a photo, a painting or a posterised photo: tones, not lines
    MostlySolid, // a silhouette or a drawing of large filled parts
};

// Whether the picture is coloured in or dark all over, judged on a small
// copy of it as it was given. Colour is measured against the paper's own
// tint, so a photographed sheet under warm light is still white paper.
bool colouredOrDark(const QImage& picture);

// The kind of a picture, from its grey at the working size as it was and
// with the lighting evened out (paper near 200), and its binary ink.
PictureKind kindOf(const QImage& working, Pix* grey, Pix* ink);

} // namespace binimus::pages
