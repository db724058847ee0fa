/*
 * Draws the test pictures that the page-cleaning tests judge, each with a map of its regions: a
 * point inside each one and its area, in the picture's own pixels. Most fixtures lay out a Grid
 * whose inner corners are moved by a generator with a fixed seed, so every run draws the same
 * picture, and cellsOf turns its cells into regions. Other fixtures draw by hand and list their
 * regions as numbers. expectRegionsApart maps each region that is large enough on the page through
 * the cleaned page's transform and pours a bucket at its middle. all() names every fixture for the
 * parameterised tests.
 */
#include "page_fixtures.h"

#include "colour.h"
#include "flood_fill.h"
#include "page_standard.h"
#include "picture_source.h"

#include <QFile>
#include <QPainter>
#include <QPolygonF>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace binimus::add_drawing::fixtures {

// PictureError is tested as a flag and dereferenced, so an empty one prints the placeholder rather
// than a blank.
std::string said(const PictureError& error) {
    return error ? wording(*error).toStdString() : "(nothing said)";
}

namespace {

// Regions as the cells of a grid whose inner corners are moved at random:
// irregular four-sided regions that share their edges.
class Grid {
public:
    // The points go in row by row, (columns + 1) × (rows + 1) of them. Only inner points move, by
    // up to `jitter` of a cell's width or height either way, so the border stays on `area` and the
    // outer cells still fill it. For example, 4 columns across 580 pixels give w = 145, and a
    // jitter of 0.2 moves a point up to 29 pixels. Two neighbours can close by at most twice the
    // jitter of a cell; at the fixtures' 0.25 or less they never cross.
    Grid(int columns, int rows, QRectF area, double jitter, quint32 seed)
        : columns_(columns), rows_(rows) {
        QRandomGenerator random(seed);
        const double w = area.width() / columns, h = area.height() / rows;
        for (int j = 0; j <= rows; ++j)
            for (int i = 0; i <= columns; ++i) {
                QPointF p(area.left() + i * w, area.top() + j * h);
                if (i > 0 && i < columns && j > 0 && j < rows)
                    p += QPointF((random.generateDouble() * 2 - 1) * jitter * w,
                                 (random.generateDouble() * 2 - 1) * jitter * h);
                points_.push_back(p);
            }
    }
    // The index matches the order of the constructor's pushes. With 4 columns, point (2, 1) is 1 ×
    // 5 + 2 = 7.
    QPointF at(int i, int j) const { return points_[static_cast<size_t>(j * (columns_ + 1) + i)]; }
    QPolygonF cell(int i, int j) const {
        // The corners go round the cell in order, so area() and the clip region see a simple
        // four-sided shape.
        return QPolygonF({at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)});
    }
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    // Every edge once: the rows' edges, then the columns'.
    std::vector<QLineF> edges() const {
        std::vector<QLineF> lines;
        // Edges are listed in a fixed order, and fixtures alternate pens by an edge's place in the
        // list. A 4 × 3 grid gives 4 × 4 row edges and 5 × 3 column edges, 31 in all.
        for (int j = 0; j <= rows_; ++j)
            for (int i = 0; i < columns_; ++i)
                lines.emplace_back(at(i, j), at(i + 1, j));
        for (int i = 0; i <= columns_; ++i)
            for (int j = 0; j < rows_; ++j)
                lines.emplace_back(at(i, j), at(i, j + 1));
        return lines;
    }

private:
    int columns_, rows_;
    std::vector<QPointF> points_;
};

// Uses the shoelace sum. The absolute value makes the corners' direction irrelevant. For the unit
// square, twice comes to 0 + 1 + 1 + 0 = 2, so the area is 1.
double area(const QPolygonF& polygon) {
    double twice = 0;
    for (qsizetype k = 0; k < polygon.size(); ++k) {
        const QPointF a = polygon[k], b = polygon[(k + 1) % polygon.size()];
        twice += a.x() * b.y() - b.x() * a.y();
    }
    return std::abs(twice) / 2;
}

// This is the average of the corners, not the true centroid; it serves as the point inside a cell.
QPointF centre(const QPolygonF& polygon) {
    QPointF sum;
    for (const QPointF& p : polygon)
        sum += p;
    return sum / static_cast<double>(polygon.size());
}

// Goes row by row, as the grid's cells go, so cell (i, j) lands at index j × columns + i;
// hairlineSvg looks its cells up that way. The point is scaled by `scale` and the area by its
// square.
std::vector<Region> cellsOf(const Grid& grid, double scale = 1) {
    std::vector<Region> regions;
    for (int j = 0; j < grid.rows(); ++j)
        for (int i = 0; i < grid.columns(); ++i) {
            const QPolygonF cell = grid.cell(i, j);
            regions.push_back({centre(cell) * scale, area(cell) * scale * scale});
        }
    return regions;
}

