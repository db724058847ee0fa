// The animation player on a GIF of any bytes (the tools' and the title
// letters' animations are read by it, not by loadPicture): opening the file
// reads its size, counts its frames and decodes the first, all within the
// player's memory limit.
#include "animation_control.h"
#include "fuzz_support.h"
#include "widget_access.h"

#include <QApplication>
#include <QWidget>
#include <memory>

using namespace binimus;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int argc = 1;
    static char name[] = "binimus-fuzz";
    static char* argv[] = {name, nullptr};
    static const std::unique_ptr<QApplication> application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QApplication>(argc, argv);
    }();
    const QString path = fuzz::writeScratchFile(QStringLiteral("pato.gif"), data, size);
    QWidget window;
    AnimationControl animation{containerOn(&window)};
    animation.setFile(path);
    if (animation.decodedBytes() > AnimationControl::MaxDecodedBytes)
        fuzz::fail("the player holds more than its limit");
    // Hidden and shown again, it opens the file a second time from its start.
    animation.setVisible(false);
    animation.setVisible(true);
    if (animation.decodedBytes() > AnimationControl::MaxDecodedBytes)
        fuzz::fail("the player holds more than its limit after a restart");
    return 0;
}
