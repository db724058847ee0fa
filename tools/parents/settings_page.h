#pragma once

#include "book_settings.h"
#include "page_rights.h"

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QRadioButton;

namespace binimus::parents {

class SizePreview;

// How the child's book behaves: sound, size, drawing by clicks and staying
// in the book. Each change is written to the book's settings file at once;
// the book takes it at its next start. What the computer's own settings file
// gives shows until the book's file overrides it.
class SettingsPage : public QWidget {
    Q_OBJECT
public:
    explicit SettingsPage(const QString& book, QWidget* parent = nullptr);
    void setRights(const PageRights& rights);
    void refresh();

private:
    // Writes one setting into the book's own file.
    void change(const QString& key, const QString& value);
    void sizeChanged();

    QString book_;
    PageRights rights_;
    book::BookSettings shown_;
    QLabel* where_;
    QCheckBox* sound_;
    QRadioButton* fill_;
    QRadioButton* design_;
    QRadioButton* factor_;
    QDoubleSpinBox* factorValue_;
    QButtonGroup* sizes_;
    SizePreview* preview_;
    QCheckBox* clicks_;
    QCheckBox* stay_;
    QLabel* message_;
};

} // namespace binimus::parents
