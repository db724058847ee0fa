#include "picture_file.h"
#include "platform_error.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

namespace binimus {
namespace {

// Whether the page is one of the two pictures the saving program writes,
// complete: every pixel red, or every pixel blue.
bool isACompletePicture(const QImage& page) {
    if (page.size() != QSize(200, 150))
        return false;
    const QImage rgb = page.convertToFormat(QImage::Format_RGB32);
    const QRgb first = rgb.pixel(0, 0) & 0xFFFFFF;
    if (first != 0xFF0000u && first != 0x0000FFu)
        return false;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            if ((rgb.pixel(x, y) & 0xFFFFFF) != first)
                return false;
    return true;
}

// The saving program is killed outright at random moments while it saves a
// page over and over. However it was cut short, the page is always the one
// before or the one after: complete, never a mixture or a stub.
TEST(InterruptedSave, AKilledSaveLeavesTheOldOrTheNewPage) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString page = folder.filePath(QStringLiteral("1.bmp"));
    std::mt19937 random(4242);
    const int kills = 200;
    for (int kill = 0; kill < kills; ++kill) {
        QProcess saver;
        saver.start(QStringLiteral(BINIMUS_SAVE_LOOP), {page});
        ASSERT_TRUE(saver.waitForStarted()) << kill;
        // Let it finish some saves (none on the first round, so that the
        // very first save is cut short too), then kill it in the middle of
        // whatever it is doing.
        const int savesFirst = kill == 0 ? 0 : std::uniform_int_distribution<int>(1, 4)(random);
        while (saver.bytesAvailable() < savesFirst)
            ASSERT_TRUE(saver.waitForReadyRead(10000)) << kill;
        saver.kill();
        ASSERT_TRUE(saver.waitForFinished()) << kill;
        if (!QFile::exists(page)) {
            EXPECT_EQ(savesFirst, 0) << kill << ": a finished save left no page";
            continue;
        }
        QImage loaded;
        ASSERT_NO_THROW(loaded = loadPicture(page)) << kill;
        ASSERT_TRUE(isACompletePicture(loaded)) << kill;
    }
    // Each kill may leave the half-written copy beside the page: never under
    // the page's name.
    const QStringList names = QDir(folder.path()).entryList(QDir::Files);
    EXPECT_TRUE(names.contains(QStringLiteral("1.bmp")));
    std::printf("interrupted saves: %d kills, %lld files left in the folder\n", kills,
                static_cast<long long>(names.size()));
}

} // namespace
} // namespace binimus
