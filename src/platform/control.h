#pragma once

#include <QCursor>
#include <QPointer>
#include <functional>

namespace binimus {

struct ScreenMetrics;
class Control;
class Window;

// Where a control lies: directly on a window, or inside another control.
struct Container {
    Container(Window& window);
    Container(Control& owner);
    QWidget* area = nullptr;
    const Control* control = nullptr;

private:
    friend Container containerOn(QWidget* widget);
    explicit Container(QWidget* widget) : area(widget) {}
};

// The pointer shown over a control: the system's own arrow, the hourglass,
// or the control's own picture (its MouseIcon).
enum class MousePointer { Default = 0, Hourglass = 11, Custom = 99 };

// A control of a window: a widget whose position and size are kept in twips,
// as the window design states them. Positions are relative to the inner area
// of the container. Pixel geometry is derived from twips here only.
class Control {
public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    float Left() const { return left_; }
    float Top() const { return top_; }
    float Width() const { return width_; }
    float Height() const { return height_; }
    bool Visible() const { return visible_; }

    void setLeft(float twips);
    void setTop(float twips);
    // A negative size is refused with PlatformError, as the window toolkit's
    // controls refuse it; the control keeps its size then.
    void setWidth(float twips);
    void setHeight(float twips);
    virtual void setVisible(bool visible);
    const QCursor& MouseIcon() const { return mouseIcon_; }
    // The picture shown over the control while its pointer kind is Custom.
    void setMouseIcon(const QCursor& icon);
    MousePointer mousePointer() const { return mousePointer_; }
    void setMousePointer(MousePointer pointer);
    // Puts the control above or beneath the other controls of its container.
    void bringToFront();
    void sendToBack();

    // How far inside the widget child controls start (its border).
    virtual int innerInsetPixels() const { return 0; }

    // The twips-per-pixel factors in force (the screen's).
    double twipsPerPixelX() const;
    double twipsPerPixelY() const;
    // The largest width and height the control can take, in twips: the
    // toolkit shows no widget over QWIDGETSIZE_MAX pixels a side.
    double largestWidth() const;
    double largestHeight() const;

protected:
    QWidget* widget() const;
    // The widget is owned by its Qt parent: the container's child area or the window.
    Control(QWidget* widget, const Control* container);
    // Sets the size from a pixel size (for controls that size themselves).
    void setSizeFromPixels(QSize pixels);
    virtual void sizeChanged() {}

private:
    friend struct Container;
    friend QWidget* widgetOf(const Control& control);
    void applyGeometry();
    void applyPointer();

    QPointer<QWidget> widget_;
    const Control* container_;
    float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    QCursor mouseIcon_;
    MousePointer mousePointer_ = MousePointer::Default;
};

} // namespace binimus
