// Checks the book the build drew, as the program and a child will meet it.
#include "book.h"
#include "colour.h"
#include "flood_fill.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QSet>
#include <QtEndian>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <sys/stat.h>

using namespace binimus::content;
using namespace binimus::pages;

namespace {

// Both folders come from build definitions. kProgram is the built book's tree, and kDesign holds
// the design pictures that some outputs must match exactly.
const QString kProgram = QStringLiteral(BINIMUS_TEST_PROGRAM_DIR);
const QString kDesign = QStringLiteral(BINIMUS_TEST_DESIGN_DIR);

// Returns the bare names of plain files in a folder under the program tree, sorted by name. A
// missing folder yields an empty list.
QStringList files(const QString& folder) {
    return QDir(kProgram + folder).entryList(QDir::Files, QDir::Name);
}

// Collects the distinct colours of a picture with alpha ignored: every pixel is converted to RGB32
// and its alpha byte is forced to 0xFF.
QSet<QRgb> colours(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    QSet<QRgb> result;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            result.insert(image.pixel(x, y) | 0xFF000000u);
    return result;
}

// Reads the 14-byte file header plus the start of the info header: offset 28 is the bit count. It
// returns -1 when the file can't be opened, is shorter than 30 bytes or does not start with "BM".
int bmpBitsPerPixel(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray header = file.read(30);
    return header.size() < 30 || !header.startsWith("BM")
               ? -1
               : qFromLittleEndian<quint16>(header.constData() + 28);
}

// CIE76 colour difference on CIELAB (D65 white): how far apart two
// colours look. Below about 10 a child sees "the same colour".
std::array<double, 3> lab(QRgb c) {
    // Undoes the sRGB transfer curve, taking a channel from 0..255 to linear light.
    const auto linear = [](int v) {
        const double s = v / 255.0;
        return s > 0.04045 ? std::pow((s + 0.055) / 1.055, 2.4) : s / 12.92;
    };
    const double r = linear(qRed(c)), g = linear(qGreen(c)), b = linear(qBlue(c));
    // Linear RGB to XYZ, with X and Z divided by the D65 white so that white maps to (1, 1, 1).
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    const auto f = [](double t) {
        // The cube root above (6/29)^3 = 216/24389 and the linear segment below it, which meet at
        // that threshold.
        return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
    };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

// CIE76 is the plain Euclidean distance in Lab.
double deltaE(QRgb a, QRgb b) {
    const auto la = lab(a), lb = lab(b);
    return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

// Anchors the conversion to reference values: black and white lie 100 apart, and pure red has L*
// about 53.24.
TEST(ColourDistance, MatchesKnownCie76Differences) {
    EXPECT_NEAR(deltaE(qRgb(255, 255, 255), qRgb(0, 0, 0)), 100.0, 0.05);
    EXPECT_NEAR(lab(qRgb(255, 0, 0))[0], 53.24, 0.05);
    EXPECT_NEAR(lab(qRgb(255, 0, 0))[1], 80.09, 0.1);
    EXPECT_NEAR(lab(qRgb(255, 0, 0))[2], 67.20, 0.1);
    EXPECT_NEAR(deltaE(qRgb(255, 255, 255), qRgb(255, 240, 245)), 7.1, 0.2);
}

// Subfolder names under dibujos, sorted; each one is a drawing.
QStringList drawingNames() {
    return QDir(kProgram + QStringLiteral("/dibujos"))
        .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// Checks that each logo is a small coloured picture with a folder of 2 to 4 pages, and that the
// number of drawing folders matches the number of logos.
TEST(DefaultBook, CatalogueMatchesDrawingFoldersAndPagesAreNumberedWithoutGaps) {
    const QStringList logos = files(QStringLiteral("/logos"));
    // A book a child can colour every day: many themes, several pages each.
    ASSERT_GE(logos.size(), 16);
    int small = 0;
    int pages = 0;
    for (const QString& logo : logos) {
        SCOPED_TRACE(logo.toStdString());
        const QImage picture(kProgram + QStringLiteral("/logos/") + logo);
        ASSERT_FALSE(picture.isNull());
        EXPECT_GE(picture.width(), 55);
        EXPECT_LE(picture.width(), 60);
        EXPECT_GE(picture.height(), 60);
        EXPECT_LE(picture.height(), 66);
        EXPECT_GT(colours(picture).size(), 4) << "a logo is coloured";
        // The program finds the folder by dropping the last four characters.
        const QString drawing = logo.chopped(4);
        if (drawing.contains(QLatin1String("peque")))
            ++small;
        const QStringList pageFiles = files(QStringLiteral("/dibujos/") + drawing);
        EXPECT_GE(pageFiles.size(), 2);
        EXPECT_LE(pageFiles.size(), 4);
        // With n files and each of 1.gif..n.gif present, the folder holds exactly those pages with
        // no gap.
        for (int n = 1; n <= pageFiles.size(); ++n)
            EXPECT_TRUE(pageFiles.contains(QStringLiteral("%1.gif").arg(n))) << "page " << n;
        pages += static_cast<int>(pageFiles.size());
    }
    EXPECT_GE(small, 4) << "small drawings for the youngest";
    EXPECT_GE(pages, 40);
    // The folder count equals the logo count. Together with the lookups above, this leaves no
    // drawing folder without a logo.
    EXPECT_EQ(QDir(kProgram + QStringLiteral("/dibujos"))
                  .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                  .size(),
              logos.size());
    EXPECT_FALSE(QFile::exists(kProgram + QStringLiteral("/borra.txt")));
}

// Another account (a child's, a classroom's) runs the built book: every file
// and folder the build wrote takes the usual modes, as the umask allows.
TEST(DefaultBook, EveryFileAndFolderHasTheUsualModes) {
    // umask can only be read by setting it, so a value is set and the old mask is put back at
    // once.
    const mode_t mask = umask(022);
    umask(mask);
    int checked = 0;
    // Hidden entries are included, so the mode rules reach every file and folder under the tree.
    QDirIterator it(kProgram, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat status {};
        // lstat examines a symbolic link itself rather than what it points to.
        ASSERT_EQ(lstat(QFile::encodeName(path).constData(), &status), 0);
        // Masks to the permission bits together with setuid, setgid and sticky, so any of those
        // extra bits also fails the comparison.
        const mode_t mode = status.st_mode & 07777;
        SCOPED_TRACE(path.toStdString());
        // Folders and owner-executable files must be 0777 under the mask, and everything else
        // 0666. With mask 022 that is 0755 and 0644.
        if (S_ISDIR(status.st_mode) || (status.st_mode & S_IXUSR))
            EXPECT_EQ(mode, 0777 & ~mask) << std::oct << mode; // folders and programs
        else
            EXPECT_EQ(mode, 0666 & ~mask) << std::oct << mode;
        ++checked;
    }
    // Requiring more than 100 entries keeps an empty or missing tree from passing with nothing
    // checked.
    EXPECT_GT(checked, 100);
}

// Checks every page: pure black and white, at least 300 x 250, a white border of Margin, and 6 to
// 40 regions within the rules of a matching tier.
TEST(DefaultBook, EveryPageIsCrispClosedLineArtThatFitsTheWindowAndTheBucket) {
    int pan = 0;
    for (const QString& drawing : drawingNames()) {
        const QString folder = QStringLiteral("/dibujos/") + drawing;
        const QStringList pages = files(folder);
        ASSERT_FALSE(pages.isEmpty()) << drawing.toStdString();
        for (const QString& page : pages) {
            SCOPED_TRACE((drawing + QLatin1Char('/') + page).toStdString());
            const QImage image(kProgram + folder + QLatin1Char('/') + page);
            ASSERT_FALSE(image.isNull());
            EXPECT_TRUE(isPureBlackAndWhite(image));
            EXPECT_GE(image.width(), 300);
            EXPECT_GE(image.height(), 250);
            // A page counts as large, and so as a panning page, when either side is larger than
            // MaxSize.
            const bool large = image.width() > MaxSize.width() || image.height() > MaxSize.height();
            pan += large;
            EXPECT_TRUE(hasWhiteBorder(image, Margin));
            // The page standard the importer also keeps, in the tier its
            // regions put it in (either, where two tiers meet).
            const PageMeasures measures = measurePage(image);
            EXPECT_GE(measures.regions, 6);
            EXPECT_LE(measures.regions, 40);
            QStringList problems;
            // Each tier whose region range holds this count is tried in order, and the first with
            // no problems stops the search. Where ranges overlap, a page passes if either tier
            // accepts it; otherwise the last tier tried gives the message.
            for (const TierRange& range : Tiers)
                if (measures.regions >= range.minRegions && measures.regions <= range.maxRegions) {
                    problems = pageProblems(measures, range.tier, large);
                    if (const auto why = tierProblem(measures.regions, range.tier))
                        problems << *why;
                    if (problems.isEmpty())
                        break;
                }
            EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1String("; ")).toStdString();
        }
    }
    // The number of panning pages must equal MaxPanPages exactly, neither fewer nor more.
    EXPECT_EQ(pan, MaxPanPages) << "two pages show panning";
}

// Each texture is one cloth where the fill repeats it: the sample box's
// size, with no jump where it meets itself, in flat colours.
TEST(DefaultBook, TexturesWrapSeamlesslyAtTheSampleBoxInFlatColours) {
    // The names are listed in sorted order, so the comparison with files() also checks that no
    // other file is present.
    const char* const textures[] = {
        "01rayas.bmp",     "02puntos.bmp",    "03cuadros.bmp", "04ladrillos.bmp", "05olas.bmp",
        "06estrellas.bmp", "07corazones.bmp", "08flores.bmp",  "09hierba.bmp",    "10leopardo.bmp"};
    QStringList expected;
    for (const char* name : textures)
        expected << QLatin1String(name);
    EXPECT_EQ(files(QStringLiteral("/texturas")), expected);
    for (const char* name : textures) {
        SCOPED_TRACE(name);
        const QImage texture(kProgram + QStringLiteral("/texturas/") + QLatin1String(name));
        ASSERT_FALSE(texture.isNull());
        EXPECT_EQ(texture.size(), QSize(97, 73)); // 1455 x 1095 twips
        // textureSeam returns an empty string for a good texture, and otherwise a message that
        // names what is wrong.
        EXPECT_EQ(textureSeam(texture).toStdString(), "");
        const QSet<QRgb> used = colours(texture);
        EXPECT_GE(used.size(), 3);
        // Flat colours only: smoothing would leave blended fringe colours.
        EXPECT_LE(used.size(), 6);
    }
}

TEST(DefaultBook, TextureSeamCheckSeesAJumpAndAWrongSize) {
    // Bands whose period does not divide the tile jump at its edge, across
    // or down; a texture of another size repeats at the box's period anyway.
    const auto bands = [](QSize size, int dx, int dy) {
        QImage image(size, QImage::Format_RGB32);
        for (int x = 0; x < size.width(); ++x)
            for (int y = 0; y < size.height(); ++y)
                image.setPixel(x, y,
                               (dx * x + dy * y) % 20 < 10 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
        return image;
    };
    // A row of spots every 25 pixels in two colours in turn: it matches
    // itself 50 pixels on, but the edge breaks the turn (and the spacing)
    // with nothing cut there to see.
    QImage spots(TextureTile, QImage::Format_RGB32);
    // Spot centres sit at x % 25 == 12 on row 36 and change colour every 25 pixels, so the pattern
    // repeats only every 50 pixels.
    spots.fill(Qt::white);
    for (int x = 0; x < spots.width(); ++x)
        for (int y = 0; y < spots.height(); ++y)
            if (std::hypot(x % 25 - 12, y - 36) < 8)
                spots.setPixel(x, y, x % 50 < 25 ? qRgb(230, 30, 70) : qRgb(255, 110, 160));
    // Each reason is a fragment that textureSeam's message must contain for that faulty texture.
    const struct {
        const char* what;
        QImage texture;
        const char* reason;
    } cases[] = {
        {"bands across", bands(TextureTile, 1, 0), "across"},
        {"bands down", bands(TextureTile, 0, 1), "repeats every"},
        {"diagonal bands", bands(TextureTile, 1, 1), "across"},
        {"spots out of turn", spots, "repeats every"},
        {"drawn for 100 x 80", bands({100, 80}, 1, 1), "not the sample box's 97 x 73"},
    };
    for (const auto& c : cases) {
        const QString seam = textureSeam(c.texture);
        EXPECT_TRUE(seam.contains(QLatin1String(c.reason))) << c.what << ": " << seam.toStdString();
    }
    // A single flat colour cannot jump anywhere, so it must pass with no message.
    QImage plain(TextureTile, QImage::Format_RGB32);
    plain.fill(Qt::red);
    EXPECT_EQ(textureSeam(plain).toStdString(), "");
}

TEST(DefaultBook, PalettesAre24BitColumnsOfPatches) {
    // Bounds on how many distinct colours a palette may use, white and black included.
    struct Case {
        const char* file;
        int minColours;
        int maxColours;
    };
    for (const Case& c : {Case{"paletapeque.bmp", 12, 17}, Case{"paletagrande.bmp", 48, 80}}) {
        SCOPED_TRACE(c.file);
        const QString path = kProgram + QStringLiteral("/paletas/") + QLatin1String(c.file);
        // The header on disk must say 24 bits, whatever QImage converts it to when loading.
        EXPECT_EQ(bmpBitsPerPixel(path), 24);
        const QImage palette(path);
        ASSERT_FALSE(palette.isNull());
        EXPECT_GE(palette.width(), 84);
        EXPECT_LE(palette.width(), 92);
        EXPECT_GE(palette.height(), 520);
        EXPECT_LE(palette.height(), 600);
        // Patches are flat: the palette holds exactly its patch colours
        // (and white, the gaps).
        const QSet<QRgb> used = colours(palette);
        EXPECT_GE(used.size(), c.minColours);
        EXPECT_LE(used.size(), c.maxColours);
        EXPECT_TRUE(used.contains(qRgb(0, 0, 0)));
        // Every two patches (and each patch and white) tell apart at a glance.
        const QList<QRgb> list = used.values();
        for (qsizetype i = 0; i < list.size(); ++i)
            for (qsizetype j = i + 1; j < list.size(); ++j)
                EXPECT_GE(deltaE(list[i], list[j]), 10.0) << std::hex << list[i] << " " << list[j];
    }
    // The large palette must offer these three greys exactly.
    const QSet<QRgb> large =
        colours(QImage(kProgram + QStringLiteral("/paletas/paletagrande.bmp")));
    for (const QRgb grey : {qRgb(100, 100, 100), qRgb(150, 150, 150), qRgb(190, 190, 190)})
        EXPECT_TRUE(large.contains(grey)) << std::hex << grey;
}

// One animation: its file name under gifs, its size, and the design still that its first frame
// must equal pixel for pixel.
struct AnimationCase {
    const char* file;
    int width;
    int height;
    const char* still; // the design picture equal to the first frame
};

TEST(DefaultBook, AnimationsLoopAndStartWithTheirStillPicture) {
    const AnimationCase cases[] = {
        // The tools' at the window's animation size, 1350 x 1365 twips.
        {"pato", 90, 91, "tool0.gif"},   {"lapiz", 90, 91, "tool1.gif"},
        {"recta", 90, 91, "tool2.gif"},  {"desplaza", 90, 91, "tool3.gif"},
        {"reduce", 90, 91, "tool4.gif"}, {"aumenta", 90, 91, "tool5.gif"},
        {"b", 85, 100, "letter_b.gif"},  {"i", 85, 100, "letter_i.gif"},
        {"n", 75, 100, "letter_n.gif"},  {"m", 92, 100, "letter_m.gif"},
        {"u", 85, 100, "letter_u.gif"},  {"s", 92, 100, "letter_s.gif"},
    };
    for (const AnimationCase& c : cases) {
        SCOPED_TRACE(c.file);
        QImageReader reader(kProgram + QStringLiteral("/gifs/%1.gif").arg(QLatin1String(c.file)));
        EXPECT_EQ(reader.size(), QSize(c.width, c.height));
        EXPECT_GE(reader.imageCount(), 4);
        EXPECT_LE(reader.imageCount(), 8);
        // QImageReader reports -1 for an animation that repeats forever.
        EXPECT_EQ(reader.loopCount(), -1);
        const QImage first = reader.read().convertToFormat(QImage::Format_ARGB32);
        // The delay is in milliseconds here; 80..150 allows the 10 to 12 hundredths the tool
        // animations are drawn with.
        EXPECT_GE(reader.nextImageDelay(), 80);
        EXPECT_LE(reader.nextImageDelay(), 150);
        const QImage second = reader.read().convertToFormat(QImage::Format_ARGB32);
        EXPECT_NE(first, second) << "the animation moves";
        const QImage still = QImage(kDesign + QLatin1Char('/') + QLatin1String(c.still))
                                 .convertToFormat(QImage::Format_ARGB32);
        // Both sides are converted to ARGB32, so the comparison covers every pixel and its alpha.
        EXPECT_EQ(still, first);
    }
}

// The larger drawings of the animations and the background tile play in
// their place on enlarged screens: the same frames, times and loop, each
// exactly 2 or 3 times larger, and the same picture (shrunk back, it stays
// close to the 1x frame), with its still beside the 1x still.
TEST(DefaultBook, LargerDrawingsMatchTheirPicturesFrameForFrame) {
    // Premultiplied, so that a clear pixel is clear whatever colour it holds.
    const auto shrunk = [](const QImage& image, QSize size) {
        return image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
            .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    // The mean difference per channel between two pictures of one size.
    const auto meanDifference = [](const QImage& a, const QImage& b) {
        double sum = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y);
                const QRgb q = b.pixel(x, y);
                sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                       std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
            }
        return sum / (4.0 * a.width() * a.height());
    };
    for (const int scale : {2, 3}) {
        for (const char* name : {"pato", "lapiz", "recta", "desplaza", "reduce", "aumenta", "b",
                                 "i", "n", "m", "u", "s", "fondo"}) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(scale));
            // The background tile lives at the root of the program tree, not under gifs.
            const QString base = QLatin1String(name) == QLatin1String("fondo")
                                     ? kProgram + QStringLiteral("/fondo")
                                     : kProgram + QStringLiteral("/gifs/") + QLatin1String(name);
            QImageReader one(base + QStringLiteral(".gif"));
            QImageReader larger(base + QStringLiteral("@%1x.gif").arg(scale));
            ASSERT_TRUE(larger.canRead());
            // The larger file must have exactly scale times the size, the same frame count and the
            // same loop count.
            EXPECT_EQ(larger.size(), one.size() * scale);
            EXPECT_EQ(larger.imageCount(), one.imageCount());
            EXPECT_EQ(larger.loopCount(), one.loopCount());
            int frame = 0;
            while (one.canRead()) {
                const QImage small =
                    one.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
                const int delay = one.nextImageDelay();
                const QImage big = larger.read();
                ASSERT_EQ(big.size(), small.size() * scale) << frame;
                EXPECT_EQ(larger.nextImageDelay(), delay) << frame;
                // Each larger frame, shrunk back, must stay within a mean of 12 per channel of the
                // 1x frame, or it would be a different picture.
                EXPECT_LT(meanDifference(shrunk(big, small.size()), small), 12.0) << frame;
                ++frame;
            }
            if (QLatin1String(name) == QLatin1String("fondo"))
                continue;
            // Tool names have several letters and the letters have one, which picks the name of
            // the still file.
            const bool tool = std::string(name).size() > 1;
            static const std::map<std::string, int> toolNumbers = {{"pato", 0},   {"lapiz", 1},
                                                                   {"recta", 2},  {"desplaza", 3},
                                                                   {"reduce", 4}, {"aumenta", 5}};
            const QString still =
                tool ? QStringLiteral("/tool%1@%2x.png").arg(toolNumbers.at(name)).arg(scale)
                     : QStringLiteral("/letter_%1@%2x.png").arg(QLatin1String(name)).arg(scale);
            // A fresh reader is opened because larger has already read past the first frame.
            const QImage first = QImageReader(base + QStringLiteral("@%1x.gif").arg(scale))
                                     .read()
                                     .convertToFormat(QImage::Format_ARGB32);
            EXPECT_EQ(QImage(kDesign + still).convertToFormat(QImage::Format_ARGB32), first);
        }
    }
}

// Checks that no frame inks its two-pixel edge band, that the ground is clear for tools and opaque
// for letters, and that no frame repeats an earlier one.
TEST(DefaultBook, AnimationArtStaysClearOfTheFrameAndNoFrameRepeats) {
    // Art that touches a frame's edge looks cut off on the windows: a band
    // two pixels wide shows only the ground. A repeated frame is a stall.
    // The tools' ground is clear: the animation plays over the window, and
    // only its figure may cover what lies beneath.
    const std::set<std::string> tools = {"pato", "lapiz", "recta", "desplaza", "reduce", "aumenta"};
    for (const char* name : {"pato", "lapiz", "recta", "desplaza", "reduce", "aumenta", "b", "i",
                             "n", "m", "u", "s"}) {
        SCOPED_TRACE(name);
        QImageReader reader(kProgram + QStringLiteral("/gifs/%1.gif").arg(QLatin1String(name)));
        std::vector<QImage> frames;
        while (reader.canRead()) {
            const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
            ASSERT_FALSE(image.isNull());
            // The top-left pixel is taken as the ground, and every other edge pixel must match it
            // exactly.
            const QRgb ground = image.pixel(0, 0);
            EXPECT_EQ(qAlpha(ground), tools.contains(name) ? 0 : 255);
            int inked = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const bool band =
                        x < 2 || y < 2 || x >= image.width() - 2 || y >= image.height() - 2;
                    inked += band && image.pixel(x, y) != ground;
                }
            EXPECT_EQ(inked, 0) << "frame " << frames.size();
            // Each frame is compared with all earlier ones, not only the one before, so a repeat
            // anywhere in the loop fails.
            for (size_t i = 0; i < frames.size(); ++i)
                EXPECT_NE(frames[i], image) << "frames " << i << " and " << frames.size();
            frames.push_back(image);
        }
        EXPECT_GE(frames.size(), 4u);
    }
}

