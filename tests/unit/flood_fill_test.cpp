#include "colour.h"
#include "flood_fill.h"

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace binimus::canvas {
namespace {

constexpr Colour Blue = 0xFF0000;
constexpr Colour Peach = 0xC0E0FF;

// Pictures as rows of characters, one character a pixel.
struct Ink {
    char symbol;
    Colour colour;
};
const Ink kInks[] = {
    {'.', colours::White}, {'#', colours::Black},  {'r', colours::Red}, {'g', colours::Green},
    {'b', Blue},           {'y', colours::Yellow}, {'m', Peach},        {'p', colours::Magenta}};

Colour inkColour(char symbol) {
    for (const Ink& ink : kInks)
        if (ink.symbol == symbol)
            return ink.colour;
    ADD_FAILURE() << "no ink '" << symbol << "'";
    return colours::White;
}

using Rows = std::vector<std::string>;

QImage picture(const Rows& rows) {
    QImage image(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()),
                 QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, toQRgb(inkColour(rows[y][x])));
    return image;
}

Rows ascii(const QImage& image) {
    Rows rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            char symbol = '?';
            for (const Ink& ink : kInks)
                if (toQRgb(ink.colour) == image.pixel(x, y))
                    symbol = ink.symbol;
            row += symbol;
        }
        rows.push_back(row);
    }
    return rows;
}

// Every pixel, alpha included.
bool samePixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

QRect changedBox(const QImage& before, const QImage& after) {
    QRect box;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

// --- Fixtures drawn as pictures -------------------------------------------

enum class Kind { Surface, Border };

struct FillCase {
    const char* name;
    Rows before;
    QPoint seed;
    Kind kind;
    Colour border; // border fills only
    Colour fill;
    Rows after;
};

void PrintTo(const FillCase& c, std::ostream* out) {
    *out << c.name;
}

class FillPictures : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillPictures, PaintExactlyTheExpectedPixels) {
    const FillCase& c = GetParam();
    QImage image = picture(c.before);
    const QImage before = image;
    const QRect changed = c.kind == Kind::Surface
                              ? floodFillSurface(image, c.seed, c.fill)
                              : floodFillBorder(image, c.seed, c.border, c.fill);
    EXPECT_EQ(ascii(image), c.after);
    EXPECT_EQ(changed, changedBox(before, image));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FillPictures,
    ::testing::Values(
        // Fills move sideways and up or down only: a corner touching a
        // corner holds them in.
        FillCase{"SurfaceDoesNotSlipThroughACorner",
                 {"#######", "#..#..#", "#..#..#", "###.###", "#.....#", "#######"},
                 {1, 1},
                 Kind::Surface,
                 0,
                 colours::Red,
                 {"#######", "#rr#..#", "#rr#..#", "###.###", "#.....#", "#######"}},
        FillCase{"SurfaceOnTheOutlineRecoloursTheWholeConnectedLine",
                 {"........", ".####...", ".#..#..#", ".####.#.", "........"},
                 {1, 1},
                 Kind::Surface,
                 0,
                 colours::Green,
                 {"........", ".gggg...", ".g..g..#", ".gggg.#.", "........"}},
        // Runs that turn back up and down again must be found from both
        // sides.
        FillCase{"SurfaceFollowsBendsBothWays",
                 {"#########", "#...#...#", "#.#.#.#.#", "#.#...#.#", "#.#####.#", "#.......#",
                  "#########"},
                 {5, 1},
                 Kind::Surface,
                 0,
                 colours::Yellow,
                 {"#########", "#yyy#yyy#", "#y#y#y#y#", "#y#yyy#y#", "#y#####y#", "#yyyyyyy#",
                  "#########"}},
        FillCase{"SurfaceReachesTheEdgesOfThePicture",
                 {"..#..", "..#..", "#.#..", "....."},
                 {4, 0},
                 Kind::Surface,
                 0,
                 Blue,
                 {"bb#bb", "bb#bb", "#b#bb", "bbbbb"}},
        // The border fill paints over earlier colours, the fill colour
        // among them, and stops at the border colour only.
        FillCase{"BorderPaintsOverEveryColourInsideTheOutline",
                 {".........", ".#######.", ".#.rr.g#.", ".#.#b..#.", ".#######.", "........."},
                 {2, 2},
                 Kind::Border,
                 colours::Black,
                 colours::Red,
                 {".........", ".#######.", ".#rrrrr#.", ".#r#rrr#.", ".#######.", "........."}},
        FillCase{"BorderIsAnyColourNotOnlyBlack",
                 {"gggggg", "g.#..g", "g.#.gg", "gggg.."},
                 {1, 1},
                 Kind::Border,
                 colours::Green,
                 Blue,
                 {"gggggg", "gbbbbg", "gbbbgg", "gggg.."}}),
    [](const ::testing::TestParamInfo<FillCase>& param) { return std::string(param.param.name); });

