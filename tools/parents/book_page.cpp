/*
 * Lists a book's drawings and runs remove, hide and show on the selected one. refresh reads the
 * catalogue into drawings_ and fills the list in that same order, so a row of the list is an index
 * into drawings_; selected and the buttons rely on this. Each action goes through change, which
 * runs a catalogue function, puts any PlatformError in the message label, then rereads the list
 * and emits bookChanged. setRights decides which buttons may be enabled, and whether the catalogue
 * is read at all.
 */
#include "book_page.h"

#include "platform_error.h"

#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace binimus::parents {

BookPage::BookPage(const QString& book, Confirmation confirm, QWidget* parent)
    : QWidget(parent), book_(book), confirm_(std::move(confirm)), list_(new QListWidget),
      remove_(new QPushButton(tr("Remove…"))), hide_(new QPushButton(tr("Hide from the child"))),
      show_(new QPushButton(tr("Show again"))), message_(new QLabel) {
    list_->setObjectName(QStringLiteral("drawings"));
    remove_->setObjectName(QStringLiteral("remove"));
    hide_->setObjectName(QStringLiteral("hide"));
    show_->setObjectName(QStringLiteral("show"));
    message_->setObjectName(QStringLiteral("message"));
    message_->setWordWrap(true);
    list_->setIconSize(QSize(57, 66));
    auto* intro = new QLabel(tr("The drawings in the order the child meets them. A drawing you "
                                "added can be removed; one that came with Binimus can be "
                                "hidden and shown again."));
    intro->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(remove_);
    buttons->addWidget(hide_);
    buttons->addWidget(show_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    layout->addWidget(message_);
    connect(list_, &QListWidget::currentRowChanged, this, &BookPage::updateButtons);
    connect(remove_, &QPushButton::clicked, this, &BookPage::removeSelected);
    connect(hide_, &QPushButton::clicked, this, &BookPage::hideSelected);
    connect(show_, &QPushButton::clicked, this, &BookPage::showSelected);
}

void BookPage::setRights(const PageRights& rights) {
    rights_ = rights;
    updateButtons();
}

void BookPage::refresh() {
    const int row = list_->currentRow();
    list_->clear();
    // Without read rights drawings_ is emptied too, so no earlier drawing can stay selected.
    drawings_ = rights_.read ? readCatalogue(book_) : QList<Drawing>();
    for (const Drawing& drawing : drawings_) {
        // %n takes the page count, so a translation can choose the plural form; %1 is the
        // drawing's name.
        QString text = tr("%1 — %n page(s)", nullptr, drawing.pages).arg(drawing.name);
        // Hidden comes first, so a hidden drawing the parent added is marked only as hidden.
        if (drawing.hidden)
            text += QStringLiteral(" — ") + tr("hidden");
        else if (drawing.origin == Origin::AddedByParent)
            text += QStringLiteral(" — ") + tr("added by you");
        auto* item = new QListWidgetItem(text);
        // A logo that cannot be read gives a null image and so an empty icon, not an error.
        QImageReader logo(drawing.logoPath);
        item->setIcon(QIcon(QPixmap::fromImage(logo.read())));
        list_->addItem(item);
    }
    // Keeps the earlier row, or the last row if the list got shorter: row 4 with 3 drawings left
    // becomes 2. No earlier selection (-1) or an empty list gives -1.
    list_->setCurrentRow(std::min(row, static_cast<int>(list_->count()) - 1));
    updateButtons();
}

const Drawing* BookPage::selected() const {
    const int row = list_->currentRow();
    // Null for no selection or for a row outside drawings_, e.g. while the list is being emptied
    // and refilled.
    return row >= 0 && row < drawings_.size() ? &drawings_[row] : nullptr;
}

void BookPage::updateButtons() {
    const Drawing* drawing = selected();
    // The buttons follow the catalogue's own refusals: a default drawing cannot be removed, and
    // hide or show is offered only when it would change something.
    remove_->setEnabled(rights_.change && drawing && drawing->origin != Origin::CameWithBinimus);
    hide_->setEnabled(rights_.change && drawing && !drawing->hidden);
    show_->setEnabled(rights_.change && drawing && drawing->hidden);
}

void BookPage::change(void (*action)(const QString&, const Drawing&)) {
    const Drawing* drawing = selected();
    // These methods are public and can be called without the buttons, so the selection and the
    // rights are checked again.
    if (!drawing || !rights_.change)
        return;
    try {
        action(book_, *drawing);
        message_->clear();
    } catch (const PlatformError& error) {
        message_->setText(
            tr("\"%1\" was left as it was: %2").arg(drawing->name, error.description()));
    }
    // The list is reread after a failure as well, so it shows the book as it is now.
    refresh();
    emit bookChanged();
}

void BookPage::removeSelected() {
    const Drawing* drawing = selected();
    if (!drawing || !rights_.change)
        return;
    // Only removal asks first; when confirm_ returns false the book is not touched.
    if (!confirm_(this, tr("Remove the drawing \"%1\" and the child's coloured pages of it? "
                           "This cannot be undone.")
                            .arg(drawing->name)))
        return;
    change(&removeDrawing);
}

void BookPage::hideSelected() {
    change(&hideDrawing);
}
void BookPage::showSelected() {
    change(&showDrawing);
}

} // namespace binimus::parents
