#pragma once

#include "album.h"
#include "page_rights.h"

#include <QWidget>
#include <functional>

class QLabel;
class QListWidget;
class QPrinter;
class QPushButton;

namespace binimus::parents {

// The album: every coloured page as a thumbnail to tick, printed through
// the desktop's print dialog or saved as a PDF.
class AlbumPage : public QWidget {
    Q_OBJECT
public:
    // Asks where the PDF goes; empty when the parent cancels. The window
    // tests answer it themselves.
    using PdfPathQuestion = std::function<QString(QWidget* parent)>;

    AlbumPage(const QString& book, PdfPathQuestion askPath, QWidget* parent = nullptr);
    void setRights(const PageRights& rights);
    void refresh();

    void selectAll();
    QList<ColouredPage> selectedPages() const;
    // Writes the ticked pages as a PDF; the outcome is told in the window.
    void saveAsPdf();
    void printTo(QPrinter* printer);

private:
    void print();
    void tell(const AlbumOutcome& outcome, const QString& done);
    void updateButtons();

    QString book_;
    PdfPathQuestion askPath_;
    PageRights rights_;
    QList<ColouredPage> pages_;
    QListWidget* list_;
    QPushButton* selectAll_;
    QPushButton* print_;
    QPushButton* save_;
    QLabel* message_;
};

} // namespace binimus::parents
