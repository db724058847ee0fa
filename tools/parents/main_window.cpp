/*
 * Builds the window's five tabs over one book folder and keeps what each page may do in step with
 * the book. refresh derives the rights from checkBook and from whether the book is open, sets the
 * banner and hands the rights to every page. Each page's bookChanged calls refresh again. Once the
 * window is shown, a timer asks every two seconds whether the book is open and refreshes only when
 * that answer has changed.
 */
#include "main_window.h"

#include "add_drawings_page.h"
#include "book_in_use.h"
#include "book_location.h"
#include "book_page.h"
#include "child_pages_page.h"
#include "settings_page.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace binimus::parents {

namespace {

// How often the window looks whether the book has been opened or closed.
constexpr int OpenCheckMilliseconds = 2000;

// With no question given, a save dialog proposes a translated "album.pdf" in the home folder.
AlbumPage::PdfPathQuestion pdfPathOrDialog(AlbumPage::PdfPathQuestion question) {
    if (question)
        return question;
    return [](QWidget* parent) {
        return QFileDialog::getSaveFileName(
            parent, MainWindow::tr("Save the album"),
            QDir::home().filePath(MainWindow::tr("album") + QStringLiteral(".pdf")),
            MainWindow::tr("PDF (*.pdf)"));
    };
}

} // namespace

MainWindow::MainWindow(const QString& book, WindowQuestions questions, QWidget* parent)
    : QMainWindow(parent), folder_(book), questions_(std::move(questions)), banner_(new QLabel),
      tabs_(new QTabWidget), add_(new AddDrawingsPage(book)),
      book_(new BookPage(book, questions_.confirm)),
      child_(new ChildPagesPage(book, questions_.confirm)),
      album_(new AlbumPage(book, pdfPathOrDialog(questions_.pdfPath))),
      settings_(new SettingsPage(book)), openCheck_(new QTimer(this)) {
    // With no open check given, bookIsRunning is asked about the folder.
    if (!questions_.bookIsOpen)
        questions_.bookIsOpen = [](const QString& folder) { return bookIsRunning(folder); };
    setWindowTitle(tr("Binimus for parents"));
    banner_->setObjectName(QStringLiteral("banner"));
    banner_->setWordWrap(true);
    banner_->setStyleSheet(QStringLiteral("QLabel { background: #fff4c2; padding: 6px; }"));
    tabs_->addTab(add_, tr("Add d&rawings"));
    tabs_->addTab(book_, tr("The b&ook"));
    tabs_->addTab(child_, tr("The c&hild's pages"));
    tabs_->addTab(album_, tr("The alb&um"));
    // Its key is one no part of the window uses (Alt+S shows the pages to add).
    tabs_->addTab(settings_, tr("S&ettings"));
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(banner_);
    layout->addWidget(tabs_, 1);
    setCentralWidget(central);
    // Never taller or wider than the screen, so the last line shows.
    resize(QSize(820, 640).boundedTo(screen()->availableSize()));

    connect(add_, &AddDrawingsPage::bookChanged, this, &MainWindow::refresh);
    connect(book_, &BookPage::bookChanged, this, &MainWindow::refresh);
    connect(child_, &ChildPagesPage::bookChanged, this, &MainWindow::refresh);
    // A part shows the book as it is now: the child may have coloured since.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        if (tabs_->widget(index) == book_)
            book_->refresh();
        else if (tabs_->widget(index) == child_)
            child_->refresh();
        else if (tabs_->widget(index) == album_)
            album_->refresh();
        else if (tabs_->widget(index) == settings_)
            settings_->refresh();
    });
    connect(openCheck_, &QTimer::timeout, this, &MainWindow::checkBookOpen);
    refresh();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The timer starts only on showing, so a window that is never shown never checks.
    openCheck_->start(OpenCheckMilliseconds);
}

void MainWindow::showPart(int index) {
    tabs_->setCurrentIndex(index);
}

void MainWindow::checkBookOpen() {
    // Compares with the answer refresh stored last, so an unchanged book costs one check per tick
    // and no refresh.
    if (questions_.bookIsOpen(folder_) != bookOpen_)
        refresh();
}

void MainWindow::refresh() {
    const BookCheck check = checkBook(folder_);
    // A missing book counts as closed without asking.
    bookOpen_ = check.state != BookState::Missing && questions_.bookIsOpen(folder_);
    PageRights rights;
    rights.read = check.state == BookState::Ready || check.state == BookState::ReadOnly;
    rights.add = check.state == BookState::Ready;
    // Removing, hiding and clearing need a ready book that is not open; adding needs only a ready
    // one.
    rights.change = rights.add && !bookOpen_;
    QString text = check.message;
    // The open-book note replaces checkBook's message only while adding is still allowed.
    if (rights.add && bookOpen_)
        text = tr("Binimus is open on this book now. You can add drawings (the child sees them "
                  "at the book's next start), but drawings cannot be removed or hidden and "
                  "coloured pages cannot be cleared until the book is closed.");
    banner_->setText(text);
    // An empty message hides the banner.
    banner_->setVisible(!text.isEmpty());
    add_->setRights(rights);
    book_->setRights(rights);
    book_->refresh();
    child_->setRights(rights);
    album_->setRights(rights);
    settings_->setRights(rights);
    setWindowFilePath(QDir::toNativeSeparators(folder_));
}

} // namespace binimus::parents
