/*
 * Tests turning pictures into cursors. Pictures are stretched by one of several combining modes,
 * split into a mask and an image around a transparent key colour, and tinted in the arrow design;
 * the tests also cover translating system colour references and handing the layers to a widget as
 * its mouse pointer. Pictures are written as rows of letters, so each case states its source,
 * expected image and expected mask compactly: picture builds a QImage from letters, letters reads
 * one back and maskRows shows transparency as '.' and '#'. The arrow tests load the designed 39 x
 * 39 arrow resource and check the 32 x 32 pointer made from it.
 */
#include "arrow_tint.h"
#include "cursor_picture.h"
#include "picture_box.h"
#include "pointer_cursor.h"
#include "stretch.h"
#include "widget_access.h"

#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace binimus::graphics {
namespace {

// Pictures as rows of letters: k black, w white, r red, g green, b blue,
// y grey (128), c cyan.
QRgb letterColour(char letter) {
    // Any letter outside the seven maps to an otherwise unused colour, which letters() cannot map
    // back and so reports as '?'.
    switch (letter) {
    case 'k':
        return qRgb(0, 0, 0);
    case 'w':
        return qRgb(255, 255, 255);
    case 'r':
        return qRgb(255, 0, 0);
    case 'g':
        return qRgb(0, 255, 0);
    case 'b':
        return qRgb(0, 0, 255);
    case 'y':
        return qRgb(128, 128, 128);
    case 'c':
        return qRgb(0, 255, 255);
    default:
        return qRgb(1, 2, 3);
    }
}

// The width comes from the first row, so every row must be as long as it.
QImage picture(const std::vector<std::string>& rows) {
    QImage image(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()),
                 QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y,
                           letterColour(rows[static_cast<size_t>(y)][static_cast<size_t>(x)]));
    return image;
}

// The picture as letters again; '?' for a colour without a letter.
std::vector<std::string> letters(const QImage& image) {
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            char found = '?';
            for (char letter : std::string("kwrgbyc"))
                if ((image.pixel(x, y) | 0xFF000000u) == letterColour(letter))
                    found = letter;
            row += found;
        }
        rows.push_back(row);
    }
    return rows;
}

