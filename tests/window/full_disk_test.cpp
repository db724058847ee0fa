#include "open_book.h"
#include "picture_file.h"
#include "widget_access.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace binimus {
namespace {

using test::FixtureBook;
using test::OpenBook;

// While it lives, no file of this process may grow past `bytes`: a write
// beyond fails as on a full disk (the signal that would end the process is
// ignored, as the write's error is what the program must cope with).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ok_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool ok() const { return ok_; }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = SIG_DFL;
    bool ok_ = false;
};

struct KeptPageBook {
    KeptPageBook() {
        book.makeStandard();
        book.writeText(QStringLiteral("borra.txt"), "NO\n");
        book.writeBmp(QStringLiteral("dibujos/casa/1.bmp"), QSize(100, 80), Qt::yellow);
    }
    QString page() const { return book.file(QStringLiteral("dibujos/casa/1.bmp")); }
    // The earlier coloured page, whole: it loads and is still all yellow.
    void expectEarlierPage(const char* what) const {
        QImage kept;
        ASSERT_NO_THROW(kept = loadPicture(page())) << what;
        EXPECT_EQ(kept.size(), QSize(100, 80)) << what;
        EXPECT_EQ(test::pixelAt(kept, 3, 4), 0xFFFF00u) << what;
        // Nothing half-written stays beside it.
        EXPECT_EQ(QDir(book.file(QStringLiteral("dibujos/casa"))).entryList(QDir::Files).size(), 4)
            << what;
    }
    FixtureBook book;
};

void paint(Form1& f) {
    f.Picture1.PSet(3, 4, colours::Red);
    f.PageModified = true;
}

// A save onto a full disk fails: the earlier coloured page stays whole on
// disk and the book turns its page and goes on. The colouring is not lost:
// it is shown when the child comes back, tried again when the page is left,
// and written once there is room, at the latest when the child leaves.
TEST(FullDisk, AFailedSaveKeepsTheColouringUntilThereIsRoom) {
    KeptPageBook fixture;
    OpenBook open(fixture.book);
    Form1& f = open.form;
    ASSERT_EQ(f.Picture1.Point(5, 5), packColour(255, 255, 0));
    paint(f);
    testing::internal::CaptureStderr();
    {
        FileSizeLimit full(1000);
        ASSERT_TRUE(full.ok());
        f.command4_Click();
        fixture.expectEarlierPage("turning the page");
        EXPECT_EQ(f.PageNumber, 2);
        EXPECT_EQ(f.CanvasPage, (Form1::PageRef{0, 2}));

        f.command3_click();
        EXPECT_EQ(f.Picture1.Point(3, 4), colours::Red) << "the colouring is kept";
        EXPECT_EQ(f.Picture1.Point(5, 5), packColour(255, 255, 0));
        f.Command5_Click(); // left unchanged, the page is tried again
        fixture.expectEarlierPage("changing the drawing");
    }
    const std::string errors = testing::internal::GetCapturedStderr();
    // One line for each failed save, with the file.
    const QStringList lines = QString::fromStdString(errors).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << errors;
    for (const QString& line : lines)
        EXPECT_TRUE(line.contains(fixture.page())) << errors;

    f.Command2_Click(); // room again: leaving writes the kept page
    EXPECT_EQ(open.ends, 1);
    EXPECT_TRUE(f.UnsavedPages.empty());
    const QImage saved = loadPicture(fixture.page());
    EXPECT_EQ(test::pixelAt(saved, 3, 4), 0xFF0000u);
    EXPECT_EQ(test::pixelAt(saved, 5, 5), 0xFFFF00u);
    EXPECT_TRUE(open.messages.isEmpty());
}

// Closed by its frame (as on a logout or a termination signal), the book
// writes a page kept after a failed save too.
TEST(FullDisk, AKeptPageIsWrittenWhenTheWindowIsClosed) {
    KeptPageBook fixture;
    OpenBook open(fixture.book);
    Form1& f = open.form;
    f.Show();
    paint(f);
    testing::internal::CaptureStderr();
    {
        FileSizeLimit full(1000);
        f.command4_Click();
    }
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(f.UnsavedPages.size(), 1u);
    EXPECT_TRUE(widgetOf(f.window())->close());
    EXPECT_EQ(open.ends, 1);
    EXPECT_EQ(test::pixelAt(loadPicture(fixture.page()), 3, 4), 0xFF0000u);
}

} // namespace
} // namespace binimus