QImage paper(QSize size, QColor colour = Qt::white) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A line with a gap of `gap` pixels in its middle.
void drawWithGap(QPainter& painter, const QLineF& line, double gap) {
    // A gap of zero or less draws the whole line.
    if (gap <= 0) {
        painter.drawLine(line);
        return;
    }
    // This is half the gap as a share of the line's length, taken either side of the middle. A
    // 145-pixel line with a gap of 6 gives about 0.0207, so the two pieces end at 0.479 and start
    // at 0.521 of the line, 6 pixels apart.
    const double half = gap / 2 / line.length();
    painter.drawLine(QLineF(line.p1(), line.pointAt(0.5 - half)));
    painter.drawLine(QLineF(line.pointAt(0.5 + half), line.p2()));
}

} // namespace

Fixture hairlineSvg() {
    // 4 x 3 boxes; two hold a circle: 14 regions.
    const QRectF area(10, 10, 580, 430);
    // A 4 × 3 grid with no jitter: 12 cells. Their edges take turns between a stroke of 1.0 and
    // one of 0.5 units.
    const Grid grid(4, 3, area, 0, 1);
    QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 600 450">)"
                     R"(<g fill="none" stroke="#000">)";
    int n = 0;
    for (const QLineF& edge : grid.edges())
        svg += QStringLiteral(R"(<path stroke-width="%1" d="M%2 %3L%4 %5"/>)")
                   .arg(n++ % 2 ? 0.5 : 1.0)
                   .arg(edge.x1())
                   .arg(edge.y1())
                   .arg(edge.x2())
                   .arg(edge.y2())
                   .toUtf8();
    std::vector<Region> regions = cellsOf(grid);
    const double radius = 35;
    // A circle in two cells makes each a ring. The ring's point moves below the circle, halfway
    // between the circle and the cell's bottom: with a cell about 143.3 high, that is 35 + (71.7 −
    // 35) / 2 ≈ 53.3 below the centre. The ring loses the circle's area, and the circle is added
    // as a region of its own, making 14.
    for (const auto& [i, j] : {std::pair{0, 0}, std::pair{2, 1}}) {
        const QPolygonF cell = grid.cell(i, j);
        const QPointF c = centre(cell);
        svg += QStringLiteral(R"(<circle stroke-width="0.7" cx="%1" cy="%2" r="%3"/>)")
                   .arg(c.x())
                   .arg(c.y())
                   .arg(radius)
                   .toUtf8();
        Region& ring = regions[static_cast<size_t>(j * grid.columns() + i)];
        ring.inside = c + QPointF(0, radius + (cell.boundingRect().height() / 2 - radius) / 2);
        ring.area -= M_PI * radius * radius;
        regions.push_back({c, M_PI * radius * radius});
    }
    svg += "</g></svg>";

    // The SVG only needs to live until the picture is drawn. The directory goes when `dir` leaves
    // scope.
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/hairline.svg");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(svg);
    file.close();
    PictureError error;
    const auto source = PictureSource::open(QFile::encodeName(path), &error);
    EXPECT_TRUE(source) << said(error);
    const QImage picture = source ? source->page(0, &error) : QImage();
    // The regions were mapped in viewBox units, 600 wide, and the drawn picture may have a
    // different width. If the source failed, the picture is null, and the test catches that before
    // it uses the regions.
    const double scale = picture.width() / 600.0;
    for (Region& region : regions) {
        region.inside *= scale;
        region.area *= scale * scale;
    }
    return {picture, regions};
}

Fixture greyOutlines() {
    QImage picture = paper(QSize(1200, 900), QColor(250, 248, 244));
    // A 5 × 4 grid over 1200 × 900, with corners moved by up to a fifth of a cell.
    const Grid grid(5, 4, QRectF(20, 20, 1160, 860), 0.2, 2);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    int n = 0;
    for (const QLineF& edge : grid.edges()) {
        // 50 % and 70 % grey.
        painter.setPen(QPen(n++ % 2 ? QColor(128, 128, 128) : QColor(77, 77, 77), 1.5));
        painter.drawLine(edge);
    }
    painter.end();
    return {picture, cellsOf(grid)};
}

