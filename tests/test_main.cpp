#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

#ifdef BINIMUS_TEST_DISPLAY_SCALE
#include "display_scale.h"
#endif

int main(int argc, char** argv) {
#ifdef BINIMUS_TEST_SCREEN
    // Tests never need a display: without a platform chosen by the caller they
    // run offscreen on the screen this test program was built for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + BINIMUS_TEST_SCREEN);
#endif
#ifdef BINIMUS_TEST_DISPLAY_SCALE
    // The book's own start: the display scale is handed to Qt first.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    binimus::prepareDisplayScale();
#endif
    // The machine's own book settings never reach a test's book.
    qputenv("XDG_CONFIG_DIRS", "/nonexistent");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
