/*
 * Draws cartoon pictures on a caller's QPainter. shape fills a path and outlines it in kInk with
 * round caps and joins, and ellipse and eye are built on it; line, curve and smile only stroke.
 * Every helper leaves the pen it set on the painter, and shape and curve also leave their brush,
 * so a caller that needs its own pen or brush must set it again after a call.
 */
#pragma once

#include <QPainter>
#include <QPainterPath>

// Small drawing helpers for the cartoon pictures: filled shapes with a dark
// outline, the way a children's book draws them.
namespace binimus::content::cartoon {

inline const QColor kInk(25, 20, 20);

inline void shape(QPainter& p, const QPainterPath& path, const QColor& fill, double line = 2.0) {
    // A line width of 0 or less fills with no outline, as the pupil and highlight in eye are
    // drawn.
    p.setPen(line > 0 ? QPen(kInk, line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                      : QPen(Qt::NoPen));
    p.setBrush(fill);
    p.drawPath(path);
}

inline QPainterPath ellipsePath(QPointF centre, double rx, double ry) {
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    return path;
}

inline void ellipse(QPainter& p, QPointF centre, double rx, double ry, const QColor& fill,
                    double line = 2.0) {
    shape(p, ellipsePath(centre, rx, ry), fill, line);
}

inline QPainterPath polygonPath(std::initializer_list<QPointF> points) {
    QPainterPath path;
    path.addPolygon(QPolygonF(points));
    // Closing the subpath joins the last point back to the first, so the outline has no open side.
    path.closeSubpath();
    return path;
}

inline QPainterPath roundedRectPath(const QRectF& rect, double radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// A white eye with a pupil looking towards `look` (a small offset).
inline void eye(QPainter& p, QPointF centre, double radius, QPointF look = {}) {
    // The white is 15% taller than wide, and the pupil and its highlight both move by look. With
    // radius 3.2 the white is 3.2 x 3.68, the pupil 1.6 x 1.92, and the highlight has radius 0.48,
    // set (-0.64, -0.8) from the pupil's centre.
    ellipse(p, centre, radius, radius * 1.15, Qt::white, 1.5);
    ellipse(p, centre + look, radius * 0.5, radius * 0.6, kInk, 0);
    ellipse(p, centre + look + QPointF(-radius * 0.2, -radius * 0.25), radius * 0.15, radius * 0.15,
            Qt::white, 0);
}

inline void line(QPainter& p, QPointF a, QPointF b, double width = 2.0,
                 const QColor& colour = kInk) {
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(a, b);
}

inline void curve(QPainter& p, const QPainterPath& path, double width = 2.0,
                  const QColor& colour = kInk) {
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // With no brush the path is only stroked; otherwise a brush left by an earlier shape would
    // fill a closed curve.
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

// A smile as an arc under `centre`.
inline void smile(QPainter& p, QPointF centre, double width, double depth, double line = 2.0) {
    QPainterPath path;
    path.moveTo(centre + QPointF(-width / 2, 0));
    // The control point sits at twice the depth because a quadratic curve reaches half-way to its
    // control point. Its lowest point is therefore exactly depth below centre.
    path.quadTo(centre + QPointF(0, depth * 2), centre + QPointF(width / 2, 0));
    curve(p, path, line);
}

} // namespace binimus::content::cartoon
