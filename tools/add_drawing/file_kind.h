#pragma once

namespace binimus::add_drawing {

// What a file holds, told by its first bytes or by its name's extension.
// HEIC (HEIF) and AVIF, as phones save photos, are told apart only to say
// how to convert them: no Debian 12 Qt image plugin reads them.
enum class FileKind {
    Unknown,
    Pdf,
    Svg,
    CompressedSvg,
    Png,
    Jpeg,
    Gif,
    Bmp,
    WebP,
    Tiff,
    Heic,
    Avif
};

} // namespace binimus::add_drawing
