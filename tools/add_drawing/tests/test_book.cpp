/*
 * Builds the fixtures the importer's tests share: a small book on disk, a snapshot of a folder's
 * contents to compare before and after an import, and a way to run an import in a new process of
 * this same test program. runImport re-executes /proc/self/exe with ImportChildFlag and collects
 * what the child prints through a pipe, along with its exit status. In the child, importChildMain
 * parses the command's arguments, then reads environment variables. These can put the book on a
 * full tmpfs disk, warm the import up and then cap the address space, or end the process at a
 * chosen step.
 */
#include "test_book.h"

#include "book_files.h"
#include "gif_writer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace binimus::add_drawing::test_book {

// Folders and files that cannot be opened both map to "folder", and a symbolic link maps to its
// target instead of being followed. Keys keep the leading slash, so folder + "/book/x.gif" is
// stored as "/book/x.gif" and two snapshots of different roots compare directly.
std::map<QString, QByteArray> snapshot(const QString& folder) {
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        QByteArray hash = "folder";
        if (it.fileInfo().isSymLink())
            hash = "link to " + QFile::encodeName(it.fileInfo().symLinkTarget());
        else if (file.open(QIODevice::ReadOnly))
            hash = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
        files[path.mid(folder.size())] = hash;
    }
    return files;
}

void BookTest::SetUp() {
    ASSERT_TRUE(dir.isValid());
    makeBook(dir.path() + QStringLiteral("/book"));
}

void BookTest::makeBook(const QString& at) {
    book = at;
    makeBookAt(at);
}

// casa gets two monochrome GIF pages and a logo, while zorro gets only a logo and an empty folder.
// An ASSERT here returns from this function alone and marks the test failed.
void makeBookAt(const QString& book) {
    ASSERT_TRUE(QDir().mkpath(book + book::layout::LogosFolder));
    ASSERT_TRUE(QDir().mkpath(book + book::layout::DrawingsFolder + "/casa"));
    QImage page = paper(QSize(300, 200), Qt::white);
    QPainter painter(&page);
    drawShapes(painter, page.size(), 2);
    painter.end();
    for (int n = 1; n <= 2; ++n)
        ASSERT_TRUE(gif::writeGif(book + "/dibujos/casa/" + book::uncolouredPageName(n),
                                  page.convertToFormat(QImage::Format_Mono)));
    ASSERT_TRUE(gif::writeGif(book + book::layout::LogosFolder + "/casa.gif", thumbnailLogo(page)));
    ASSERT_TRUE(
        gif::writeGif(book + book::layout::LogosFolder + "/zorro.gif", thumbnailLogo(page)));
    ASSERT_TRUE(QDir().mkpath(book + book::layout::DrawingsFolder + "/zorro"));
}

ChildRun runImport(const QList<QByteArray>& arguments,
                   const QList<std::pair<const char*, QByteArray>>& environment,
                   int timeoutSeconds) {
    int output[2];
    // O_CLOEXEC keeps both pipe ends out of the exec'd program; dup2 below gives the child fresh
    // copies on stdout and stderr, which do not carry the flag.
    if (pipe2(output, O_CLOEXEC) != 0)
        return {-1, {}};
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        // Only async-signal-safe calls until exec: the parent has threads.
        dup2(output[1], STDOUT_FILENO);
        dup2(output[1], STDERR_FILENO);
        // Rerunning /proc/self/exe starts this same test binary. With ImportChildFlag as the first
        // argument, main routes it to importChildMain, which skips these two entries.
        std::vector<char*> argv{const_cast<char*>("/proc/self/exe"),
                                const_cast<char*>(ImportChildFlag)};
        for (const QByteArray& argument : arguments)
            argv.push_back(const_cast<char*>(argument.constData()));
        argv.push_back(nullptr);
        for (const auto& [name, value] : environment)
            setenv(name, value.constData(), 1);
        execv(argv[0], argv.data());
        // Reached only if execv failed; 127 is then the status the parent reports.
        _exit(127);
    }
    ::close(output[1]);
    if (child < 0) {
        ::close(output[0]);
        return {-1, {}};
    }
    // Non-blocking reads return at once on an empty pipe, so the loop can check waitpid and the
    // deadline every 20 ms. Draining each round also keeps the child from stalling on a full pipe.
    fcntl(output[0], F_SETFL, O_NONBLOCK);
    QByteArray text;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    int status = 0;
    int ended = 0;
    while ((ended = waitpid(child, &status, WNOHANG)) == 0) {
        char chunk[4096];
        ssize_t got = 0;
        while ((got = ::read(output[0], chunk, sizeof chunk)) > 0)
            text.append(chunk, got);
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            ::close(output[0]);
            return {-1, QString::fromLocal8Bit(text) + "\n(still running: killed)"};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // One last drain after the child has ended picks up what it wrote after the previous read.
    char chunk[4096];
    ssize_t got = 0;
    while ((got = ::read(output[0], chunk, sizeof chunk)) > 0)
        text.append(chunk, got);
    ::close(output[0]);
    // A child ended by signal 11 reports 128 + 11 = 139, so it can be told apart from a normal
    // exit code.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
            QString::fromLocal8Bit(text)};
}

