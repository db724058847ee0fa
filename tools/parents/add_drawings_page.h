#pragma once

#include "add_drawing.h"
#include "page_rights.h"

#include <QStringList>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace binimus::parents {

// Add drawings: files chosen or dropped, a name, "for the youngest", "add
// the pages to an existing drawing"; every cleaned page is shown before
// anything is written, and "Add" goes through the importer.
class AddDrawingsPage : public QWidget {
    Q_OBJECT
public:
    AddDrawingsPage(const QString& book, QWidget* parent = nullptr);
    void setRights(const PageRights& rights);

    void addFiles(const QStringList& files);
    // Reads and cleans every page, writes nothing. Returns whether all can go in.
    bool showPreview();
    // Adds the previewed pages to the book. Returns whether they went in.
    bool addToBook();

signals:
    void bookChanged();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void chooseFiles();
    // Forgets the files, the name and the pages shown.
    void startAgain();
    void forgetPreview();
    void updateButtons();
    add_drawing::Request request() const;

    QString book_;
    PageRights rights_;
    QStringList files_;
    bool previewAcceptable_ = false;
    QListWidget* fileList_;
    QLineEdit* name_;
    QCheckBox* small_;
    QCheckBox* append_;
    QPushButton* preview_;
    QPushButton* add_;
    QListWidget* pages_;
    QLabel* message_;
};

} // namespace binimus::parents