TEST(TextureFill, LaysTheTileFromTheOriginIntoExactlyTheRegion) {
    // The sample (3 x 2) repeats from the picture's top-left corner, not
    // from the seed; the row-0 pixels are filled; peach pixels next to
    // the region and the closed pocket on the right keep their colours.
    const QImage sample = picture({"rgb", "byr"});
    QImage image = picture({
        "....#....",
        ".m..#.##.",
        "....#.##.",
        "..#...#.#",
        "..#m..#m#",
    });
    const QRect changed = textureFill(image, {3, 3}, sample);
    EXPECT_EQ(ascii(image), (Rows{
                                "rgbr#brgb",
                                "bmrb#r##r",
                                "rgbr#b##b",
                                "by#byr#.#",
                                "rg#mgb#m#",
                            }));
    EXPECT_EQ(changed, QRect(0, 0, 9, 5));
}

TEST(TextureFill, RepeatsEveryTileWidthAndHeightOnAPage) {
    // A 97 x 73 sample, as the texture box shows it, on a page split by a
    // black line, with peach pixels on both sides of it.
    std::mt19937 random(7);
    QImage sample(97, 73, QImage::Format_ARGB32);
    for (int y = 0; y < sample.height(); ++y)
        for (int x = 0; x < sample.width(); ++x)
            sample.setPixel(x, y,
                            qRgb(int(random() % 200), int(random() % 256), int(random() % 256)));
    QImage page(300, 200, QImage::Format_RGB32);
    page.fill(Qt::white);
    for (int y = 0; y < 200; ++y)
        page.setPixel(150, y, qRgb(0, 0, 0));
    const QPoint peach[] = {{149, 0}, {10, 199}, {151, 5}, {299, 199}, {200, 100}};
    for (const QPoint p : peach)
        page.setPixel(p, toQRgb(Peach));
    const QImage before = page;

    const QRect changed = textureFill(page, {120, 77}, sample);

    EXPECT_EQ(changed, QRect(0, 0, 150, 200));
    EXPECT_EQ(page.pixel(0, 0), sample.pixel(0, 0));
    EXPECT_EQ(page.pixel(97, 0), sample.pixel(0, 0));
    EXPECT_EQ(page.pixel(0, 73), sample.pixel(0, 0));
    EXPECT_EQ(page.pixel(194, 146), before.pixel(194, 146)) << "right of the line";
    int wrong = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) {
            const bool region = x < 150 && before.pixel(x, y) == qRgb(255, 255, 255);
            const QRgb expected = region ? sample.pixel(x % 97, y % 73) : before.pixel(x, y);
            wrong += page.pixel(x, y) != expected;
        }
    EXPECT_EQ(wrong, 0);
    for (const QPoint p : peach)
        EXPECT_EQ(page.pixel(p), toQRgb(Peach)) << p.x() << "," << p.y();
}

// --- Presses that change nothing -------------------------------------------

