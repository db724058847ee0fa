#include "open_book.h"
#include "picture_file.h"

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

// A save onto a full disk fails: the earlier coloured page stays as it was,
// and the book turns its page and goes on; once there is room again the next
// save keeps the change.
TEST(FullDisk, AFailedSaveKeepsTheEarlierPageAndTheBookGoesOn) {
    KeptPageBook fixture;
    OpenBook open(fixture.book);
    Form1& f = open.form;
    ASSERT_EQ(f.Picture1.Point(5, 5), packColour(255, 255, 0));
    paint(f);
    {
        FileSizeLimit full(1000);
        ASSERT_TRUE(full.ok());
        f.command4_Click();
    }
    fixture.expectEarlierPage("turning the page");
    EXPECT_EQ(f.PageNumber, 2);
    EXPECT_EQ(f.CanvasPage, (Form1::PageRef{0, 2}));

    f.command3_click();
    EXPECT_EQ(f.Picture1.Point(3, 4), packColour(255, 255, 0)) << "the change was not saved";
    paint(f);
    {
        FileSizeLimit full(1000);
        f.Command2_Click();
    }
    fixture.expectEarlierPage("leaving the book");
    EXPECT_EQ(open.ends, 1);
    EXPECT_TRUE(open.messages.isEmpty());

    // Room again: the same page saves.
    OpenBook again(fixture.book);
    paint(again.form);
    again.form.command4_Click();
    EXPECT_EQ(test::pixelAt(loadPicture(fixture.page()), 3, 4), 0xFF0000u);
}

} // namespace
} // namespace binimus
