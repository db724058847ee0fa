#pragma once

// The display scale: the book is drawn as large as the screen it is on.
//
// The window is designed for an 800 x 600 screen and laid out in twips. On a
// larger screen it lays out for a logical screen of at least 800 x 600 and is
// drawn enlarged by
//
//     factor = min(W / 800, H / 600)   (W x H: the screen's device pixels),
//
// never below 1, whatever the desktop's own scale: 1920 x 1080 lays out for
// 1067 x 600 logical pixels drawn 1.8 times larger (1.79954, so that the
// 1067 whole pixels end exactly at the screen's edge). A factor may also be
// given (a parent's choice of size).
//
// How it flows, so that the rest of the book never sees a device pixel:
//
//   main()  --  screenDevicePixels() before the application exists
//                 (X server's root window, or the offscreen platform's
//                  screen configuration in tests)
//           --> displayFactor()   the number above, or the given factor
//           --> handToQt()        QT_SCALE_FACTOR = factor, the desktop's
//                                 own scale off, 96 logical dots per inch
//   Qt      --  lays out, paints and delivers input in logical pixels;
//               its screen reports the logical size and 96 dpi
//   Control --  twips <-> logical pixels at 15 twips a pixel, as on the
//               design's screen: every layout formula is unchanged
//   mouse   --  a press's logical position is rounded DOWN to the logical
//               pixel whose screen square holds it (mouse_input), so a press
//               anywhere on a page pixel's enlarged square is that pixel
//   canvas  --  pages, fills, strokes, coloured pages and the clipboard copy
//               stay at the page's own pixels; only painting enlarges them
//               (enlarged_picture: each pixel repeated up to the next whole
//               factor, then smoothed down, a band of rows at a time)
//   art     --  the buttons, the splash, the tool stills and the title
//               letters have larger drawings made by the generator
//               (name@2x.png, name@3x.png); the controls keep the 1x picture
//               for their size and pixels and paint the larger one in its
//               place (sharpPictureScale picks it; the splash's and the
//               stills' are read once their first picture is on the screen).
//               The animations and the background tile have theirs beside
//               their files in the book (pato@2x.gif, fondo@3x.gif): the
//               animation control plays the larger frames in step with the
//               file's, the background tiles the larger tile
//   pointer --  the canvas pointer is made from its 1x art enlarged the same
//               way, as large as the rest of the window (pointer_cursor)
//
// At 800 x 600 the factor is exactly 1 and nothing changes.

#include <QSize>
#include <optional>

namespace binimus {

// The screen the window is designed for, in logical pixels.
inline constexpr QSize DesignScreenPixels{800, 600};

// The factor that draws the design's screen as large as a screen of these
// device pixels allows, nudged where needed (by less than a device pixel
// across the screen) so that the window's whole logical pixels cover the
// screen exactly (1920 x 1080: 1067 x 600 logical pixels at 1.79954); 1 for a
// screen no larger than the design's, or an unknown one.
double fillingFactor(QSize devicePixels);

// A factor nudged as above: moved by less than a device pixel across the
// screen where that makes whole logical pixels cover it exactly.
double coveringFactor(QSize devicePixels, double factor);

// The factor in force: a given positive factor (a parent's setting), nudged
// to cover the screen, otherwise the screen's filling factor.
double displayFactor(QSize devicePixels, std::optional<double> given);

// The primary screen's size in device pixels, read before the application
// exists: from the X server's root window, or from the offscreen platform's
// configuration file. Empty when it cannot be known.
QSize screenDevicePixels();

// Makes Qt draw at the factor: to be called before the application is made.
void handToQt(double factor);

// Which larger drawing of a design picture suits the screen in force: 1 (the
// picture itself), 2 or 3 times, the next whole factor at or above it.
int sharpPictureScale();

// All of the above for main(): returns the factor handed to Qt.
double prepareDisplayScale(std::optional<double> given = std::nullopt);

} // namespace binimus
