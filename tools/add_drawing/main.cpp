#include "add_drawing.h"
#include "file_system.h"
#include "pix.h"
#include "platform_error.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QTranslator>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

// The command speaks for itself; Qt's note about the runtime folder of a
// desktop session means nothing to a parent running it from a terminal.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg ||
        message.startsWith(QLatin1String("QStandardPaths:")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

// The command speaks the system's language (LANG, LC_ALL), English when it
// has no translation; the English file gives the plural forms.
void loadTranslations(QGuiApplication& application) {
    auto* own = new QTranslator(&application);
    if (own->load(QLocale(), QStringLiteral("binimus-parents"), QStringLiteral("_"),
                  QStringLiteral(":/i18n")) ||
        own->load(QStringLiteral(":/i18n/binimus-parents_en")))
        QGuiApplication::installTranslator(own);
}

// A picture that takes longer than this to read, draw or clean (a hostile
// PDF page) ends the import; what it left in the book's staging folder is
// cleaned by the next import.
constexpr unsigned StepTimeLimitSeconds = 120;

void stopOnTimeLimit(int) {
    static const char message[] =
        "binimus-add-drawing: Refused: a picture took longer than 2 minutes to read or draw.\n"
        "Nothing was added; the book is as it was.\n";
    // Only async-signal-safe calls here.
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, message, sizeof message - 1);
    _exit(1);
}

// --preview: the pages as they would go in, beside their sources, written
// as a picture; the book is not touched.
int writePreview(const binimus::add_drawing::Request& request) {
    using namespace binimus::add_drawing;
    const Preview preview = previewDrawing(request);
    alarm(0);
    const QImage sheet = previewSheet(preview);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        sheet.save(&buffer, "PNG");
    }
    try {
        binimus::writeFileAtomically(QFile::decodeName(request.preview), png);
    } catch (const binimus::PlatformError& error) {
        std::fprintf(stderr, "binimus-add-drawing: cannot write %s: %s\n",
                     request.preview.constData(), error.what());
        return 1;
    }
    std::printf("%s\n", qPrintable(binimus::pages::tableHeader()));
    for (int i = 0; i < preview.pages.size(); ++i) {
        const ImportPage& page = preview.pages[i];
        if (const QString row = previewRow(preview, i); !row.isEmpty())
            std::printf("%s\n", qPrintable(row));
        if (page.refusal)
            std::printf("%s\n", qPrintable(refusalLine(
                                    {page.refusal->reason, page.refusal->details, page.from})));
        for (const Message& note : page.notes)
            std::printf("%s\n", qPrintable(noteLine({note.reason, note.details, page.from})));
    }
    for (const Message& note : preview.notes)
        std::printf("%s\n", qPrintable(noteLine(note)));
    for (const Message& refusal : preview.refusals)
        std::printf("%s\n", qPrintable(refusalLine(refusal)));
    std::printf("Preview written to %s; nothing was added.\n", request.preview.constData());
    return preview.acceptable() ? 0 : 1;
}

} // namespace

// binimus-add-drawing: adds a parent's pictures to the book as pages.
int main(int argc, char** argv) {
    qInstallMessageHandler(quietMessages);
    // Pictures are drawn off screen: the command needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    binimus::pages::silenceLeptonica();
    QGuiApplication application(argc, argv);
    loadTranslations(application);

    // The arguments as bytes: a path or name need not be valid UTF-8. Qt
    // has taken its own options out of argv.
    QList<QByteArray> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));
    if (arguments.contains("--help") || arguments.contains("-h")) {
        std::printf("%s\n", qPrintable(binimus::add_drawing::Usage));
        return 0;
    }
    // The default book is the program's own folder, spelt as the system spells it.
    QByteArray programFolder = binimus::programFolderBytes();
    if (programFolder.isEmpty())
        programFolder = QFile::encodeName(QCoreApplication::applicationDirPath());
    binimus::add_drawing::Request request;
    if (const auto error =
            binimus::add_drawing::parseArguments(arguments, programFolder, &request)) {
        std::fprintf(stderr, "binimus-add-drawing: %s\n%s\n", qPrintable(*error),
                     qPrintable(binimus::add_drawing::Usage));
        return 2;
    }
    std::signal(SIGALRM, stopOnTimeLimit);
    request.onStep = [](const char*) { alarm(StepTimeLimitSeconds); };
    if (!request.preview.isEmpty())
        return writePreview(request);
    const binimus::add_drawing::Outcome outcome = binimus::add_drawing::addDrawing(request);
    alarm(0);
    for (const QString& line : outcome.lines)
        std::fprintf(outcome.added ? stdout : stderr, "%s\n", qPrintable(line));
    if (!outcome.added)
        std::fprintf(stderr, "%s\n", qPrintable(binimus::add_drawing::nothingAdded()));
    return outcome.added ? 0 : 1;
}
