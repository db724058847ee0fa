/*
 * Starts the parents' tool. It first looks in the raw arguments for a windowless command, then
 * sets up Qt and the translations and parses the options. It either runs one command and exits
 * with its code or opens the main window. The book comes from --book or from chooseBook's default,
 * and only the default is prepared by running the launcher beside the program. Album or print,
 * then set, then get are tried in that order, so the first one given wins and the later ones are
 * ignored.
 */
#include "add_drawings_page.h"
#include "album.h"
#include "album_file.h"
#include "album_printing.h"
#include "book_location.h"
#include "coloured_pages.h"
#include "file_system.h"
#include "main_window.h"
#include "pix.h"
#include "platform_error.h"
#include "settings_command.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QTranslator>
#include <cstdio>
#include <unistd.h>

namespace {

using namespace binimus::parents;

// Qt's note about the runtime folder of a desktop session means nothing to
// a parent who runs the album from a terminal.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // Debug and info lines and every QStandardPaths line are dropped; the rest go to standard
    // error, one per line.
    if (type == QtDebugMsg || type == QtInfoMsg ||
        message.startsWith(QLatin1String("QStandardPaths:")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

void loadTranslations(QApplication& application) {
    const QLocale locale;
    // Parented to the application so it lives as long as it stays installed.
    auto* own = new QTranslator(&application);
    // English, the sources' language, is the fallback; its file gives the
    // plural forms.
    if (own->load(locale, QStringLiteral("binimus-parents"), QStringLiteral("_"),
                  QStringLiteral(":/i18n")) ||
        own->load(QStringLiteral(":/i18n/binimus-parents_en")))
        QApplication::installTranslator(own);
    // Qt's own dialogs (print, files), where the system has their translation.
    auto* qt = new QTranslator(&application);
    // Without a system translation for the locale, Qt's dialogs keep their built-in English.
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qt);
}

// An installed Binimus makes the user's copy of its book at its first start;
// the launcher beside this program makes it now when there is none yet.
void prepareUserBook(const QString& book) {
    const QString launcher = binimus::programFolderPath() + QStringLiteral("/binimus");
    // Acts only for the default user folder, only while that folder does not exist yet, and only
    // when the launcher can be run.
    if (book != userBookFolder() || QFileInfo::exists(book) || !QFileInfo(launcher).isExecutable())
        return;
    QProcess prepare;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The launcher gets the current environment with BINIMUS_PREPARE_ONLY=1 added.
    environment.insert(QStringLiteral("BINIMUS_PREPARE_ONLY"), QStringLiteral("1"));
    prepare.setProcessEnvironment(environment);
    prepare.start(launcher, {});
    // Blocks for at most waitForFinished's default limit; the launcher's exit status is not
    // checked, and a book that is still missing shows up later in checkBook.
    prepare.waitForFinished();
}

// The album without a window: to a PDF file ("-": standard output), or to
// a printer by its name.
int writeAlbum(const QString& book, const QString& pdfPath, const QString& printerName) {
    const BookCheck check = checkBook(book);
    // A missing or damaged book stops here with checkBook's message and exit code 1; a read-only
    // book can still give its album.
    if (check.state == BookState::Missing || check.state == BookState::Damaged) {
        std::fprintf(stderr, "%s\n", qPrintable(check.message));
        return 1;
    }
    const QList<ColouredPage> pages = readColouredPages(book);
    const QLocale locale;
    // With both --album and --print given, the file wins; the printer is used only when the album
    // path is empty.
    const bool toStandardOutput = pdfPath == QLatin1String("-");
    AlbumOutcome outcome;
    try {
        QByteArray pdf;
        // The whole PDF is built in memory before anything is written.
        outcome = makeAlbumPdf(pdf, pages, locale);
        if (toStandardOutput)
            writeAlbumTo(STDOUT_FILENO, pdf);
        else if (!pdfPath.isEmpty())
            writeAlbumFile(pdfPath, pdf, book);
        else
            printAlbumPdf(printerName, pdf, QApplication::translate("Album", "The child's album"));
    } catch (const binimus::PlatformError& error) {
        // Any PlatformError from building, writing or printing ends with exit code 1 and no page
        // count.
        std::fprintf(stderr, "%s\n", qPrintable(error.description()));
        return 1;
    }
    // Pages that cannot be read are only reported; they do not change the exit code.
    for (const QString& skipped : outcome.skipped)
        std::fprintf(
            stderr, "%s\n",
            qPrintable(
                QApplication::translate("Main", "Left out (it cannot be read): %1").arg(skipped)));
    // Standard output holds the album itself: the count goes with the notes.
    std::fprintf(toStandardOutput ? stderr : stdout, "%s\n",
                 qPrintable(QApplication::translate("Main", "%n page(s) in the album.", nullptr,
                                                    outcome.sheets)));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // The album and the settings from the command line need no display.
    bool windowless = false;
    // Options are matched by hand before QApplication exists, in both "--album x" and "--album=x"
    // forms, because the platform plugin must be chosen before the application is built.
    for (int i = 1; i < argc; ++i)
        for (const char* option : {"--album", "--print", "--set", "--get"})
            windowless = windowless || qstrcmp(argv[i], option) == 0 ||
                         QByteArray(argv[i]).startsWith(QByteArray(option) + '=');
    if (windowless)
        qInstallMessageHandler(quietMessages);
    // The offscreen platform is chosen only when no display is named and the user has set no
    // platform.
    if (windowless && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    binimus::pages::silenceLeptonica();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("binimus-parents"));
    QApplication::setDesktopFileName(QStringLiteral("org.binimus.Binimus.Parents"));
    // Translations load before the display name and the option texts are translated; loaded later,
    // those texts would stay in English.
    loadTranslations(application);
    QApplication::setApplicationDisplayName(
        QApplication::translate("binimus::parents::MainWindow", "Binimus for parents"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QApplication::translate("Main", "Add drawings to Binimus, keep or clear the child's pages, "
                                        "print the album, set how the book behaves."));
    parser.addHelpOption();
    const QCommandLineOption bookOption(QStringLiteral("book"),
                                        QApplication::translate("Main", "The book's folder."),
                                        QStringLiteral("FOLDER"));
    const QCommandLineOption albumOption(
        QStringLiteral("album"),
        QApplication::translate(
            "Main", "Save every coloured page as a PDF album, no window (\"-\": to standard "
                    "output). Only a new file or a plain file is written, never inside the book."),
        QStringLiteral("OUT.pdf"));
    const QCommandLineOption printOption(
        QStringLiteral("print"),
        QApplication::translate("Main", "Print every coloured page on this printer, no window."),
        QStringLiteral("PRINTER"));
    const QCommandLineOption showOption(
        QStringLiteral("show"),
        QApplication::translate("Main",
                                "Open the window at a part: add, book, pages, album or settings."),
        QStringLiteral("PART"));
    const QCommandLineOption setOption(
        QStringLiteral("set"),
        QApplication::translate("Main", "Set the book's settings, no window: KEY=VALUE, more "
                                        "than one may follow (sound=off size=1.5 drawing=click "
                                        "stay=on)."),
        QStringLiteral("KEY=VALUE"));
    const QCommandLineOption getOption(
        QStringLiteral("get"),
        QApplication::translate("Main", "Print the book's settings in force, no window; only "
                                        "those of the KEYs that follow, if any."));
    parser.addOptions({bookOption, albumOption, printOption, showOption, setOption, getOption});
    parser.addPositionalArgument(
        QStringLiteral("PICTURE"),
        QApplication::translate("Main", "Pictures or PDF files to add as a drawing."),
        QStringLiteral("[PICTURE...]"));
    // On --help or a parsing error, process prints its text and ends the program.
    parser.process(application);

    const QString book = chooseBook(parser.value(bookOption), binimus::programFolderPath());
    // A folder given with --book is used as it is, never prepared.
    if (!parser.isSet(bookOption))
        prepareUserBook(book);
    if (parser.isSet(albumOption) || parser.isSet(printOption))
        return writeAlbum(book, parser.value(albumOption), parser.value(printOption));
    // The values after the first one arrive as positional arguments, so they are appended: "--set
    // sound=off size=1.5" gives both assignments.
    if (parser.isSet(setOption))
        return setSettingsCommand(book, parser.values(setOption) + parser.positionalArguments());
    if (parser.isSet(getOption))
        return getSettingsCommand(book, parser.positionalArguments());

    MainWindow window(book);
    const QStringList parts{QStringLiteral("add"), QStringLiteral("book"), QStringLiteral("pages"),
                            QStringLiteral("album"), QStringLiteral("settings")};
    // A missing or unknown --show part gives indexOf -1, which is clamped to 0, the add tab.
    window.showPart(std::max(0, static_cast<int>(parts.indexOf(parser.value(showOption)))));
    // Files given to the program (a file manager's "Open with") are the
    // pictures of a new drawing.
    QStringList pictures;
    // Relative names are resolved against the folder the program was started in.
    for (const QString& picture : parser.positionalArguments())
        pictures.append(QFileInfo(picture).absoluteFilePath());
    window.addDrawingsPage()->addFiles(pictures);
    window.show();
    // The event loop runs until the window closes; its result is the exit code.
    return QApplication::exec();
}