Fixture hatchingAndStippling() {
    QImage picture = paper(QSize(800, 600));
    const Grid grid(4, 3, QRectF(20, 20, 760, 560), 0.1, 3);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2.5));
    for (const QLineF& edge : grid.edges())
        painter.drawLine(edge);
    std::vector<Region> regions;
    QRandomGenerator random(4);
    for (int j = 0; j < grid.rows(); ++j)
        for (int i = 0; i < grid.columns(); ++i) {
            const QPolygonF cell = grid.cell(i, j);
            const QRectF box = cell.boundingRect();
            // The shading covers the cell's upper half; its lower part stays
            // a region to fill.
            const QRectF shaded(box.left(), box.top(), box.width(), box.height() / 2);
            const int kind = (i + j) % 3;
            painter.save();
            // The clip keeps the shading inside both the cell and the upper half of its bounding
            // box, so no line or dot crosses an outline.
            painter.setClipRegion(QRegion(cell.toPolygon()).intersected(shaded.toRect()));
            if (kind == 0) {
                painter.setPen(QPen(Qt::black, 1));
                // Starting a box-height to the left means diagonals of slope 1 cover the box's
                // left corner as well.
                for (double x = box.left() - box.height(); x < box.right(); x += 4)
                    painter.drawLine(QPointF(x, box.top()),
                                     QPointF(x + box.height(), box.bottom()));
            } else if (kind == 1) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(Qt::black);
                // About one dot of radius 0.9 for each 30 square pixels of the shaded band.
                const int dots = static_cast<int>(shaded.width() * shaded.height() / 30);
                for (int d = 0; d < dots; ++d)
                    painter.drawEllipse(
                        QPointF(shaded.left() + random.generateDouble() * shaded.width(),
                                shaded.top() + random.generateDouble() * shaded.height()),
                        0.9, 0.9);
            }
            painter.restore();
            const double whole = area(cell);
            // The point sits 78 % of the way down the box, below the shading. Shaded cells count
            // about half their area as the part left to fill; bare ones count all of it.
            regions.push_back({QPointF(box.center().x(), box.top() + box.height() * 0.78),
                               kind == 2 ? whole : whole / 2});
        }
    painter.end();
    return {picture, regions};
}

Fixture gappedOutlines() {
    // At about the page's size, so the gaps are what the page would have.
    QImage picture = paper(QSize(600, 450));
    const Grid grid(3, 3, QRectF(10, 10, 580, 430), 0, 5);
    QPainter painter(&picture);
    // Flat caps keep the line from running into its gap, so each gap is the full width asked for.
    painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::FlatCap));
    int n = 0;
    for (const QLineF& edge : grid.edges())
        drawWithGap(painter, edge, 1 + n++ % 6);
    painter.end();
    return {picture, cellsOf(grid)};
}

Fixture thinDividerBesideAGap() {
    QImage picture = paper(QSize(1200, 900));
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::FlatCap));
    painter.drawRect(QRectF(40, 40, 1120, 820));
    painter.drawLine(QLineF(600, 40, 600, 860));
    // The left half parted in two by a line of one pixel.
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(QLineF(42, 450.5, 598, 450.5));
    // On the right a box with a gap of 6 pixels (3 on the page) in its side.
    painter.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::FlatCap));
    drawWithGap(painter, QLineF(700, 150, 700, 750), 6);
    painter.drawLine(QLineF(700, 150, 1060, 150));
    painter.drawLine(QLineF(1060, 150, 1060, 750));
    painter.drawLine(QLineF(700, 750, 1060, 750));
    painter.end();
    // The areas are the white inside the 4-pixel lines. Each left half runs from 42 to 598 across
    // and from 42 to 450 down: 556 × 408. The box runs from 702 to 1058 and from 152 to 748: 356 ×
    // 596. The right half, 556 × 816, loses the box's outer 360 × 600. The point (650, 450) lies
    // between the divider and the box's gapped side.
    const std::vector<Region> regions = {{{320, 245}, 556.0 * 408},
                                         {{320, 655}, 556.0 * 408},
                                         {{880, 450}, 356.0 * 596},
                                         {{650, 450}, 556.0 * 816 - 360.0 * 600}};
    return {picture, regions};
}

void frame(QImage& picture, QRect inside, int bar) {
    QPainter painter(&picture);
    // The top and bottom bars span the outer width, and the side bars only the inside's height, so
    // no corner is filled twice.
    const QRect outer = inside.adjusted(-bar, -bar, bar, bar);
    painter.fillRect(QRect(outer.topLeft(), QSize(outer.width(), bar)), Qt::black);
    // QRect's bottom() is the last row inside, so the bar starts one row below it. For example, an
    // inside of (100, 100, 6, 20) with a bar of 8 has its bottom bar on rows 120 to 127.
    painter.fillRect(QRect(outer.left(), inside.bottom() + 1, outer.width(), bar), Qt::black);
    painter.fillRect(QRect(outer.left(), inside.top(), bar, inside.height()), Qt::black);
    painter.fillRect(QRect(inside.right() + 1, inside.top(), bar, inside.height()), Qt::black);
}