// The mask as rows: '.' transparent, '#' opaque.
std::vector<std::string> maskRows(const CursorLayers& layers) {
    std::vector<std::string> rows;
    for (int y = 0; y < layers.mask.height(); ++y) {
        std::string row;
        for (int x = 0; x < layers.mask.width(); ++x)
            row += layers.isTransparentAt(x, y) ? '.' : '#';
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> repeated(const std::string& row, int count) {
    return std::vector<std::string>(static_cast<size_t>(count), row);
}

// Halving the width puts two source pixels on each target pixel. WhiteOnBlack ORs them,
// BlackOnWhite ANDs them, and Halftone averages them. ColourOnColour keeps the first of each pair
// (r of rg, b of bk), and a mode number outside these gives the same result as BlackOnWhite.
TEST(StretchPicture, CombinesThePixelsFallingOnOneTargetPixelByTheMode) {
    struct Case {
        const char* name;
        std::vector<std::string> source;
        QSize size;
        int mode;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // Shrinking by half: two pixels fall on each target pixel.
        {"or keeps light", {"krkb"}, {2, 1}, WhiteOnBlack, {"rb"}},
        {"or mixes", {"rg"}, {1, 1}, WhiteOnBlack, {"?"}}, // yellow
        {"and keeps dark", {"krwb"}, {2, 1}, BlackOnWhite, {"kb"}},
        {"halftone averages", {"kw", "wk"}, {1, 1}, Halftone, {"y"}},
        {"colour on colour keeps one", {"rgbk"}, {2, 1}, ColourOnColour, {"rb"}},
        {"unknown mode is and", {"krwb"}, {2, 1}, 9, {"kb"}},
        // Same size: every mode copies.
        {"same size", {"rg", "bk"}, {2, 2}, Halftone, {"rg", "bk"}},
        // Growing repeats pixels; the first stays at the origin.
        {"growing", {"rg"}, {3, 2}, WhiteOnBlack, {"rgg", "rgg"}},
        {"growing halftone", {"rg"}, {4, 1}, Halftone, {"rrgg"}},
    };
    for (const Case& c : cases) {
        const QImage result = stretchPicture(picture(c.source), c.size, c.mode);
        // The size is asserted first, because comparing the letters of a wrongly sized result
        // would not say what went wrong.
        ASSERT_EQ(result.size(), c.size) << c.name;
        EXPECT_EQ(letters(result), c.expected) << c.name;
    }
    // Exact values back the '?' and 'y' cases: the OR of red and green is 255,255,0, and averaging
    // two black and two white pixels gives 128.
    EXPECT_EQ(stretchPicture(picture({"rg"}), {1, 1}, WhiteOnBlack).pixel(0, 0), qRgb(255, 255, 0));
    EXPECT_EQ(stretchPicture(picture({"kw", "wk"}), {1, 1}, Halftone).pixel(0, 0),
              qRgb(128, 128, 128));
}

// With White as the key, each white pixel becomes '.' in the mask and black in the image, while
// other pixels stay opaque with their colour. A Red key does the same for red. NoTransparentColour
// keeps everything opaque, white included. With no source, the result is a blank 32 x 32 mask over
// a black image.
TEST(CursorLayers, MaskAndImageForEachKindOfSource) {
    struct Case {
        const char* name;
        std::vector<std::string> source; // empty: no source picture
        int width, height;
        Colour transparent;
        std::vector<std::string> mask;
        std::vector<std::string> image;
    };
    const std::string blank32(32, '.');
    const std::string black32(32, 'k');
    const Case cases[] = {
        {"no source", {}, 0, 0, colours::White, repeated(blank32, 32), repeated(black32, 32)},
        {"all transparent", {"www", "www"}, 3, 2, colours::White, {"...", "..."}, {"kkk", "kkk"}},
        {"no transparent pixel",
         {"rgk", "bkr"},
         3,
         2,
         colours::White,
         {"###", "###"},
         {"rgk", "bkr"}},
        {"key among others", {"wrw", "kww"}, 3, 2, colours::White, {".#.", "#.."}, {"krk", "kkk"}},
        {"key red", {"wrw", "kww"}, 3, 2, colours::Red, {"#.#", "###"}, {"wkw", "kww"}},
        {"no key: all opaque, white too",
         {"wrw", "kww"},
         3,
         2,
         NoTransparentColour,
         {"###", "###"},
         {"wrw", "kww"}},
        {"scaled to the size asked",
         {"wr", "kw"},
         4,
         2,
         colours::White,
         {"..##", "##.."},
         {"kkrr", "kkkk"}},
    };
    for (const Case& c : cases) {
        // A null pointer, not an empty image, is how the call is told there is no source.
        const QImage source = c.source.empty() ? QImage() : picture(c.source);
        const auto made = MakeCursorPicture(c.source.empty() ? nullptr : &source, c.width, c.height,
                                            WhiteOnBlack, 0, c.transparent);
        ASSERT_TRUE(made) << c.name;
        EXPECT_EQ(maskRows(made->layers), c.mask) << c.name;
        EXPECT_EQ(letters(made->layers.image), c.image) << c.name;
        // Kind 0 is not an icon, so the hot spot stays at the top-left.
        EXPECT_EQ(made->hotSpot, QPoint(0, 0)) << c.name;
        EXPECT_FALSE(made->isIcon) << c.name;
    }
}

// A size of 0 means 32, applied per dimension: 0 x 0 gives 32 x 32 and 0 x 8 gives 32 x 8, while a
// negative width makes no picture. The 2 x 2 art puts r at the top-left and bottom-right blocks,
// so (15,15) is opaque, (16,15) is white and transparent, and (31,31) is red.
TEST(CursorLayers, SizeZeroIsThirtyTwoAndOtherSizes) {
    const QImage art = picture({"rw", "wr"});
    const auto standard = MakeCursorPicture(&art, 0, 0, Halftone, 0, colours::White);
    ASSERT_TRUE(standard);
    EXPECT_EQ(standard->layers.image.size(), QSize(32, 32));
    EXPECT_EQ(standard->layers.mask.size(), QSize(32, 32));
    // Each source pixel covers a 16 x 16 block.
    EXPECT_FALSE(standard->layers.isTransparentAt(15, 15));
    EXPECT_TRUE(standard->layers.isTransparentAt(16, 15));
    EXPECT_EQ(standard->layers.image.pixel(31, 31), qRgb(255, 0, 0));

    const auto wide = MakeCursorPicture(&art, 0, 8, Halftone, 0, colours::White);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->layers.image.size(), QSize(32, 8));

    EXPECT_FALSE(MakeCursorPicture(&art, -1, 32, Halftone, 0, colours::White));

    // The stretch mode is taken as a byte: 258 is mode 2.
    const QImage row = picture({"kr"});
    // Only the low byte, 2, is used; stretching 'kr' to one pixel under that mode leaves red.
    const auto byte = MakeCursorPicture(&row, 1, 1, 258, 0, NoTransparentColour);
    ASSERT_TRUE(byte);
    EXPECT_EQ(byte->layers.image.pixel(0, 0), qRgb(255, 0, 0));

    // An icon points with its centre.
    const auto icon = MakeCursorPicture(&art, 0, 0, Halftone, 1, colours::White);
    ASSERT_TRUE(icon);
    EXPECT_TRUE(icon->isIcon);
    EXPECT_EQ(icon->hotSpot, QPoint(16, 16));
}

// A plain colour passes through unchanged, while marked references are looked up. A reference
// naming no element, or a value carrying a different high bit, gives no colour.
TEST(CursorLayers, SystemColourReferencesBecomeTheirPresentColour) {
    EXPECT_EQ(translateColour(0x123456), Colour{0x123456});
    EXPECT_FALSE(translateColour(0x80000063)); // names no element
    EXPECT_FALSE(translateColour(0x40000000));
    const std::optional<Colour> window = translateColour(0x80000005);
    ASSERT_TRUE(window);
    QImage source(2, 1, QImage::Format_RGB32);
    source.setPixel(0, 0, toQRgb(*window));
    // The second pixel is the looked-up colour with every channel inverted, so it can never equal
    // the key and must stay opaque.
    source.setPixel(1, 0, toQRgb(*window ^ 0xFFFFFF));
    // The key is passed still as a reference, so DrawPictureLayers must translate it before
    // matching pixels.
    const CursorLayers layers = DrawPictureLayers(source, {2, 1}, 0x80000005, Halftone);
    EXPECT_TRUE(layers.isTransparentAt(0, 0));
    EXPECT_FALSE(layers.isTransparentAt(1, 0));
}

// The resource is converted to RGB32 so that pixel() values compare directly with qRgb.
QImage arrowArt() {
    return QImage(QStringLiteral(":/design/arrow.bmp")).convertToFormat(QImage::Format_RGB32);
}

// For both Halftone and WhiteOnBlack, the 39 x 39 arrow shrinks to 32 x 32 with white as the key.
// The tip at the origin, which is also the hot spot, stays opaque and red fills the inside. The
// white around the arrow and in the gap at (5,16) becomes transparent. Every transparent pixel
// must hold black in the image.
TEST(ArrowPointer, ShowsOnlyTheArrowAndPointsWithItsTip) {
    const QImage art = arrowArt();
    ASSERT_EQ(art.size(), QSize(39, 39));
    for (int mode : {Halftone, WhiteOnBlack}) {
        const auto pointer = MakeCursorPicture(&art, 0, 0, mode, 0, colours::White);
        ASSERT_TRUE(pointer);
        const CursorLayers& l = pointer->layers;
        EXPECT_EQ(pointer->hotSpot, QPoint(0, 0));
        EXPECT_FALSE(l.isTransparentAt(0, 0)) << "the tip is opaque";
        EXPECT_EQ(l.image.pixel(4, 4), qRgb(255, 0, 0)) << "red inside";
        EXPECT_TRUE(l.isTransparentAt(31, 0)) << "white beyond the arrow";
        EXPECT_TRUE(l.isTransparentAt(31, 31));
        EXPECT_TRUE(l.isTransparentAt(5, 16)) << "white between the arrow's head and tail";
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                if (l.isTransparentAt(x, y)) {
                    ASSERT_EQ(l.image.pixel(x, y), qRgb(0, 0, 0)) << x << "," << y;
                }
            }
        }
    }
}