TEST(Fills, ChangeNothingWhereThereIsNothingToFill) {
    const Rows art = {"rr#..", "rr#..", "###.."};
    const QImage tile = picture({"gb", "by"});
    const struct {
        const char* name;
        std::function<QRect(QImage&)> fill;
    } cases[] = {
        {"surface left of the picture",
         [](QImage& i) {
             return floodFillSurface(i, {-1, 0}, Blue);
         }},
        {"surface above",
         [](QImage& i) {
             return floodFillSurface(i, {0, -1}, Blue);
         }},
        {"surface right",
         [](QImage& i) {
             return floodFillSurface(i, {5, 0}, Blue);
         }},
        {"surface below",
         [](QImage& i) {
             return floodFillSurface(i, {0, 3}, Blue);
         }},
        {"surface with the region's own colour",
         [](QImage& i) {
             return floodFillSurface(i, {0, 0}, colours::Red);
         }},
        {"border seed on the border",
         [](QImage& i) {
             return floodFillBorder(i, {2, 1}, colours::Black, Blue);
         }},
        {"border region already the fill colour",
         [](QImage& i) {
             return floodFillBorder(i, {1, 1}, colours::Black, colours::Red);
         }},
        {"border seed outside",
         [](QImage& i) {
             return floodFillBorder(i, {9, 9}, colours::Black, Blue);
         }},
        {"texture seed outside",
         [&](QImage& i) {
             return textureFill(i, {0, -3}, tile);
         }},
        {"texture without a sample",
         [](QImage& i) {
             return textureFill(i, {3, 0}, QImage());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image = picture(art);
        EXPECT_TRUE(c.fill(image).isEmpty());
        EXPECT_EQ(ascii(image), art);
    }
}

TEST(Fills, TakeImagesOfOtherFormats) {
    QImage image = picture({"..#..", "..#.."}).convertToFormat(QImage::Format_RGB888);
    EXPECT_EQ(floodFillSurface(image, {0, 0}, colours::Red), QRect(0, 0, 2, 2));
    EXPECT_EQ(ascii(image.convertToFormat(QImage::Format_RGB32)), (Rows{"rr#..", "rr#.."}));
}

// --- Against a plain breadth-first fill ------------------------------------

// Marks the 4-connected region from the seed whose pixels pass `inside`.
std::vector<bool> referenceRegion(const QImage& image, QPoint seed,
                                  const std::function<bool(QRgb)>& inside) {
    const int w = image.width();
    std::vector<bool> region(static_cast<size_t>(w) * image.height(), false);
    if (!image.rect().contains(seed) || !inside(image.pixel(seed)))
        return region;
    std::deque<QPoint> queue{seed};
    region[seed.y() * w + seed.x()] = true;
    while (!queue.empty()) {
        const QPoint p = queue.front();
        queue.pop_front();
        for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint n = p + step;
            if (image.rect().contains(n) && !region[n.y() * w + n.x()] && inside(image.pixel(n))) {
                region[n.y() * w + n.x()] = true;
                queue.push_back(n);
            }
        }
    }
    return region;
}

QImage paintRegion(const QImage& image, const std::vector<bool>& region,
                   const std::function<QRgb(int, int)>& colourAt) {
    QImage result = image.copy();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (region[y * image.width() + x])
                result.setPixel(x, y, colourAt(x, y));
    return result;
}

constexpr QRgb rgb(QRgb p) {
    return p & 0xFFFFFFu;
}

struct Scene {
    std::string name;
    QImage image;
    std::vector<Colour> palette; // colours it is drawn with
};

void PrintTo(const Scene& scene, std::ostream* out) {
    *out << scene.name;
}

Colour pick(std::mt19937& random, const std::vector<Colour>& palette) {
    return palette[random() % palette.size()];
}

Scene noise(const char* name, int w, int h, std::vector<Colour> palette, unsigned seed,
            QImage::Format format = QImage::Format_RGB32) {
    std::mt19937 random(seed);
    QImage image(w, h, format);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Mostly the first colour, so that regions grow large.
            const Colour c = random() % 10 < 6 ? palette[0] : pick(random, palette);
            const int alpha = format == QImage::Format_ARGB32 ? int(random() % 256) : 255;
            image.setPixel(x, y, (toQRgb(c) & 0xFFFFFFu) | (QRgb(alpha) << 24));
        }
    return {name, image, palette};
}

Scene pattern(const char* name, int w, int h, const std::function<bool(int, int)>& ink) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, ink(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return {name, image, {colours::White, colours::Black}};
}