Fixture boldGrid(int gap) {
    constexpr int Bar = 8;
    // The page's width less its margins and the room left for thickening.
    constexpr int InkWidth = pages::MaxSize.width() - 2 * (pages::Margin + 4);
    constexpr int Columns = 4, Rows = 2;
    constexpr int CellWidth = (InkWidth - Bar) / Columns - Bar, CellHeight = 180;
    // The cells and the five bars between and around them must fill exactly the page's ink width,
    // or the cleaning would scale the drawing.
    static_assert(Columns * (CellWidth + Bar) + Bar == InkWidth);
    QImage picture = paper(QSize(600, 450));
    std::vector<Region> regions;
    for (int j = 0; j < Rows; ++j)
        for (int i = 0; i < Columns; ++i) {
            // The grid starts 20 pixels in, and each cell steps by its size plus one bar. Two rows
            // are 2 × (180 + 8) + 8 = 384 high, inside the 450.
            const QRect cell(20 + Bar + i * (CellWidth + Bar), 20 + Bar + j * (CellHeight + Bar),
                             CellWidth, CellHeight);
            frame(picture, cell, Bar);
            regions.push_back({QRectF(cell).center(), double(CellWidth) * CellHeight});
        }
    if (gap > 0) {
        QPainter painter(&picture);
        for (int j = 0; j < Rows; ++j)
            for (int i = 0; i < Columns; ++i) {
                const int x = 20 + Bar + i * (CellWidth + Bar),
                          y = 20 + Bar + j * (CellHeight + Bar);
                // The middle of the cell's top and left bars; the last row's
                // bottom and the last column's right bars too.
                painter.fillRect(QRect(x + CellWidth / 2 - gap / 2, y - Bar, gap, Bar), Qt::white);
                painter.fillRect(QRect(x - Bar, y + CellHeight / 2 - gap / 2, Bar, gap), Qt::white);
                if (j == Rows - 1)
                    painter.fillRect(QRect(x + CellWidth / 2 - gap / 2, y + CellHeight, gap, Bar),
                                     Qt::white);
                if (i == Columns - 1)
                    painter.fillRect(QRect(x + CellWidth, y + CellHeight / 2 - gap / 2, Bar, gap),
                                     Qt::white);
            }
    }
    return {picture, regions};
}

Fixture widestGaps() {
    // Every bar broken by 6 pixels.
    return boldGrid(6);
}

Fixture map() {
    QImage picture = paper(QSize(900, 700));
    // 8 × 6 = 48 cells, with corners moved by up to a quarter of a cell.
    const Grid grid(8, 6, QRectF(15, 15, 870, 670), 0.25, 6);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(30, 30, 30), 2));
    for (const QLineF& edge : grid.edges())
        painter.drawLine(edge);
    painter.end();
    return {picture, cellsOf(grid)};
}

Fixture solidDetails() {
    QImage picture = paper(QSize(800, 600));
    const Grid grid(3, 2, QRectF(20, 20, 760, 560), 0, 9);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 5));
    for (const QLineF& edge : grid.edges())
        painter.drawLine(edge);
    std::vector<Region> regions;
    painter.setBrush(Qt::black);
    for (int j = 0; j < grid.rows(); ++j)
        for (int i = 0; i < grid.columns(); ++i) {
            const QRectF box = grid.cell(i, j).boundingRect();
            // Two solid eyes and a nose in each cell, as a panda has.
            painter.drawEllipse(QPointF(box.center().x() - 50, box.top() + 80), 20, 20);
            painter.drawEllipse(QPointF(box.center().x() + 50, box.top() + 80), 20, 20);
            painter.drawEllipse(QPointF(box.center().x(), box.top() + 150), 16, 11);
            regions.push_back({QPointF(box.center().x(), box.bottom() - 50),
                               box.width() * box.height() - 3 * 1300});
        }
    painter.end();
    return {picture, regions};
}

