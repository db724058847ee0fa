#pragma once

#include "colour.h"
#include "control.h"
#include "mouse_event.h"

#include <QImage>
#include <QRect>
#include <functional>
#include <memory>

namespace binimus {

enum class ScaleMode { Twips = 1, Pixels = 3 };
enum class BorderStyle { None, Single, Sunken };
enum class FillStyle { Solid = 0, Transparent = 1 };

class PictureBoxWidget;

// A picture box: a persistent image (what is saved, copied and read back)
// and a screen layer on top of it. With AutoRedraw on, drawing goes to the
// persistent image; with it off, drawing goes to a screen-only overlay that
// Refresh wipes. Coordinates of the drawing operations are in the box's
// scale (twips or pixels), relative to its inner area.
class PictureBox : public Control {
public:
    PictureBox(Container parent, BorderStyle border);
    ~PictureBox() override;

    bool AutoRedraw() const { return autoRedraw_; }
    void setAutoRedraw(bool on) { autoRedraw_ = on; }
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    ScaleMode scaleMode() const { return scaleMode_; }
    void setScaleMode(ScaleMode mode) { scaleMode_ = mode; }
    Colour FillColor() const { return fillColor_; }
    void setFillColor(Colour colour) { fillColor_ = colour; }
    FillStyle fillStyle() const { return fillStyle_; }
    void setFillStyle(FillStyle style) { fillStyle_ = style; }
    int DrawWidth() const { return drawWidth_; }
    void setDrawWidth(int pixels) { drawWidth_ = pixels < 1 ? 1 : pixels; }
    Colour BackColor() const { return backColor_; }
    // Changing the background colour clears drawing and shows the picture again.
    void setBackColor(Colour colour);
    BorderStyle borderStyle() const { return border_; }

    // The picture assigned to the box (null when none).
    const QImage& Picture() const { return picture_; }
    // Replaces the persistent image with the picture drawn at the top-left on
    // the background colour; an auto-sizing box takes the picture's size.
    void setPicture(const QImage& picture);
    // The same picture drawn larger (its device pixel ratio says how much),
    // shown in its place on an enlarged screen until something is drawn on
    // the box; the box's size and pixels stay the picture's. The larger
    // drawing is made once the box's first picture is on the screen, so that
    // reading it does not hold that picture up.
    void setSharpPicture(std::function<QImage()> makeLarger);
    // The persistent image with everything drawn on it.
    const QImage& Image() const { return persistentImage(); }

    // Copies the persistent image to the screen, wiping screen-only drawing.
    void Refresh();
    void Line(float x1, float y1, float x2, float y2, Colour colour);
    void Circle(float x, float y, float radius, Colour colour);
    void PSet(float x, float y, Colour colour);
    // Runs a pixel operation (a fill, say) on the persistent image and repaints
    // the rectangle that it reports changed.
    void editImage(const std::function<QRect(QImage&)>& operation);
    // The colour of the persistent image at a point; InvalidColour outside.
    Colour Point(float x, float y) const;

    // The inner area in the box's scale.
    float ScaleWidth() const;
    float ScaleHeight() const;
    int innerInsetPixels() const override;
    QSize innerSizePixels() const;

    MouseHandler onMouseDown, onMouseMove, onMouseUp;
    ClickHandler onClick, onDoubleClick;
    // While held, every mouse event comes to this box wherever the pointer
    // is, as while a button is held down on it.
    void holdPointer(bool hold);

private:
    friend class PictureBoxWidget;
    void sizeChanged() override;
    QPointF toPixels(float x, float y) const;
    double toPixelsX(float length) const;
    // Begins drawing on the layer that AutoRedraw selects.
    QImage& drawingLayer();
    // Shows what an operation changed, and remembers screen-only drawing.
    void drew(const QRect& touched);
    void dropOverlay();
    // Asks for the touched rectangle (pixels of the inner area) to be repainted.
    void imageChanged(const QRect& pixels);
    // The persistent image, made when first read or drawn on.
    QImage& persistentImage() const;

    PictureBoxWidget* view_;
    BorderStyle border_;
    bool autoRedraw_ = false;
    bool autoSize_ = false;
    ScaleMode scaleMode_ = ScaleMode::Twips;
    Colour fillColor_ = colours::Black;
    FillStyle fillStyle_ = FillStyle::Transparent;
    int drawWidth_ = 1;
    Colour backColor_ = colours::White;
    QImage picture_;
    void makeSharpPicture();
    QImage sharp_;
    std::function<QImage()> makeSharp_;
    // Until something reads or draws on it, the persistent image is only the
    // background colour and the picture: a box that is never drawn on (the
    // full-screen viewport, the splash illustration) holds no copy of it.
    mutable QImage image_;
    mutable bool plain_ = true;
    QSize imageSize_{0, 0}; // the persistent image's size, made or not
    QImage overlay_;        // screen-only drawing; null until something is drawn there
    QRect overlayDirty_;    // what the screen layer holds since the last refresh

    // ---- fills of the canvas tools ---------------------------------------
public:
    // Fills of the persistent image at a point in the box's scale, whatever
    // AutoRedraw says; each repaints exactly the rectangle it changed and
    // returns it (pixels of the inner area, empty when nothing changed).
    // A fill over a large picture shows the busy pointer while it runs.
    // The region of the point's colour takes the fill colour.
    QRect FillSurface(float x, float y);
    // The region around the point bounded by the border colour takes the
    // fill colour.
    QRect FillBorder(float x, float y, Colour border);
    // The region of the point's colour takes the sample, tiled from the
    // image's top-left corner.
    QRect FillTexture(float x, float y, const QImage& sample);
    // Screen-only drawing is lost when the box is hidden or shown again: the
    // box then shows its persistent image alone.
    void setVisible(bool visible) override;

private:
    template <class Fill> QRect fillAt(float x, float y, Fill fill);
};

} // namespace binimus
