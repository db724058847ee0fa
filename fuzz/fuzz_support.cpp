#include "fuzz_support.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace binimus::fuzz {

const QString& scratchFolder() {
    static const QTemporaryDir folder;
    static const QString path = folder.path();
    if (!folder.isValid())
        fail("no scratch folder");
    return path;
}

QString writeScratchFile(const QString& name, const std::uint8_t* data, std::size_t size) {
    const QString path = scratchFolder() + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) !=
            static_cast<qint64>(size))
        fail("cannot write the scratch file");
    return path;
}

void startGuiApplication() {
    if (QGuiApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "binimus-fuzz";
    static char* argv[] = {name, nullptr};
    // Kept for the whole process, as a program's own application object is.
    static const std::unique_ptr<QGuiApplication> application =
        std::make_unique<QGuiApplication>(argc, argv);
}

namespace {

// Qt's warnings about broken files would fill the fuzzer's log and slow every
// run; only critical and fatal messages are kept.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
    if (type == QtFatalMsg)
        std::abort();
}

} // namespace

void fail(const char* what) {
    std::fprintf(stderr, "fuzz target check failed: %s\n", what);
    std::abort();
}

} // namespace binimus::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qInstallMessageHandler(binimus::fuzz::quietMessages);
    return 0;
}