Fixture photo() {
    QImage picture(800, 600, QImage::Format_RGB32);
    QRandomGenerator random(8);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            // t runs from 0 to just under 1 down the picture, so each channel shades smoothly.
            // Red, for example, goes from 60 to about 210. Noise from −8 to 7 roughens it the way
            // a photo is rough.
            const double t = static_cast<double>(y) / picture.height();
            const int noise = static_cast<int>(random.bounded(16)) - 8;
            picture.setPixel(x, y,
                             qRgb(std::clamp(static_cast<int>(60 + 150 * t) + noise, 0, 255),
                                  std::clamp(static_cast<int>(90 + 110 * t) + noise, 0, 255),
                                  std::clamp(static_cast<int>(140 + 40 * t) + noise, 0, 255)));
        }
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(25, 25, 30));
    painter.drawEllipse(QPointF(250, 380), 180, 150);
    painter.drawEllipse(QPointF(600, 300), 120, 200);
    painter.setBrush(QColor(70, 50, 40));
    painter.drawRect(QRectF(0, 480, 800, 120));
    painter.end();
    // A photo has no region map. The third field marks it as one the cleaning must refuse as
    // painted.
    return {picture, {}, true};
}

Fixture darkSheet() {
    // The whole sheet is a dark grey and the lines are near black, so it too is flagged to be
    // refused as painted.
    QImage picture = paper(QSize(800, 600), QColor(62, 60, 58));
    const Grid grid(4, 3, QRectF(40, 40, 720, 520), 0.15, 10);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(10, 10, 10), 4));
    for (const QLineF& edge : grid.edges())
        painter.drawLine(edge);
    painter.end();
    return {picture, {}, true};
}

Fixture silhouettes() {
    QImage picture = paper(QSize(800, 600));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // A cat sitting: head, ears and body, and a bird; about 3 % of the sheet.
    painter.drawEllipse(QPointF(300, 260), 40, 36);
    painter.drawPolygon(QPolygonF({{266, 240}, {272, 196}, {296, 226}}));
    painter.drawPolygon(QPolygonF({{334, 240}, {328, 196}, {304, 226}}));
    painter.drawEllipse(QPointF(300, 360), 60, 80);
    painter.drawEllipse(QPointF(560, 180), 36, 22);
    painter.end();
    // The fourth field marks it as one the cleaning must refuse as mostly solid.
    return {picture, {}, false, true};
}

void expectRegionsApart(const Fixture& fixture, const pages::CleanedPage& cleaned) {
    // The square root of the transform's determinant is its linear scale when it scales evenly.
    // For example, a picture at twice the page's size maps with a determinant of 0.25 and a scale
    // of 0.5, so areas shrink to a quarter before they are compared with SmallRegion.
    const double scale = std::sqrt(std::abs(cleaned.fromSource.determinant()));
    std::vector<QPoint> middles;
    for (const Region& region : fixture.regions)
        if (region.area * scale * scale >= pages::SmallRegion)
            middles.push_back(cleaned.fromSource.map(region.inside).toPoint());
    // At least one region must be large enough to check; otherwise the test would pass without
    // pouring anything.
    ASSERT_FALSE(middles.empty());
    // The fill's bounding box must fit one pixel in from the page's edge, so paint that touches
    // the outermost pixels counts as a leak.
    const QRect inner = cleaned.page.rect().adjusted(1, 1, -1, -1);
    for (size_t r = 0; r < middles.size(); ++r) {
        SCOPED_TRACE(testing::Message()
                     << "region " << r << " at " << middles[r].x() << "," << middles[r].y());
        // A fresh copy for each region keeps the earlier pours from colouring this one's test.
        QImage page = cleaned.page.convertToFormat(QImage::Format_RGB32);
        // The mask drops the alpha byte, so only the colour must be white.
        ASSERT_EQ(page.pixel(middles[r]) & 0xFFFFFFu, 0xFFFFFFu) << "the middle is ink";
        const QRect filled = canvas::floodFillSurface(page, middles[r], colours::Red);
        EXPECT_TRUE(inner.contains(filled)) << "the paint reaches the page's edge";
        for (size_t other = 0; other < middles.size(); ++other) {
            if (other != r) {
                // After the pour, this middle is red. Any other middle that shares its colour was
                // reached by the same paint.
                EXPECT_NE(page.pixel(middles[other]), page.pixel(middles[r]))
                    << "the paint reaches region " << other;
            }
        }
    }
}

std::vector<Kind> all() {
    // The names become the test names in the instantiation, so each must be a valid test name.
    return {{"hairline_svg", hairlineSvg},
            {"grey_outlines", greyOutlines},
            {"hatching_and_stippling", hatchingAndStippling},
            {"gapped_outlines", gappedOutlines},
            {"thin_divider_beside_a_gap", thinDividerBesideAGap},
            {"map", map},
            {"solid_details", solidDetails},
            {"widest_gaps", widestGaps},
            {"photo", photo},
            {"dark_sheet", darkSheet},
            {"silhouettes", silhouettes}};
}

} // namespace binimus::add_drawing::fixtures
