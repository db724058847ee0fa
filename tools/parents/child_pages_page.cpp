/*
 * Shows the keep switch and the number of coloured pages of one book, and clears those pages on
 * request. refresh rebuilds every control from the book and the current rights; setRights and both
 * actions end by calling it. Each right maps to part of the page: read decides what is shown, add
 * enables the switch, and change enables clearing.
 */
#include "child_pages_page.h"

#include "coloured_pages.h"
#include "keep_switch.h"
#include "platform_error.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace binimus::parents {

ChildPagesPage::ChildPagesPage(const QString& book, Confirmation confirm, QWidget* parent)
    : QWidget(parent), book_(book), confirm_(std::move(confirm)),
      keep_(new QCheckBox(tr("&Keep the child's coloured pages from one day to the next"))),
      count_(new QLabel), clear_(new QPushButton(tr("Clear all coloured pages &now…"))),
      message_(new QLabel) {
    keep_->setObjectName(QStringLiteral("keep"));
    count_->setObjectName(QStringLiteral("count"));
    clear_->setObjectName(QStringLiteral("clear"));
    message_->setObjectName(QStringLiteral("message"));
    message_->setWordWrap(true);
    auto* explanation = new QLabel(tr("Without this, Binimus starts every day with a clean book: "
                                      "it clears the coloured pages when it starts."));
    explanation->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(keep_);
    layout->addWidget(explanation);
    layout->addSpacing(12);
    layout->addWidget(count_);
    layout->addWidget(clear_, 0, Qt::AlignLeft);
    layout->addWidget(message_);
    layout->addStretch();
    connect(keep_, &QCheckBox::toggled, this, &ChildPagesPage::setKeep);
    connect(clear_, &QPushButton::clicked, this, &ChildPagesPage::clearAll);
}

void ChildPagesPage::setRights(const PageRights& rights) {
    rights_ = rights;
    refresh();
}

void ChildPagesPage::refresh() {
    // Without read rights the count is 0, which also keeps the clear button disabled.
    const int count = rights_.read ? static_cast<int>(readColouredPages(book_).size()) : 0;
    count_->setText(tr("The child has coloured %n page(s).", nullptr, count));
    {
        // toggled is blocked while the box is set from the book; otherwise setChecked would call
        // setKeep and write back the value it just read.
        const QSignalBlocker quiet(keep_);
        keep_->setChecked(rights_.read && keepsColouredPages(book_));
    }
    keep_->setEnabled(rights_.add);
    // Clearing is offered only when there is something to clear: a count of 0 disables it.
    clear_->setEnabled(rights_.change && count > 0);
}

void ChildPagesPage::setKeep(bool keep) {
    // A disabled box cannot be clicked, but setKeep is public and can be called directly.
    if (!rights_.add)
        return;
    try {
        setKeepColouredPages(book_, keep);
        message_->clear();
    } catch (const PlatformError& error) {
        message_->setText(tr("The setting could not be saved: %1").arg(error.description()));
    }
    // After a failed save, refresh sets the box back to the stored setting, so the box does not
    // show a value that was never saved.
    refresh();
}

void ChildPagesPage::clearAll() {
    // Nothing is asked without change rights, and a refused confirmation returns before the book
    // is touched.
    if (!rights_.change ||
        !confirm_(this, tr("Clear every coloured page of the book? The child's colouring "
                           "cannot be brought back.")))
        return;
    try {
        const ClearedPages result = clearColouredPages(book_);
        QString text = tr("%n coloured page(s) cleared.", nullptr, result.cleared);
        // Pages that could not be deleted are not thrown as errors: each is listed in left with
        // its reason, and the list is joined with "; ".
        if (!result.left.isEmpty())
            text += QLatin1Char(' ') + tr("These could not be cleared and stay: %1.")
                                           .arg(result.left.join(QStringLiteral("; ")));
        message_->setText(text);
    } catch (const PlatformError& error) {
        // A thrown error, such as the book being open, means clearing stopped as a whole.
        message_->setText(tr("Nothing was cleared: %1").arg(error.description()));
    }
    refresh();
    // Emitted whether or not anything was cleared, so the other pages reread the book.
    emit bookChanged();
}

} // namespace binimus::parents