std::vector<Scene> scenes() {
    const std::vector<Colour> two = {colours::White, colours::Black};
    const std::vector<Colour> four = {colours::White, colours::Black, colours::Red, Peach};
    std::vector<Scene> all = {
        noise("noise", 23, 17, two, 1),
        noise("noise4", 16, 16, four, 2),
        noise("row", 31, 1, four, 3),
        noise("column", 1, 29, two, 4),
        noise("translucent", 14, 12, four, 5, QImage::Format_ARGB32),
        // Big enough for a fill to find it busy and finish on bits; widths
        // that end part-way through a 64-pixel word.
        noise("busy", 197, 163, four, 6),
        noise("busyTranslucent", 130, 250, four, 7, QImage::Format_ARGB32),
        pattern("checker", 12, 9, [](int x, int y) { return (x + y) % 2 == 1; }),
        pattern("checker2", 13, 11, [](int x, int y) { return (x / 2 + y / 2) % 2 == 1; }),
        // 1-pixel corridors joined at alternate ends, up and down...
        pattern("serpentine", 15, 9,
                [](int x, int y) { return x % 2 == 1 && y != (x % 4 == 1 ? 8 : 0); }),
        // ... wide enough that most corridors have room beside them...
        pattern("serpentineWide", 41, 12,
                [](int x, int y) { return x % 2 == 1 && y != (x % 4 == 1 ? 11 : 0); }),
        // A speckled band, busy enough for the fill to go on bits, that
        // leads through one gap into a serpentine too long to grow on bits:
        // the fill hands the rest back to the span fill.
        pattern("busyThenWinding", 240, 111,
                [](int x, int y) {
                    if (y < 50) {
                        auto h = static_cast<std::uint32_t>(x) * 374761393u +
                                 static_cast<std::uint32_t>(y) * 668265263u;
                        h = (h ^ (h >> 13)) * 1274126177u;
                        return (h ^ (h >> 16)) % 10 < 3 && x > 3;
                    }
                    if (y == 50)
                        return x != 0;
                    return x % 2 == 1 && y != (x % 4 == 1 ? 110 : 51);
                }),
        // ... and across.
        pattern("snake", 9, 15,
                [](int x, int y) { return y % 2 == 1 && x != (y % 4 == 1 ? 8 : 0); }),
        // Nested square walls, each open on the side opposite the last:
        // the way in winds round every ring.
        pattern("rings", 17, 17,
                [](int x, int y) {
                    const int ring = std::min({x, y, 16 - x, 16 - y});
                    const int gapX = (ring / 2) % 2 == 0 ? ring : 16 - ring;
                    return ring % 2 == 1 && !(x == gapX && y == 8);
                }),
        // A corridor five pixels wide round a block, inside a frame: the
        // fill goes both ways round and meets itself.
        pattern("loop", 30, 26,
                [](int x, int y) {
                    const bool frame = x == 0 || y == 0 || x == 29 || y == 25;
                    return frame || (x > 5 && x < 24 && y > 5 && y < 20);
                }),
    };
    // Upright corridors 2 to 15 pixels wide joined at alternate ends, some
    // narrowed part-way by a notch, the widest against the right edge: a
    // corridor's next row may or may not be the run it came from.
    {
        const int widths[] = {2, 3, 5, 7, 9, 12, 14, 15};
        QImage corridors(74, 20, QImage::Format_RGB32);
        corridors.fill(Qt::white);
        int x = 0;
        for (int i = 0; i < 8; ++i) {
            x += widths[i];
            if (i % 2 == 1)
                corridors.setPixel(x - widths[i] + 1, 9, qRgb(0, 0, 0));
            if (x >= corridors.width())
                break;
            for (int y = 0; y < 20; ++y)
                if (y != (i % 2 == 0 ? 19 : 0))
                    corridors.setPixel(x, y, qRgb(0, 0, 0));
            ++x;
        }
        all.push_back({"corridors", corridors, two});
    }
    // Random walls with gaps: corridors of every width.
    std::mt19937 random(11);
    QImage maze(20, 14, QImage::Format_RGB32);
    maze.fill(Qt::white);
    for (int i = 0; i < 14; ++i) {
        const bool across = random() % 2;
        const int at = int(random() % (across ? 14 : 20));
        for (int t = 0; t < (across ? 20 : 14); ++t)
            if (random() % 8 != 0)
                maze.setPixel(across ? t : at, across ? at : t, qRgb(0, 0, 0));
    }
    all.push_back({"maze", maze, two});
    return all;
}

std::vector<QPoint> seedsFor(const QImage& image, unsigned salt) {
    const int r = image.width() - 1;
    const int b = image.height() - 1;
    std::vector<QPoint> seeds = {{0, 0},     {r, 0},     {0, b},     {r, b},        {r / 2, 0},
                                 {0, b / 2}, {r, b / 2}, {r / 2, b}, {r / 2, b / 2}};
    std::mt19937 random(salt);
    for (int i = 0; i < 6; ++i)
        seeds.push_back({int(random() % (r + 1)), int(random() % (b + 1))});
    return seeds;
}

class AgainstBreadthFirst : public ::testing::TestWithParam<Scene> {};