// tintArrow recolours only the red inside pixels, 464 of them, and leaves every other pixel
// unchanged. It returns a rectangle holding every changed pixel. The loop checks all three rules
// pixel by pixel.
TEST(ArrowPointer, TintPaintsTheInsideUpToTheOutline) {
    QImage art = arrowArt();
    const QImage untouched = art;
    const QRect changed = tintArrow(art, packColour(0, 0, 255));
    EXPECT_EQ(art.pixel(5, 5), qRgb(0, 0, 255));
    int tinted = 0;
    for (int y = 0; y < art.height(); ++y)
        for (int x = 0; x < art.width(); ++x) {
            if (untouched.pixel(x, y) == qRgb(255, 0, 0)) {
                EXPECT_EQ(art.pixel(x, y), qRgb(0, 0, 255)) << x << "," << y;
                ++tinted;
                EXPECT_TRUE(changed.contains(x, y));
            } else {
                EXPECT_EQ(art.pixel(x, y), untouched.pixel(x, y)) << x << "," << y;
            }
        }
    EXPECT_EQ(tinted, 464);

    // Once black, the inside is outline: a tint cannot start there.
    tintArrow(art, colours::Black);
    const QImage black = art;
    // With no red left, the tint returns an empty rectangle and the art compares equal to the copy
    // taken before.
    EXPECT_TRUE(tintArrow(art, colours::Green).isEmpty());
    EXPECT_EQ(art, black);
}

