/*
 * Shows the book's coloured pages as thumbnails to tick, and prints the ticked ones or saves them
 * as a PDF. refresh rebuilds the list from readColouredPages, one item for each entry of pages_ in
 * the same order, so selectedPages can take pages_ by row. The buttons follow the rights and the
 * ticks through itemChanged. print sets the printer's sheet up before showing the dialog. printTo
 * and saveAsPdf both call into the album layout and tell the outcome, or the PlatformError's
 * reason, in the message label.
 */
#include "album_page.h"

#include "platform_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace binimus::parents {

namespace {

// The box each thumbnail is scaled into, and the icon size of the list.
constexpr QSize ThumbnailSize(160, 140);

QIcon thumbnail(const QString& path) {
    QImageReader reader(path);
    const QSize size = reader.size();
    // The reader decodes straight at thumbnail size, so a large picture is not read whole. When
    // the reader cannot tell the size, the picture is read at its full size; a picture that does
    // not read gives an empty icon.
    if (size.isValid())
        reader.setScaledSize(size.scaled(ThumbnailSize, Qt::KeepAspectRatio));
    return QIcon(QPixmap::fromImage(reader.read()));
}

} // namespace

AlbumPage::AlbumPage(const QString& book, PdfPathQuestion askPath, QWidget* parent)
    : QWidget(parent), book_(book), askPath_(std::move(askPath)), list_(new QListWidget),
      selectAll_(new QPushButton(tr("Select a&ll"))), print_(new QPushButton(tr("&Print…"))),
      save_(new QPushButton(tr("Save as P&DF…"))), message_(new QLabel) {
    list_->setObjectName(QStringLiteral("album"));
    print_->setObjectName(QStringLiteral("print"));
    save_->setObjectName(QStringLiteral("save"));
    message_->setObjectName(QStringLiteral("message"));
    message_->setWordWrap(true);
    list_->setViewMode(QListView::IconMode);
    list_->setIconSize(ThumbnailSize);
    list_->setResizeMode(QListView::Adjust);
    list_->setMovement(QListView::Static);
    list_->setWordWrap(true);
    auto* intro = new QLabel(tr("Tick the pages to print, one page a sheet with the drawing's "
                                "name and the day it was coloured."));
    intro->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(selectAll_);
    buttons->addStretch();
    buttons->addWidget(print_);
    buttons->addWidget(save_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    layout->addWidget(message_);
    connect(selectAll_, &QPushButton::clicked, this, &AlbumPage::selectAll);
    connect(print_, &QPushButton::clicked, this, &AlbumPage::print);
    connect(save_, &QPushButton::clicked, this, &AlbumPage::saveAsPdf);
    // Each tick or untick emits itemChanged, so Print and Save follow the ticks.
    connect(list_, &QListWidget::itemChanged, this, &AlbumPage::updateButtons);
}

void AlbumPage::setRights(const PageRights& rights) {
    rights_ = rights;
    refresh();
}

void AlbumPage::refresh() {
    // Blocked so that the clearing and the filling do not run updateButtons once for every item;
    // it runs once at the end.
    const QSignalBlocker quiet(list_);
    list_->clear();
    // Without the right to read, the book is not read and the list stays empty.
    pages_ = rights_.read ? readColouredPages(book_) : QList<ColouredPage>();
    const QLocale locale;
    for (const ColouredPage& page : pages_) {
        auto* item = new QListWidgetItem(thumbnail(page.path), albumCaption(page, locale));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        list_->addItem(item);
    }
    if (pages_.isEmpty())
        message_->setText(tr("The child has not coloured a page yet."));
    updateButtons();
}

void AlbumPage::selectAll() {
    // Each row's check change emits itemChanged, so updateButtons runs once for each row.
    for (int row = 0; row < list_->count(); ++row)
        list_->item(row)->setCheckState(Qt::Checked);
}

QList<ColouredPage> AlbumPage::selectedPages() const {
    QList<ColouredPage> selected;
    for (int row = 0; row < list_->count(); ++row)
        if (list_->item(row)->checkState() == Qt::Checked)
            selected.append(pages_[row]);
    return selected;
}

void AlbumPage::updateButtons() {
    const bool any = !selectedPages().isEmpty();
    // Select all needs only pages to tick; Print and Save also need at least one tick.
    selectAll_->setEnabled(rights_.read && !pages_.isEmpty());
    print_->setEnabled(rights_.read && any);
    save_->setEnabled(rights_.read && any);
}

void AlbumPage::tell(const AlbumOutcome& outcome, const QString& done) {
    QString text = done;
    // Skipped pages go on a second line, joined as "casa, page 2; sole, page 1".
    if (!outcome.skipped.isEmpty())
        text += QLatin1Char('\n') + tr("Left out, because they could not be read: %1")
                                        .arg(outcome.skipped.join(QStringLiteral("; ")));
    message_->setText(text);
}

void AlbumPage::saveAsPdf() {
    const QList<ColouredPage> pages = selectedPages();
    if (pages.isEmpty())
        return;
    const QString path = askPath_(this);
    // An empty path means the parent cancelled: nothing is written and the message stays as it
    // was.
    if (path.isEmpty())
        return;
    try {
        const AlbumOutcome outcome = saveAlbumPdf(path, book_, pages, QLocale());
        // %n picks the plural form from sheets, which counts only the pages that loaded.
        tell(outcome, tr("%n page(s) saved in %1.", nullptr, outcome.sheets)
                          .arg(QDir::toNativeSeparators(path)));
    } catch (const PlatformError& error) {
        message_->setText(tr("The album was not saved: %1").arg(error.description()));
    }
}

void AlbumPage::printTo(QPrinter* printer) {
    const QList<ColouredPage> pages = selectedPages();
    // With no ticked page, or none that loads, paintAlbum throws and the message says the album
    // was not printed.
    try {
        const AlbumOutcome outcome = paintAlbum(printer, pages, QLocale());
        tell(outcome, tr("%n page(s) sent to the printer.", nullptr, outcome.sheets));
    } catch (const PlatformError& error) {
        message_->setText(tr("The album was not printed: %1").arg(error.description()));
    }
}

void AlbumPage::print() {
    QPrinter printer(QPrinter::HighResolution);
    // The paper and the margins are set before the dialog opens, so the dialog shows them and the
    // parent can still change them there.
    setUpAlbumSheet(&printer, QLocale());
    printer.setDocName(QCoreApplication::translate("Album", "The child's album"));
    QPrintDialog dialog(&printer, this);
    // A cancelled dialog prints nothing and leaves the message as it was.
    if (dialog.exec() == QDialog::Accepted)
        printTo(&printer);
}

} // namespace binimus::parents