namespace {

// The address space of this process, in bytes.
rlim_t addressSpace() {
    QFile status(QStringLiteral("/proc/self/status"));
    // Returns 0 when the status file is unreadable, which leaves the cap at just the requested
    // megabytes.
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmSize:"))
            return rlim_t(line.mid(7).trimmed().split(' ').first().toULongLong()) * 1024;
    return 0;
}

// A disk of 64 KiB of its own, mounted in a namespace of this process only,
// holding a fresh book and nothing else free. False when the system allows
// no such namespace.
bool bookOnAFullDisk(const QByteArray& disk, Request* request) {
    // A mount namespace alone needs privilege, so the second attempt also makes a new user
    // namespace, which an unprivileged process may be allowed to create.
    if (unshare(CLONE_NEWNS) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    // Making every mount private first keeps the tmpfs mount inside this process's namespace.
    if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", disk.constData(), "tmpfs", 0, "size=64k") != 0)
        return false;
    makeBookAt(QFile::decodeName(disk + "/book"));
    request->book = disk + "/book";
    // Writing blocks until a write fails fills the disk after the book is made, so the import
    // itself meets a full disk.
    const int fd = ::open((disk + "/filler").constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    char block[4096] = {};
    while (::write(fd, block, sizeof block) > 0) {
    }
    ::close(fd);
    return true;
}

} // namespace

int importChildMain(int argc, char** argv) {
    QList<QByteArray> arguments;
    // Index 0 is the program path and index 1 is ImportChildFlag, so the command's own arguments
    // start at 2.
    for (int i = 2; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));
    Request request;
    if (const auto error = parseArguments(arguments, QByteArray(), &request)) {
        std::printf("%s\n", qPrintable(*error));
        return 2;
    }
    const QByteArray disk = qgetenv(SmallDiskVariable);
    // NoSmallDisk lets the parent tell "no mount allowed" apart from an import that failed.
    if (!disk.isEmpty() && !bookOnAFullDisk(disk, &request))
        return NoSmallDisk;
    const QByteArray warmUp = qgetenv(WarmUpVariable);
    if (!warmUp.isEmpty()) {
        // Every library the import uses is loaded and warm before the cap.
        Request warm = request;
        warm.name = "calentar";
        warm.append = false;
        warm.pictures = {warmUp};
        if (!addDrawing(warm).added)
            return 3;
        // The cap is measured after the warm-up import, so libraries already loaded count toward
        // the baseline. For example, VmSize 400000 kB with a cap of 64 gives 409600000 + 67108864
        // bytes.
        const rlimit cap{addressSpace() + qgetenv(CapVariable).toULongLong() * 1024 * 1024,
                         RLIM_INFINITY};
        setrlimit(RLIMIT_AS, &cap);
    }
    const int stopAt = qEnvironmentVariableIntValue(StopVariable);
    int steps = 0;
    // _exit skips flushing and destructors, so the child stops at step stopAt much as a killed
    // process would, with exit status Killed.
    if (stopAt > 0)
        request.onStep = [&](const char*) {
            if (++steps == stopAt)
                _exit(Killed);
        };
    const Outcome outcome = addDrawing(request);
    std::printf("%s\n", qPrintable(outcome.lines.join('\n')));
    // The parent reads 0 as added and 1 as refused; 2 and 3 come from argument and warm-up
    // failures above.
    return outcome.added ? 0 : 1;
}

} // namespace binimus::add_drawing::test_book
