// An import is all or nothing, even when killed: stopped at each of its
// steps, it leaves the book as it was or fully added, and the next import
// cleans what it left and goes in whole.
#include "book_files.h"
#include "test_book.h"

#include <QFile>

using namespace binimus;
using namespace binimus::add_drawing;
using namespace binimus::add_drawing::test_book;

namespace {

bool isStaging(const QString& path) {
    return path.startsWith("/.binimus-add-");
}

// The book as the program shows it: the importer's hidden staging folders
// left out, a drawing folder without its logo, which is not listed, and a
// page after a gap, which the book does not count.
std::map<QString, QByteArray> shown(const QString& book) {
    auto files = snapshot(book);
    std::erase_if(files, [&](const auto& entry) {
        const QString drawing = entry.first.section('/', 2, 2);
        const QString file = entry.first.section('/', 3);
        const int page = file.endsWith(".gif") ? file.chopped(4).toInt() : 0;
        const QString folder = book + "/dibujos/" + drawing + '/';
        return isStaging(entry.first) || (entry.first.startsWith("/dibujos/") &&
                                          (!QFile::exists(book + "/logos/" + drawing + ".gif") ||
                                           page > book::countPages(folder)));
    });
    return files;
}

bool hasLeftovers(const QString& book) {
    return snapshot(book).size() != shown(book).size();
}

class KilledImport : public BookTest {};

TEST_F(KilledImport, LeavesTheBookWholeAtEveryStepAndTheNextImportCleansUp) {
    const QString picture = save(outlinesWithGaps(), "gaps.png");
    const struct {
        const char* what;
        QString name;
        bool append;
    } cases[] = {{"a new drawing", "nuevo", false}, {"an append", "casa", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        makeBook(dir.path() + "/reference-" + c.name);
        const auto before = shown(book);
        ASSERT_TRUE(add(c.name, {picture, picture}, c.append).added);
        const auto after = shown(book);
        bool finished = false;
        for (int stop = 1; !finished && stop < 20; ++stop) {
            SCOPED_TRACE(stop);
            makeBook(dir.path() + QStringLiteral("/%1-%2").arg(c.name).arg(stop));
            const ChildRun run = runImport(arguments(c.name, {picture, picture}, c.append),
                                           {{StopVariable, QByteArray::number(stop)}}, 60);
            finished = run.status == 0;
            if (finished) {
                EXPECT_EQ(shown(book), after);
                EXPECT_FALSE(hasLeftovers(book));
                continue;
            }
            ASSERT_EQ(run.status, Killed) << run.output.toStdString();
            const auto left = shown(book);
            ASSERT_TRUE(left == before || left == after) << "a half-made book";
            if (left == after) {
                // Killed after the last move: the drawing went in whole, and
                // the next import's clean-up keeps it.
                ASSERT_TRUE(add("otro", {picture}).added);
                auto kept = shown(book);
                std::erase_if(kept, [](const auto& entry) { return entry.first.contains("otro"); });
                EXPECT_EQ(kept, after);
                EXPECT_FALSE(hasLeftovers(book));
                continue;
            }
            const Outcome again = add(c.name, {picture, picture}, c.append);
            ASSERT_TRUE(again.added) << again.lines.join('\n').toStdString();
            EXPECT_EQ(shown(book), after);
            EXPECT_FALSE(hasLeftovers(book));
        }
        EXPECT_TRUE(finished);
    }
}

} // namespace
