#include "parents_fixture.h"

#include <QProcess>

// The album from the command line, as a script runs it.
namespace binimus::parents::test {
namespace {

using AlbumCommand = ParentsBook;

TEST_F(AlbumCommand, SaysWhereTheAlbumWentOrWhatIsWrong) {
    colour("casa", 1, Qt::red);
    colour("zorro", 1, Qt::blue);
    const struct {
        const char* name;
        QStringList arguments;
        int exitCode;
        const char* out; // the start of standard output
        const char* err; // in standard error
    } cases[] = {
        {"the album to standard output", {"--album", "-"}, 0, "%PDF-", "2 pages in the album"},
        {"a printer without a print service",
         {"--print", "Oficina"},
         1,
         "",
         "No print service is running"},
    };
    for (const auto& c : cases) {
        QProcess command;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A print service that is not there, wherever the test runs.
        environment.insert("CUPS_SERVER", dir.path() + "/no-cups.sock");
        environment.insert("LANG", "C");
        environment.insert("LANGUAGE", "en");
        command.setProcessEnvironment(environment);
        command.start(BINIMUS_PARENTS, QStringList{"--book", book} + c.arguments);
        ASSERT_TRUE(command.waitForFinished(60000)) << c.name;
        const QByteArray out = command.readAllStandardOutput();
        const QByteArray err = command.readAllStandardError();
        EXPECT_EQ(command.exitCode(), c.exitCode) << c.name << ": " << err.toStdString();
        EXPECT_TRUE(out.startsWith(c.out)) << c.name << ": " << out.left(80).toStdString();
        EXPECT_TRUE(err.contains(c.err)) << c.name << ": " << err.toStdString();
    }
}

} // namespace
} // namespace binimus::parents::test
