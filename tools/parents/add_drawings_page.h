#pragma once

#include "add_drawing.h"
#include "page_rights.h"

#include <QStringList>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace binimus::parents {

class ImportTask;

// Add drawings: files chosen or dropped, a name, "for the youngest", "add
// the pages to an existing drawing"; every cleaned page is shown before
// anything is written, and "Add" puts exactly those pages in. Both run on a
// thread of their own with a progress bar and Cancel: the window answers
// meanwhile.
class AddDrawingsPage : public QWidget {
    Q_OBJECT
public:
    AddDrawingsPage(const QString& book, QWidget* parent = nullptr);
    void setRights(const PageRights& rights);

    void addFiles(const QStringList& files);
    // Starts reading and cleaning every page; writes nothing. Whether it
    // started (a refused name or drawing does not).
    bool showPreview();
    // Starts adding the previewed pages to the book. Whether it started.
    bool addToBook();
    // Stops the preview or the add before anything is written.
    void cancel();
    bool isWorking() const;
    // Called on the worker's thread at each step of the import (tests stop
    // it there).
    void setStepHook(add_drawing::StepHook hook) { stepHook_ = std::move(hook); }

signals:
    void bookChanged();
    // A preview or an add ended: whether every page can go in, or went in.
    void finished(bool succeeded);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void chooseFiles();
    // Forgets the files, the name and the pages shown.
    void startAgain();
    void forgetPreview();
    void updateButtons();
    void showProgress(int done, int count);
    void showPagePreviewed(const add_drawing::ImportPage& page);
    void showPreviewed(const add_drawing::Preview& preview);
    void showAdded(const add_drawing::Outcome& outcome);
    // A refusal before anything starts: said, and the end told.
    bool refuse(const QString& message);
    add_drawing::Request request() const;

    QString book_;
    PageRights rights_;
    QStringList files_;
    add_drawing::Preview preview_;
    add_drawing::StepHook stepHook_;
    QListWidget* fileList_;
    QLineEdit* name_;
    QCheckBox* small_;
    QCheckBox* append_;
    ImportTask* task_;
    QPushButton* previewButton_;
    QPushButton* add_;
    QPushButton* cancel_;
    QProgressBar* progress_;
    QListWidget* pages_;
    QLabel* message_;
    QPushButton* detailsButton_;
    QPlainTextEdit* details_;
};

} // namespace binimus::parents
