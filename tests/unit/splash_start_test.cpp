#include "component_setup.h"
#include "fake_system.h"
#include "fixture_book.h"
#include "splash_placement.h"

#include <gtest/gtest.h>

namespace binimus {
namespace {

// ---- centring ------------------------------------------------------------

struct CentringCase {
    const char* screen;
    double screenWidth, screenHeight; // twips
    SplashPlace expected;
};

TEST(SplashPlacement, CentresRoundingDownAndLifts225Twips) {
    constexpr double W = 9720, H = 8430; // the splash window without a frame
    const CentringCase cases[] = {
        {"800x600", 12000, 9000, {1140, 60}},
        {"1920x1080", 28800, 16200, {9540, 3660}},
        {"1024x768", 15360, 11520, {2820, 1320}},
        // Halves round down: 2295 / 2 and 2025 / 2 lose their half.
        {"801x563", 12015, 8445, {1147, -218}},
        // Smaller than the window: negative, halves rounded down, not toward 0.
        {"640x480", 9600, 7200, {-60, -840}},
        {"647x561", 9705, 8415, {-8, -233}},
    };
    for (const CentringCase& c : cases)
        EXPECT_EQ(centredSplashPlace(c.screenWidth, c.screenHeight, W, H), c.expected) << c.screen;
}

TEST(SplashPlacement, UsesTheOuterSizeItIsGiven) {
    // A frame of 4 pixels a side and a 20-pixel title bar on 800 x 600.
    EXPECT_EQ(centredSplashPlace(12000, 9000, 9720 + 120, 8430 + 420), (SplashPlace{1080, -150}));
}

// ---- component set-up -------------------------------------------------------

using test::FakeSystem;

const QString Program = QStringLiteral("/opt/binimus");
const QString Source = QStringLiteral("/opt/binimus/MARCHOSO.OCX");
const QString Target = QStringLiteral("C:/WINDOWS/SYSTEM/MARCHOSO.OCX");

TEST(ComponentSetup, WithoutTheComponentFileNothingFurtherIsLookedUp) {
    FakeSystem system;
    system.files = {Target}; // even a system folder that holds it is not asked
    QString systemFolder = QStringLiteral("unchanged");
    installAnimationComponent(Program, system, systemFolder);
    EXPECT_EQ(system.lookUps, QStringList{Source});
    EXPECT_EQ(system.folderRequests, 0);
    EXPECT_TRUE(system.copies.isEmpty());
    EXPECT_TRUE(system.commands.isEmpty());
    EXPECT_EQ(systemFolder, QStringLiteral("unchanged"));
}

TEST(ComponentSetup, AComponentAlreadyInTheSystemFolderIsLeftAlone) {
    FakeSystem system;
    system.files = {Source, Target};
    QString systemFolder;
    installAnimationComponent(Program, system, systemFolder);
    EXPECT_EQ(system.lookUps, (QStringList{Source, Target}));
    EXPECT_EQ(systemFolder, system.folder);
    EXPECT_TRUE(system.copies.isEmpty());
    EXPECT_TRUE(system.commands.isEmpty());
}

TEST(ComponentSetup, AMissingComponentIsCopiedAndRegisteredOnce) {
    for (bool copyFails : {false, true}) {
        FakeSystem system;
        system.files = {Source};
        system.copyFails = copyFails;
        QString systemFolder;
        installAnimationComponent(Program, system, systemFolder);
        EXPECT_EQ(system.copies, QStringList{Source + QStringLiteral(" -> ") + Target})
            << copyFails;
        // A failed copy is skipped; the registration is still started.
        EXPECT_EQ(system.commands, QStringList{QStringLiteral("REGSVR32.EXE MARCHOSO.OCX")})
            << copyFails;
    }
}

TEST(ComponentSetup, ThisPlatformHasNothingToInstall) {
    // Even a program folder that carries a component file: the player is
    // part of the program, so the set-up stops at its first check.
    test::FixtureBook book;
    book.writeText(QStringLiteral("MARCHOSO.OCX"), "component");
    const auto system = platformSystemServices();
    EXPECT_TRUE(system->lookUpFile(book.file(QStringLiteral("MARCHOSO.OCX"))).isEmpty());
    QString systemFolder = QStringLiteral("unchanged");
    installAnimationComponent(book.path(), *system, systemFolder);
    EXPECT_EQ(systemFolder, QStringLiteral("unchanged"));
}

} // namespace
} // namespace binimus