TEST_P(AgainstBreadthFirst, SurfaceFill) {
    const Scene& scene = GetParam();
    std::mt19937 random(21);
    for (const QPoint seed : seedsFor(scene.image, 31)) {
        const QRgb seedColour = rgb(scene.image.pixel(seed));
        // A new colour, a colour already in the picture, the region's own.
        for (const Colour fill :
             {Colour(0x123456), pick(random, scene.palette), fromQRgb(seedColour)}) {
            SCOPED_TRACE(testing::Message()
                         << "seed " << seed.x() << "," << seed.y() << " fill " << std::hex << fill);
            QImage image = scene.image.copy();
            const QRect changed = floodFillSurface(image, seed, fill);
            const QImage expected =
                rgb(toQRgb(fill)) == seedColour
                    ? scene.image
                    : paintRegion(scene.image,
                                  referenceRegion(scene.image, seed,
                                                  [&](QRgb p) { return rgb(p) == seedColour; }),
                                  [&](int, int) { return toQRgb(fill); });
            ASSERT_TRUE(samePixels(image, expected));
            ASSERT_EQ(changed, changedBox(scene.image, image));
        }
    }
}

TEST_P(AgainstBreadthFirst, BorderFill) {
    const Scene& scene = GetParam();
    std::mt19937 random(22);
    for (const QPoint seed : seedsFor(scene.image, 32)) {
        const Colour border = pick(random, scene.palette);
        // A new colour, colours that may already be inside the region,
        // the border's own.
        for (const Colour fill : {Colour(0x654321), pick(random, scene.palette),
                                  fromQRgb(scene.image.pixel(seed)), border}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed.x() << "," << seed.y() << " border "
                                            << std::hex << border << " fill " << fill);
            QImage image = scene.image.copy();
            const QRect changed = floodFillBorder(image, seed, border, fill);
            const QImage expected =
                paintRegion(scene.image,
                            referenceRegion(scene.image, seed,
                                            [&](QRgb p) { return rgb(p) != rgb(toQRgb(border)); }),
                            [&](int, int) { return toQRgb(fill); });
            ASSERT_TRUE(samePixels(image, expected));
            ASSERT_EQ(changed, changedBox(scene.image, image));
        }
    }
}

TEST_P(AgainstBreadthFirst, TextureFill) {
    const Scene& scene = GetParam();
    std::mt19937 random(23);
    for (const QPoint seed : seedsFor(scene.image, 33)) {
        // Tiles of the picture's own colours (the region's among them) and
        // peach, so some pixels keep their colour.
        const QSize size(1 + int(random() % 5), 1 + int(random() % 4));
        QImage sample(size, random() % 2 ? QImage::Format_RGB32 : QImage::Format_ARGB32);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                sample.setPixel(x, y, toQRgb(random() % 3 ? pick(random, scene.palette) : Peach));
        SCOPED_TRACE(testing::Message() << "seed " << seed.x() << "," << seed.y() << " tile "
                                        << size.width() << "x" << size.height());
        QImage image = scene.image.copy();
        const QRect changed = textureFill(image, seed, sample);
        const QRgb seedColour = rgb(scene.image.pixel(seed));
        const QImage expected = paintRegion(
            scene.image,
            referenceRegion(scene.image, seed, [&](QRgb p) { return rgb(p) == seedColour; }),
            [&](int x, int y) { return sample.pixel(x % size.width(), y % size.height()); });
        ASSERT_TRUE(samePixels(image, expected));
        ASSERT_EQ(changed, changedBox(scene.image, image));
    }
}

INSTANTIATE_TEST_SUITE_P(RandomPictures, AgainstBreadthFirst, ::testing::ValuesIn(scenes()),
                         [](const ::testing::TestParamInfo<Scene>& param) {
                             return param.param.name;
                         });

// A region that meets itself round a block, through corridors wide and
// narrow, under a tile all or mostly of the region's own colour: what the
// fill lays must not be taken for region still to fill, and the samples
// must come out exactly as laid.
TEST(TextureFill, ASampleOfTheRegionsOwnColourLetsTheFillEnd) {
    Rows art;
    for (int y = 0; y < 26; ++y) {
        std::string row;
        for (int x = 0; x < 40; ++x) {
            const bool frame = x == 0 || y == 0 || x == 39 || y == 25;
            const bool block = x > 5 && x < 36 && y > 5 && y < 20 && x != 20;
            row += frame || block ? '#' : '.';
        }
        art.push_back(row);
    }
    for (const Rows& tile : {Rows{".."}, Rows{"..", ".r"}}) {
        SCOPED_TRACE(tile.back());
        QImage image = picture(art);
        textureFill(image, {2, 2}, picture(tile));
        const QImage expected = paintRegion(
            picture(art),
            referenceRegion(picture(art), {2, 2}, [](QRgb p) { return rgb(p) == 0xFFFFFFu; }),
            [&](int x, int y) {
                return toQRgb(inkColour(tile[y % tile.size()][x % tile[0].size()]));
            });
        EXPECT_TRUE(samePixels(image, expected));
    }
}

