#include "add_drawing.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <allheaders.h>
#include <cstdio>

namespace {

// The command speaks for itself; Qt's note about the runtime folder of a
// desktop session means nothing to a parent running it from a terminal.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg ||
        message.startsWith(QLatin1String("QStandardPaths:")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

// binimus-add-drawing: adds a parent's pictures to the book as pages.
int main(int argc, char** argv) {
    qInstallMessageHandler(quietMessages);
    // Pictures are drawn off screen: the command needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    setMsgSeverity(L_SEVERITY_NONE);
    QGuiApplication application(argc, argv);

    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        std::printf("%s\n", qPrintable(binimus::add_drawing::Usage));
        return 0;
    }
    binimus::add_drawing::Request request;
    if (const auto error = binimus::add_drawing::parseArguments(
            arguments, QCoreApplication::applicationDirPath(), &request)) {
        std::fprintf(stderr, "binimus-add-drawing: %s\n%s\n", qPrintable(*error),
                     qPrintable(binimus::add_drawing::Usage));
        return 2;
    }
    const binimus::add_drawing::Outcome outcome = binimus::add_drawing::addDrawing(request);
    for (const QString& line : outcome.lines)
        std::fprintf(outcome.added ? stdout : stderr, "%s\n", qPrintable(line));
    return outcome.added ? 0 : 1;
}
