#pragma once

#include "album_page.h"
#include "confirmation.h"

#include <QMainWindow>
#include <functional>

class QLabel;
class QTabWidget;
class QTimer;

namespace binimus::parents {

class AddDrawingsPage;
class BookPage;
class ChildPagesPage;
class SettingsPage;

// What the window asks the parent or the system; the window tests answer
// themselves.
struct WindowQuestions {
    Confirmation confirm = askWithMessageBox();
    AlbumPage::PdfPathQuestion pdfPath;             // the save dialog when empty
    std::function<bool(const QString&)> bookIsOpen; // /proc when empty
};

// Binimus for parents: five tabs over one book, and a line that says what
// cannot be done now and why (no book, read-only, the book is open).
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(const QString& book, WindowQuestions questions = {}, QWidget* parent = nullptr);

    // Shows one of the five parts, in the order of the tabs.
    void showPart(int index);

    // Looks at the book again: its state, whether it is open, its pages.
    void refresh();

    AddDrawingsPage* addDrawingsPage() const { return add_; }
    BookPage* bookPage() const { return book_; }
    ChildPagesPage* childPagesPage() const { return child_; }
    AlbumPage* albumPage() const { return album_; }
    SettingsPage* settingsPage() const { return settings_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void checkBookOpen();

    QString folder_;
    WindowQuestions questions_;
    bool bookOpen_ = false;
    QLabel* banner_;
    QTabWidget* tabs_;
    AddDrawingsPage* add_;
    BookPage* book_;
    ChildPagesPage* child_;
    AlbumPage* album_;
    SettingsPage* settings_;
    QTimer* openCheck_;
};

} // namespace binimus::parents
