#pragma once

#include "confirmation.h"
#include "page_rights.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

namespace binimus::parents {

// The child's pages: the keep switch, how many coloured pages there are,
// and clearing them all.
class ChildPagesPage : public QWidget {
    Q_OBJECT
public:
    ChildPagesPage(const QString& book, Confirmation confirm, QWidget* parent = nullptr);
    void setRights(const PageRights& rights);
    void refresh();

    void setKeep(bool keep);
    void clearAll();

signals:
    void bookChanged();

private:
    QString book_;
    Confirmation confirm_;
    PageRights rights_;
    QCheckBox* keep_;
    QLabel* count_;
    QPushButton* clear_;
    QLabel* message_;
};

} // namespace binimus::parents