// Five cues are checked: each is a plain PCM file of 0.1 to 0.4 seconds, peaks near -3 dB, starts
// and ends near zero, and differs from the others.
TEST(DefaultBook, SoundCuesAreShortDistinctPcmAtMinusThreeDecibels) {
    QSet<QByteArray> seen;
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        QFile file(kProgram + QStringLiteral("/sonidos/sonido%1.wav").arg(n));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray wav = file.readAll();
        // The fields read below sit at fixed offsets of a 44-byte header: format at 20, channels
        // at 22, rate at 24, bits at 34 and data size at 40.
        ASSERT_GT(wav.size(), 44);
        const char* d = wav.constData();
        EXPECT_EQ(wav.left(4), "RIFF");
        EXPECT_EQ(wav.mid(8, 4), "WAVE");
        EXPECT_EQ(qFromLittleEndian<quint16>(d + 20), 1);      // PCM
        EXPECT_EQ(qFromLittleEndian<quint16>(d + 22), 1);      // mono
        EXPECT_EQ(qFromLittleEndian<quint32>(d + 24), 22050u); // rate
        EXPECT_EQ(qFromLittleEndian<quint16>(d + 34), 16);     // bits
        const quint32 bytes = qFromLittleEndian<quint32>(d + 40);
        // The data size plus 44 must equal the file size, so there is no other chunk and no
        // trailing bytes.
        ASSERT_EQ(bytes + 44, static_cast<quint32>(wav.size()));
        // 16-bit mono means two bytes per sample. 0.1 to 0.4 s at 22050 Hz is 2205 to 8820
        // samples.
        const int count = static_cast<int>(bytes / 2);
        const double seconds = count / 22050.0;
        EXPECT_GE(seconds, 0.1);
        EXPECT_LE(seconds, 0.4);
        int peak = 0;
        for (int i = 0; i < count; ++i)
            peak = std::max(peak, std::abs(int(qFromLittleEndian<qint16>(d + 44 + 2 * i))));
        // Peak level in dBFS. -3 dB is 0.708 of full scale, about 23197, and the allowed band of
        // -3.5 to -2.5 dB is roughly 21886 to 24568.
        const double dbfs = 20.0 * std::log10(peak / 32768.0);
        EXPECT_GT(dbfs, -3.5);
        EXPECT_LT(dbfs, -2.5);
        // Faded in and out: no click at either end.
        EXPECT_LT(std::abs(int(qFromLittleEndian<qint16>(d + 44))), 300);
        EXPECT_LT(std::abs(int(qFromLittleEndian<qint16>(d + 44 + 2 * (count - 1)))), 300);
        // The cues are compared byte for byte, whole files.
        EXPECT_FALSE(seen.contains(wav)) << "each cue sounds different";
        seen.insert(wav);
    }
}

