/*
 * Runs the tests in an offscreen Qt session, or runs importChildMain when the first argument is
 * the import child flag.
 */
#include "pix.h"
#include "test_book.h"

#include <QGuiApplication>
#include <cstring>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    binimus::pages::silenceLeptonica();
    // This check comes before InitGoogleTest, so the child's arguments never reach Google Test.
    if (argc > 1 && std::strcmp(argv[1], binimus::add_drawing::test_book::ImportChildFlag) == 0) {
        QGuiApplication application(argc, argv);
        return binimus::add_drawing::test_book::importChildMain(argc, argv);
    }
    ::testing::InitGoogleTest(&argc, argv);
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
