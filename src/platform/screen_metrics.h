#pragma once

namespace binimus {

// The screen as the window layout sees it: its size in twips and the twips
// per pixel along each axis (1440 / the logical dots per inch).
struct ScreenMetrics {
    double twipsPerPixelX = 15.0;
    double twipsPerPixelY = 15.0;
    double width = 0.0;  // twips
    double height = 0.0; // twips
};

// Reads the primary screen.
ScreenMetrics currentScreen();

} // namespace binimus
