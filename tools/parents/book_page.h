#pragma once

#include "book_catalogue.h"
#include "confirmation.h"
#include "page_rights.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

namespace binimus::parents {

// The book: its drawings with logos and page counts in catalogue order; an
// added drawing can be removed, a default one hidden and shown again.
class BookPage : public QWidget {
    Q_OBJECT
public:
    BookPage(const QString& book, Confirmation confirm, QWidget* parent = nullptr);
    void setRights(const PageRights& rights);
    void refresh();

    // The selected drawing's actions; each refuses with a message.
    void removeSelected();
    void hideSelected();
    void showSelected();

signals:
    void bookChanged();

private:
    const Drawing* selected() const;
    void updateButtons();
    void change(void (*action)(const QString&, const Drawing&));

    QString book_;
    Confirmation confirm_;
    PageRights rights_;
    QList<Drawing> drawings_;
    QListWidget* list_;
    QPushButton* remove_;
    QPushButton* hide_;
    QPushButton* show_;
    QLabel* message_;
};

} // namespace binimus::parents
