#include "test_book.h"

#include "book_files.h"
#include "gif_writer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace binimus::add_drawing::test_book {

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
    book = dir.path() + QStringLiteral("/book");
    ASSERT_TRUE(QDir().mkpath(book + book::layout::LogosFolder));
    ASSERT_TRUE(QDir().mkpath(book + book::layout::DrawingsFolder + "/casa"));
    QImage page = paper(QSize(300, 200), Qt::white);
    QPainter painter(&page);
    drawShapes(painter, page.size(), 2);
    painter.end();
    for (int n = 1; n <= 2; ++n)
        ASSERT_TRUE(content::writeGif(drawingFolder("casa") + book::uncolouredPageName(n),
                                      page.convertToFormat(QImage::Format_Mono)));
    ASSERT_TRUE(
        content::writeGif(book + book::layout::LogosFolder + "/casa.gif", thumbnailLogo(page)));
    ASSERT_TRUE(
        content::writeGif(book + book::layout::LogosFolder + "/zorro.gif", thumbnailLogo(page)));
    ASSERT_TRUE(QDir().mkpath(book + book::layout::DrawingsFolder + "/zorro"));
}

int runInChild(const std::function<int()>& body, int timeoutSeconds) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0)
        _exit(body()); // no destructors, no atexit: the child ends as a killed import would
    if (child < 0)
        return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace binimus::add_drawing::test_book
