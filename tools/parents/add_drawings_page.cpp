#include "add_drawings_page.h"

#include "add_drawing.h"
#include "book_catalogue.h"

#include <QApplication>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>

namespace binimus::parents {

namespace {

// The importer's word for how rich a page is, as the parent reads it.
QString tierName(const QString& tier) {
    if (tier == QLatin1String("easy"))
        return AddDrawingsPage::tr("easy to colour");
    if (tier == QLatin1String("medium"))
        return AddDrawingsPage::tr("medium");
    if (tier == QLatin1String("rich"))
        return AddDrawingsPage::tr("many shapes");
    if (tier == QLatin1String("detailed"))
        return AddDrawingsPage::tr("very detailed");
    return tier;
}

// The file a page came from by its name alone: the folder says nothing here.
QString shortName(const QString& from) {
    const qsizetype slash = from.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? from : from.mid(slash + 1);
}

// A wait cursor while a long step runs in the window's thread.
struct Busy {
    Busy() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Busy() { QApplication::restoreOverrideCursor(); }
};

} // namespace

AddDrawingsPage::AddDrawingsPage(const QString& book, QWidget* parent)
    : QWidget(parent), book_(book), fileList_(new QListWidget), name_(new QLineEdit),
      small_(new QCheckBox(tr("For the &youngest (big shapes, few colours)"))),
      append_(new QCheckBox(tr("Add the pages to the drawing of this name"))),
      preview_(new QPushButton(tr("&Show the pages"))),
      add_(new QPushButton(tr("&Add to the book"))), pages_(new QListWidget), message_(new QLabel) {
    setAcceptDrops(true);
    auto* choose = new QPushButton(tr("Choose pictures…"));
    auto* again = new QPushButton(tr("Start again"));
    choose->setObjectName(QStringLiteral("choose"));
    name_->setObjectName(QStringLiteral("name"));
    small_->setObjectName(QStringLiteral("small"));
    append_->setObjectName(QStringLiteral("append"));
    preview_->setObjectName(QStringLiteral("preview"));
    add_->setObjectName(QStringLiteral("add"));
    pages_->setObjectName(QStringLiteral("pages"));
    message_->setObjectName(QStringLiteral("message"));
    fileList_->setObjectName(QStringLiteral("files"));
    message_->setWordWrap(true);
    fileList_->setMaximumHeight(60);
    pages_->setViewMode(QListView::IconMode);
    pages_->setIconSize(QSize(180, 160));
    pages_->setResizeMode(QListView::Adjust);
    pages_->setWordWrap(true);
    pages_->setMovement(QListView::Static);

    auto* intro = new QLabel(tr("Choose a PDF, a scan or a photo of a line drawing (or drop the "
                                "files here). Each page is cleaned and shown here as the book "
                                "will show it before anything is added."));
    intro->setWordWrap(true);
    auto* form = new QFormLayout;
    form->addRow(tr("Name of the drawing:"), name_);
    form->addRow(QString(), small_);
    form->addRow(QString(), append_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(choose);
    buttons->addWidget(again);
    buttons->addStretch();
    buttons->addWidget(preview_);
    buttons->addWidget(add_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(fileList_);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(pages_, 1);
    layout->addWidget(message_);

    connect(choose, &QPushButton::clicked, this, &AddDrawingsPage::chooseFiles);
    connect(again, &QPushButton::clicked, this, &AddDrawingsPage::startAgain);
    connect(preview_, &QPushButton::clicked, this, &AddDrawingsPage::showPreview);
    connect(add_, &QPushButton::clicked, this, &AddDrawingsPage::addToBook);
    connect(name_, &QLineEdit::textChanged, this, &AddDrawingsPage::forgetPreview);
    connect(small_, &QCheckBox::toggled, this, &AddDrawingsPage::forgetPreview);
    connect(append_, &QCheckBox::toggled, this, &AddDrawingsPage::forgetPreview);
    updateButtons();
}

void AddDrawingsPage::setRights(const PageRights& rights) {
    rights_ = rights;
    updateButtons();
}

void AddDrawingsPage::addFiles(const QStringList& files) {
    for (const QString& file : files) {
        if (files_.contains(file))
            continue;
        files_.append(file);
        fileList_->addItem(QFileInfo(file).fileName());
    }
    if (name_->text().isEmpty() && !files_.isEmpty())
        name_->setText(QFileInfo(files_.first()).completeBaseName().toLower());
    forgetPreview();
}

void AddDrawingsPage::startAgain() {
    files_.clear();
    fileList_->clear();
    name_->clear();
    forgetPreview();
}

void AddDrawingsPage::chooseFiles() {
    addFiles(QFileDialog::getOpenFileNames(
        this, tr("Choose pictures"), QString(),
        tr("Pictures and PDF (*.pdf *.png *.jpg *.jpeg *.svg *.svgz *.tif *.tiff *.bmp *.gif "
           "*.webp);;All files (*)")));
}

void AddDrawingsPage::dragEnterEvent(QDragEnterEvent* event) {
    if (rights_.add && event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void AddDrawingsPage::dropEvent(QDropEvent* event) {
    QStringList files;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    addFiles(files);
    event->acceptProposedAction();
}

void AddDrawingsPage::forgetPreview() {
    previewAcceptable_ = false;
    pages_->clear();
    message_->clear();
    updateButtons();
}

void AddDrawingsPage::updateButtons() {
    const bool named = !name_->text().trimmed().isEmpty();
    preview_->setEnabled(rights_.add && named && !files_.isEmpty());
    add_->setEnabled(rights_.add && previewAcceptable_);
    setEnabled(rights_.add);
}

add_drawing::Request AddDrawingsPage::request() const {
    add_drawing::Request request;
    request.book = QFile::encodeName(book_);
    request.name = QFile::encodeName(name_->text().trimmed());
    request.small = small_->isChecked();
    request.append = append_->isChecked();
    for (const QString& file : files_)
        request.pictures.append(QFile::encodeName(file));
    return request;
}

bool AddDrawingsPage::showPreview() {
    forgetPreview();
    if (!rights_.add)
        return false;
    const QString name = name_->text().trimmed();
    if (const std::optional<QString> refusal = add_drawing::nameRefusal(name)) {
        message_->setText(tr("This name cannot be used: %1").arg(*refusal));
        return false;
    }
    // The importer's own words for this are the command line's.
    const QString drawing = QFile::decodeName(
        add_drawing::drawingNameFor(QFile::encodeName(name), small_->isChecked()));
    const QList<Drawing> drawings = readCatalogue(book_);
    const bool exists = std::any_of(drawings.begin(), drawings.end(), [&](const Drawing& known) {
        return known.name.compare(drawing, Qt::CaseInsensitive) == 0;
    });
    if (exists && !append_->isChecked()) {
        message_->setText(tr("The book already has a drawing \"%1\". Tick \"Add the pages to "
                             "the drawing of this name\", or choose another name.")
                              .arg(drawing));
        return false;
    }
    const add_drawing::Preview preview = [&] {
        Busy busy;
        return add_drawing::previewDrawing(request());
    }();
    for (const add_drawing::PreviewPage& page : preview.pages) {
        QStringList lines{shortName(page.from), tierName(page.tier)};
        if (page.refusal)
            lines.append(tr("Not taken: %1").arg(*page.refusal));
        lines.append(page.notes);
        auto* item = new QListWidgetItem(lines.join(QLatin1Char('\n')));
        if (!page.page.isNull())
            item->setIcon(QIcon(QPixmap::fromImage(page.page)));
        pages_->addItem(item);
    }
    previewAcceptable_ = preview.acceptable();
    QStringList lines = preview.refusals;
    lines.append(previewAcceptable_
                     ? tr("Every page can go in. Look at them, then press \"Add to the book\".")
                     : tr("Some pages cannot go in (see why above): nothing will be added."));
    message_->setText(lines.join(QLatin1Char('\n')));
    updateButtons();
    return previewAcceptable_;
}

bool AddDrawingsPage::addToBook() {
    if (!previewAcceptable_ || !rights_.add)
        return false;
    const add_drawing::Outcome outcome = [&] {
        Busy busy;
        return add_drawing::addDrawing(request());
    }();
    QStringList lines = outcome.lines;
    lines.prepend(outcome.added ? tr("The drawing is in the book; the child sees it at the "
                                     "book's next start.")
                                : tr("Nothing was added; the book is as it was."));
    if (outcome.added) {
        startAgain();
        emit bookChanged();
    }
    message_->setText(lines.join(QLatin1Char('\n')));
    return outcome.added;
}

} // namespace binimus::parents