// Checks the size of each design picture, and the bit depth of the .bmp ones.
TEST(DesignPictures, HaveTheSizesAndFormatsTheWindowsExpect) {
    struct Case {
        const char* name;
        int width;
        int height;
    };
    const Case cases[] = {
        {"command1.bmp", 59, 80}, {"command2.bmp", 55, 66}, {"command3.gif", 74, 67},
        {"command4.gif", 74, 67}, {"command6.ico", 32, 32}, {"arrow.bmp", 39, 39},
        {"form1.ico", 32, 32},    {"form2.ico", 32, 32},    {"splash.gif", 643, 581},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = kDesign + QLatin1Char('/') + QLatin1String(c.name);
        EXPECT_EQ(QImage(path).size(), QSize(c.width, c.height));
        if (path.endsWith(QLatin1String(".bmp"))) {
            // The restore button's picture is an 8-bit bitmap, the others 24-bit.
            EXPECT_EQ(bmpBitsPerPixel(path), c.name == std::string("command1.bmp") ? 8 : 24);
        }
    }
    // The background tile must load as an image.
    EXPECT_EQ(QImage(kProgram + QStringLiteral("/fondo.gif")).isNull(), false);
}

TEST(DesignPictures, ArrowIsACrispRedArrowWhoseInsideTheTintFillCanReach) {
    const QImage arrow =
        QImage(kDesign + QStringLiteral("/arrow.bmp")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(arrow.size(), QSize(39, 39));
    const QRgb black = qRgb(0, 0, 0), red = qRgb(255, 0, 0), white = qRgb(255, 255, 255);
    EXPECT_EQ(colours(arrow), (QSet<QRgb>{black, red, white}));
    // The top-left pixel must be black, and the fill starts from (5, 5), which must be red.
    EXPECT_EQ(arrow.pixel(0, 0), black) << "the tip is the hot spot";
    EXPECT_EQ(arrow.pixel(5, 5), red) << "the tint fill starts here";
    int right = 0, bottom = 0, reds = 0;
    for (int y = 0; y < 39; ++y)
        for (int x = 0; x < 39; ++x)
            if (arrow.pixel(x, y) != white) {
                right = std::max(right, x);
                bottom = std::max(bottom, y);
                reds += arrow.pixel(x, y) == red;
            }
    // Outside the arrow's extent to x 30 and y 29, the 39 x 39 picture is white.
    EXPECT_EQ(right, 30);
    EXPECT_EQ(bottom, 29);
    EXPECT_EQ(reds, 464);
    // The tint is the program's own border fill from (5, 5), bounded by
    // black: it must reach exactly the red inside and no white.
    QImage filled = arrow;
    const QRgb blue = qRgb(0, 0, 255);
    // Fills from (5, 5) with blue, stopping at black. It returns the rectangle it changed.
    const QRect changed = binimus::canvas::floodFillBorder(filled, {5, 5}, binimus::colours::Black,
                                                           binimus::fromQRgb(blue));
    QRect inside;
    int reached = 0, leaked = 0;
    for (int y = 0; y < 39; ++y)
        for (int x = 0; x < 39; ++x) {
            if (arrow.pixel(x, y) == red)
                inside |= QRect(x, y, 1, 1);
            reached += filled.pixel(x, y) == blue;
            // leaked counts every pixel that differs from the expected result: red must have
            // become blue and any other pixel must be unchanged.
            leaked += filled.pixel(x, y) != (arrow.pixel(x, y) == red ? blue : arrow.pixel(x, y));
        }
    EXPECT_EQ(reached, 464);
    EXPECT_EQ(leaked, 0);
    // The changed rectangle must equal the bounding box of the red pixels.
    EXPECT_EQ(changed, inside);
}

} // namespace