// pointerPicture makes opaque pixels fully opaque in their colour and masked pixels alpha 0.
// cursorFromLayers wraps that picture in a bitmap cursor with its hot spot at (0,0). Layers of
// mismatched sizes give a null picture and the plain arrow cursor.
TEST(PointerCursor, LayersBecomeAPointerWithItsHotSpotAtTheTopLeft) {
    const QImage source = picture({"kr", "ww"});
    const auto made = MakeCursorPicture(&source, 2, 2, Halftone, 0, colours::White);
    ASSERT_TRUE(made);
    const QImage shown = pointerPicture(made->layers.image, made->layers.mask);
    ASSERT_EQ(shown.size(), QSize(2, 2));
    // Row 'kr' stays opaque with its own colours, while row 'ww' matches the white key and comes
    // out with alpha 0.
    EXPECT_EQ(shown.pixel(0, 0), qRgba(0, 0, 0, 255));
    EXPECT_EQ(shown.pixel(1, 0), qRgba(255, 0, 0, 255));
    EXPECT_EQ(qAlpha(shown.pixel(0, 1)), 0);
    EXPECT_EQ(qAlpha(shown.pixel(1, 1)), 0);

    const QCursor cursor = cursorFromLayers(made->layers.image, made->layers.mask);
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
    EXPECT_EQ(cursor.hotSpot(), QPoint(0, 0));
    // Converted to ARGB32 so the pixmap compares pixel for pixel with the picture pointerPicture
    // returned.
    EXPECT_EQ(cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32), shown);

    // Layers of different sizes make no picture: the plain arrow is used.
    EXPECT_TRUE(pointerPicture(made->layers.image, QImage(3, 3, QImage::Format_Mono)).isNull());
    EXPECT_EQ(cursorFromLayers(made->layers.image, QImage()).shape(), Qt::ArrowCursor);
}

// Setting the mouse icon alone leaves the widget's cursor unset. Only MousePointer::Custom shows
// it, another kind replaces it with that kind's shape, and Default clears the cursor attribute
// again.
TEST(PointerCursor, AControlShowsTheKindOfPointerItIsGiven) {
    QWidget window;
    PictureBox box{containerOn(&window), BorderStyle::None};
    const QImage source = picture({"rw"});
    const auto made = MakeCursorPicture(&source, 0, 0, Halftone, 0, colours::White);
    ASSERT_TRUE(made);
    box.setMouseIcon(cursorFromLayers(made->layers.image, made->layers.mask));
    EXPECT_FALSE(widgetOf(box)->testAttribute(Qt::WA_SetCursor)) << "the icon waits for its kind";
    box.setMousePointer(MousePointer::Custom);
    EXPECT_EQ(widgetOf(box)->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(widgetOf(box)->cursor().pixmap().toImage().pixel(0, 0), qRgb(255, 0, 0));
    box.setMousePointer(MousePointer::Hourglass);
    EXPECT_EQ(widgetOf(box)->cursor().shape(), Qt::WaitCursor);
    box.setMousePointer(MousePointer::Default);
    EXPECT_FALSE(widgetOf(box)->testAttribute(Qt::WA_SetCursor));
}

} // namespace
} // namespace binimus::graphics
