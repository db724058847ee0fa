#pragma once

#include "colour.h"

#include <QImage>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>

class QWidget;
class QPainter;

namespace binimus {

class WindowWidget;

// A top-level window whose scale is twips. Its own surface keeps no image:
// onPaint is asked to paint it again on every repaint, and may draw pictures
// only while it runs.
class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The inner area in twips.
    float ScaleWidth() const;
    float ScaleHeight() const;
    // The outer place and size on the screen, in twips. Until the window is
    // first shown its frame is unknown and the outer size is the inner one.
    float Left() const;
    float Top() const;
    float Width() const;
    float Height() const;
    // Moves the outer top-left corner; a place off the screen is kept as it is.
    void setLeft(float twips);
    void setTop(float twips);
    // The colour of the surface wherever nothing covers it.
    Colour BackColor() const;
    void setBackColor(Colour colour);

    void setIcon(const QImage& icon);
    void setCaption(const QString& caption);
    // The size of the inner area, in twips, before the window is shown.
    void setClientSize(float width, float height);
    // Gives the window the whole screen, with or without a window manager.
    void showFillingScreen();
    // Whether the window holds the keyboard while it is on the screen: every
    // key comes to it, so the desktop's shortcuts (switching or closing
    // windows, the Super key) do nothing. Set before showing.
    void setHoldsKeyboard(bool holds);
    bool holdsKeyboard() const;
    // Whether the keyboard is held now (the system granted it).
    bool keyboardHeld() const;
    // Shows the window where it was placed, at its own size.
    void show();
    void hide();
    // Hides the window and, once the event in hand is over, gives back the
    // drawing surface the window system holds for it (as large as the
    // window); showing the window again makes a new one.
    void unload();
    bool isVisible() const;
    void close();

    // Draws a picture on the window surface at a place and size in twips;
    // valid only inside onPaint.
    void PaintPicture(const QImage& picture, float x, float y, float width, float height);
    // Covers a block of columns x rows copies of a picture, each width x
    // height twips, the first at (x, y), in one tiled draw; valid only
    // inside onPaint. Only the part inside PaintArea is drawn.
    void PaintPictureTiled(const QImage& picture, float x, float y, float width, float height,
                           long columns, long rows);
    // The part of the inner area being repainted, in twips; valid only
    // inside onPaint. A small update (an animation frame) repaints only its
    // own rectangle.
    QRectF PaintArea() const;

    std::function<void()> onPaint;
    // Called when the window is being closed from outside the program's own
    // way out: its frame's close button, a window-manager shortcut, or a
    // quit that closes every window. The window closes afterwards.
    std::function<void()> onClose;

private:
    friend class WindowWidget;
    friend struct Container;
    friend QWidget* widgetOf(const Window& window);
    QWidget* widget() const;
    std::unique_ptr<WindowWidget> widget_;
    QPainter* painter_ = nullptr;
    QRect paintArea_; // pixels
    // The last tiled picture as a pixmap of its tile size, made once.
    qint64 tileKey_ = 0;
    QPixmap tile_;
};

// Shows a modal message with an OK button once the event being handled has
// finished, so that a message raised while painting does not paint into itself.
void postMessageBox(const QString& text);

} // namespace binimus
