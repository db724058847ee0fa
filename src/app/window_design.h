#pragma once

#include "colour.h"

#include <QImage>
#include <QString>

namespace binimus {

class Control;

// What the windows' designs share: their pictures, compiled into the
// program, and the way a control is given its place.

// A picture of the window design by its file name ("form1.ico"); a null
// picture when there is none, which the shipped-book test catches.
QImage designPicture(const QString& name);
// Its larger drawing for the screen in force ("command1" gives
// "command1@2x.png" on a screen enlarged 1.8 times); a null picture on a
// screen that is not enlarged or where there is none.
QImage sharpDesignPicture(const QString& baseName);

// Places a control: left, top, width and height in twips.
void place(Control& control, float left, float top, float width, float height);

inline constexpr Colour ButtonFace = 0xF0F0F0; // standard boxes and buttons

} // namespace binimus
