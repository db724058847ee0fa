#include "program_end.h"
#include "window/open_book.h"

#include <QCoreApplication>
#include <QImage>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>

// Its own test program: the signal handling it installs stays for the rest
// of the process.
namespace binimus {
namespace {

TEST(TerminationSignal, EndsTheEventLoopNormallyAndKeepsTheChangedPage) {
    test::FixtureBook book;
    book.makeStandard();
    test::OpenBook open(book);
    Form1& f = open.form;
    f.Show();
    f.PageModified = true;
    f.Picture1.setAutoRedraw(true);
    f.Picture1.PSet(3, 4, colours::Red);

    quitOnTerminationSignals();
    ASSERT_EQ(std::raise(SIGTERM), 0); // the process lives on: the signal only asks for a quit
    // Fails the test instead of hanging when the quit never comes.
    QTimer::singleShot(20000, qApp, [] { QCoreApplication::exit(99); });
    EXPECT_EQ(QCoreApplication::exec(), 0);

    EXPECT_EQ(open.ends, 1);
    const QImage saved(book.file(QStringLiteral("dibujos/casa/1.bmp")));
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(fromQRgb(saved.pixel(3, 4)), colours::Red);
}

} // namespace
} // namespace binimus