// A corridor five pixels wide with room beside it, walked row after row:
// the rectangle reported is exactly what changed, whether every pixel took a
// new colour or some rows or columns of the tile are the corridor's own.
TEST(TextureFill, ReportsExactlyWhatChangedAlongACorridor) {
    Rows art;
    for (int y = 0; y < 30; ++y) {
        std::string row;
        for (int x = 0; x < 24; ++x)
            row += (x >= 3 && x <= 7 && y >= 1 && y <= 28) ? '.' : '#';
        art.push_back(row);
    }
    const struct {
        Rows tile;
        QRect changed;
    } cases[] = {
        {{"r"}, QRect(3, 1, 5, 28)},
        {{"r", ".", "."}, QRect(3, 3, 5, 25)}, // rows 3, 6 ... 27
        {{"..r.."}, QRect(7, 1, 1, 28)},       // column 7 alone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tile.front());
        for (const QPoint seed : {QPoint(5, 1), QPoint(5, 28)}) {
            QImage image = picture(art);
            EXPECT_EQ(textureFill(image, seed, picture(c.tile)), c.changed);
            EXPECT_EQ(changedBox(picture(art), image), c.changed);
        }
    }
}

// Big regions are laid run by run in one pass once the fill has grown:
// scattered blocks stop runs at every offset, going right and going left,
// under tiles narrower and wider than the sixteen pixels laid at once.
TEST(TextureFill, LaysBigRegionsExactlyUnderTilesOfEveryWidth) {
    std::mt19937 random(41);
    QImage page(261, 143, QImage::Format_RGB32);
    page.fill(Qt::white);
    for (int i = 0; i < 90; ++i) {
        const int x = int(random() % 261);
        const int y = int(random() % 143);
        const int w = 1 + int(random() % 9);
        for (int dy = 0; dy < 1 + int(random() % 4); ++dy)
            for (int dx = 0; dx < w; ++dx)
                if (x + dx < 261 && y + dy < 143)
                    page.setPixel(x + dx, y + dy, qRgb(0, 0, 0));
    }
    for (const QSize size : {QSize(1, 1), QSize(3, 2), QSize(13, 5), QSize(16, 3), QSize(97, 73)}) {
        QImage sample(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                sample.setPixel(x, y, qRgb(int(random() % 200), int(random() % 256), 7));
        for (const QPoint seed : {QPoint(0, 0), QPoint(260, 142), QPoint(130, 70)}) {
            if (page.pixel(seed) != qRgb(255, 255, 255))
                continue;
            SCOPED_TRACE(testing::Message() << "tile " << size.width() << "x" << size.height()
                                            << " seed " << seed.x() << "," << seed.y());
            QImage image = page.copy();
            const QRect changed = textureFill(image, seed, sample);
            const QImage expected = paintRegion(
                page, referenceRegion(page, seed, [](QRgb p) { return rgb(p) == 0xFFFFFFu; }),
                [&](int x, int y) { return sample.pixel(x % size.width(), y % size.height()); });
            EXPECT_TRUE(samePixels(image, expected));
            EXPECT_EQ(changed, changedBox(page, image));
        }
    }
}

// --- A region far longer than any call stack --------------------------------

TEST(Fills, FollowACorridorMillionsOfPixelsLongWithoutRecursion) {
    // 8192 one-pixel corridors 1024 pixels deep, joined at alternate ends:
    // one winding path of 8.4 million pixels, every run one pixel wide. A
    // fill that recursed once per run would need millions of frames, far
    // past an 8 MB stack.
    const int width = 16384;
    const int height = 1024;
    QImage image(width, height, QImage::Format_RGB32);
    const QRgb white = qRgb(255, 255, 255);
    const QRgb black = qRgb(0, 0, 0);
    auto wall = [&](int x, int y) { return x % 2 == 1 && y != (x % 4 == 1 ? height - 1 : 0); };
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = wall(x, y) ? black : white;
    }

    EXPECT_EQ(floodFillSurface(image, {0, 0}, colours::Red), QRect(0, 0, width, height));

    long wrong = 0;
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            wrong += line[x] != (wall(x, y) ? black : qRgb(255, 0, 0));
    }
    EXPECT_EQ(wrong, 0);
}

} // namespace
} // namespace binimus::canvas
