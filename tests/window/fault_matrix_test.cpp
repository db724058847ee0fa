#include "double_click.h"
#include "open_book.h"
#include "widget_access.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

namespace binimus {
namespace {

using test::FixtureBook;
using test::OpenBook;

// Every content file and folder the book reads, in a complete little book:
// the standard fixture with a small drawing (for the small palette), a
// coloured page, a second tool animation, the cues and the erase switch set
// to keep coloured pages.
void makeFullBook(const FixtureBook& book) {
    book.makeStandard();
    book.addDrawing(QStringLiteral("barcopeque"), 2, QSize(60, 50));
    book.writeText(QStringLiteral("borra.txt"), "NO\n");
    book.writeBmp(QStringLiteral("dibujos/casa/1.bmp"), QSize(100, 80), Qt::yellow);
    QFile::copy(book.file(QStringLiteral("gifs/pato.gif")),
                book.file(QStringLiteral("gifs/lapiz.gif")));
    for (int cue = 1; cue <= 5; ++cue)
        book.writeText(QStringLiteral("sonidos/sonido%1.wav").arg(cue), test::silentWav());
}

QByteArray randomBytes(int size, quint32 seed) {
    QByteArray bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
    return bytes;
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

enum class Fault { Missing, Empty, Truncated, RandomBytes, FolderInPlace, HugeHeader, Unreadable };

const char* faultName(Fault fault) {
    switch (fault) {
    case Fault::Missing:
        return "missing";
    case Fault::Empty:
        return "empty";
    case Fault::Truncated:
        return "truncated";
    case Fault::RandomBytes:
        return "random bytes";
    case Fault::FolderInPlace:
        return "folder in its place";
    case Fault::HugeHeader:
        return "header claims 30000 x 30000";
    case Fault::Unreadable:
        return "no read permission";
    }
    return "?";
}

// Spoils one file or folder of the book. Folders take the faults that make
// sense for a folder: gone, emptied, a file of random bytes in its place,
// unreadable. Returns false when the fault does not apply to the target.
bool spoil(const FixtureBook& book, const QString& relative, Fault fault) {
    const QString path = book.file(relative);
    const QFileInfo info(path);
    const bool folder = info.isDir();
    const QByteArray original = folder ? QByteArray() : contentOf(path);
    const auto removeTarget = [&] {
        if (folder)
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    };
    switch (fault) {
    case Fault::Missing:
        removeTarget();
        return true;
    case Fault::Empty:
        removeTarget();
        if (folder)
            book.makeFolder(relative);
        else
            book.writeText(relative, {});
        return true;
    case Fault::Truncated:
        if (folder)
            return false;
        book.writeText(relative, original.left(original.size() / 2));
        return true;
    case Fault::RandomBytes:
        removeTarget();
        book.writeText(relative, randomBytes(4000, static_cast<quint32>(qHash(relative))));
        return true;
    case Fault::FolderInPlace:
        if (folder)
            return false;
        removeTarget();
        book.makeFolder(relative);
        book.writeText(relative + QStringLiteral("/x.gif"), "junk");
        return true;
    case Fault::HugeHeader:
        if (folder)
            return false;
        book.writeText(relative, relative.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive)
                                     ? test::rle8Bmp(30000, 30000, QByteArray("\0\x01", 2))
                                     : test::manyFramesGif(30000, 3));
        return true;
    case Fault::Unreadable:
        QFile::setPermissions(path, folder ? QFileDevice::WriteOwner : QFileDevice::Permissions{});
        return true;
    }
    return false;
}

// Whether an unreadable file really is unreadable here (running as root,
// permissions do not bite).
bool permissionsBite(const FixtureBook& book, const QString& relative) {
    return ::access(QFile::encodeName(book.file(relative)).constData(), R_OK) != 0;
}

// One round over every control: presses of each button on each of them,
// every tool on the canvas, textures, page turns, undo and the brush, and
// the leave button last.
void clickEverything(OpenBook& open) {
    Form1& f = open.form;
    f.Show();
    widgetOf(f.window())->grab();
    const auto press = [](const Control& control, Qt::MouseButton button) {
        QWidget* w = widgetOf(control);
        QTest::mouseClick(w, button, {}, QPoint(w->width() / 2, w->height() / 2));
    };
    const std::vector<Control*> controls = test::everyControl(f);
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        for (const Control* control : controls)
            press(*control, button);
    test::doubleClick(widgetOf(f.Picture6), QPoint(3, 3));

    const float points[][2] = {{0, 0}, {5, 5}, {50, 40}, {-7, -3}, {99, 79}, {1e6f, 1e6f}};
    for (int tool = 0; tool < 6; ++tool) {
        f.Image2_Click(tool);
        for (const auto& p : points) {
            f.Picture1_Mousedown(1, 0, p[0], p[1]);
            f.Picture1_MouseMove(1, 0, p[1], p[0]);
            f.Picture1_MouseUp(1, 0, p[1], p[0]);
        }
    }
    f.Picture7_MouseDown({1, 0, 10, 10});
    for (const auto& p : points)
        f.Picture1_Mousedown(2, 0, p[0], p[1]);
    for (int i = 0; i < 3; ++i) {
        f.command4_Click();
        f.command3_click();
        f.Command5_Click();
        f.Command1_Click();
    }
    for (int i = 0; i < 6; ++i)
        f.Command6_Click();
    for (int i = 0; i < 22; ++i)
        f.Picture4_Click();
    press(f.Command2, Qt::LeftButton);
}

// The book opens, takes a round of clicks on everything and ends, whatever
// file or folder of its content is missing, empty, cut short, random,
// replaced by a folder, huge or unreadable. The only message it may show is
// the one about the background picture, once.
TEST(FaultMatrix, EveryContentFaultLeavesAWorkingBook) {
    const QStringList targets = {
        QStringLiteral("logos"),
        QStringLiteral("logos/casa.gif"),
        QStringLiteral("dibujos"),
        QStringLiteral("dibujos/casa"),
        QStringLiteral("dibujos/casa/1.gif"),
        QStringLiteral("dibujos/casa/2.gif"),
        QStringLiteral("dibujos/casa/1.bmp"),
        QStringLiteral("texturas"),
        QStringLiteral("texturas/a.gif"),
        QStringLiteral("paletas"),
        QStringLiteral("paletas/paletagrande.bmp"),
        QStringLiteral("paletas/paletapeque.bmp"),
        QStringLiteral("gifs"),
        QStringLiteral("gifs/pato.gif"),
        QStringLiteral("gifs/lapiz.gif"),
        QStringLiteral("sonidos"),
        QStringLiteral("sonidos/sonido1.wav"),
        QStringLiteral("fondo.gif"),
        QStringLiteral("borra.txt"),
    };
    const Fault faults[] = {Fault::Missing,     Fault::Empty,         Fault::Truncated,
                            Fault::RandomBytes, Fault::FolderInPlace, Fault::HugeHeader,
                            Fault::Unreadable};
    int cases = 0;
    int permissionsIgnored = 0;
    for (const QString& target : targets) {
        for (Fault fault : faults) {
            FixtureBook book;
            makeFullBook(book);
            if (!spoil(book, target, fault))
                continue;
            ++cases;
            const bool harmless = fault == Fault::Unreadable && !permissionsBite(book, target);
            permissionsIgnored += harmless;
            const std::string what = target.toStdString() + ": " + faultName(fault);
            OpenBook open(book);
            clickEverything(open);
            const Form1& f = open.form;
            EXPECT_EQ(open.ends, 1) << what;
            EXPECT_GE(f.UndoSlot, 0) << what;
            EXPECT_LE(f.UndoSlot, 3) << what;
            ASSERT_LE(open.messages.size(), 1) << what;
            // Without its background picture the window says so, once.
            if (target == QStringLiteral("fondo.gif") && !harmless) {
                EXPECT_EQ(open.messages.size(), 1) << what;
            }
            if (!open.messages.isEmpty()) {
                EXPECT_TRUE(target == QStringLiteral("fondo.gif")) << what;
                EXPECT_TRUE(open.messages[0].startsWith(QStringLiteral("No encuentro la imagen")))
                    << what;
            }
            // Restored so that the temporary folder can be removed.
            QFile::setPermissions(book.file(target), QFileDevice::ReadOwner |
                                                         QFileDevice::WriteOwner |
                                                         QFileDevice::ExeOwner);
        }
    }
    EXPECT_EQ(cases, 19 * 7 - 7 * 3); // seven folders take four faults each
    RecordProperty("cases", cases);
    std::printf("fault matrix: %d cases, %d unreadable cases readable all the same "
                "(permissions do not bite for this user)\n",
                cases, permissionsIgnored);
}

} // namespace
} // namespace binimus
