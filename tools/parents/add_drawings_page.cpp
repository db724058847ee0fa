/*
 * Gives a parent the form for adding drawings to a book: pictures chosen in a dialog or dropped on
 * the page, a drawing name, and two options. The work is done in two steps through ImportTask.
 * First a preview reads and cleans the pages, streaming each one into the page list as it is
 * ready. Then an add writes exactly the preview that was kept. Any change to the files, name or
 * options drops the kept preview, so the Add button only ever sends a preview built from the
 * current request. updateButtons ties every control to the add right, whether the task is running,
 * and whether the preview is acceptable. The finished signal reports each step's result, and
 * bookChanged follows a successful add.
 */
#include "add_drawings_page.h"

#include "add_drawing.h"
#include "book_catalogue.h"
#include "import_task.h"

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
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace binimus::parents {

namespace {

// How rich a page is, as the parent reads it.
QString tierShown(pages::Tier tier) {
    // Each of the four tiers returns its own wording; the empty string covers a value outside the
    // enum.
    switch (tier) {
    case pages::Tier::Easy:
        return AddDrawingsPage::tr("easy to colour");
    case pages::Tier::Medium:
        return AddDrawingsPage::tr("medium");
    case pages::Tier::Rich:
        return AddDrawingsPage::tr("many shapes");
    case pages::Tier::Detailed:
        return AddDrawingsPage::tr("very detailed");
    }
    return {};
}

// The file a page came from by its name alone: the folder says nothing here.
QString shortName(const QString& from) {
    // "/scans/casa.png" gives "casa.png"; a name with no slash comes back whole.
    const qsizetype slash = from.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? from : from.mid(slash + 1);
}

} // namespace

// The child widgets are made without a parent; adding them to the layout installed on this widget
// reparents them, so the page owns them all.
AddDrawingsPage::AddDrawingsPage(const QString& book, QWidget* parent)
    : QWidget(parent), book_(book), fileList_(new QListWidget), name_(new QLineEdit),
      small_(new QCheckBox(tr("For the &youngest (big shapes, few colours)"))),
      append_(new QCheckBox(tr("Add the pages to the drawing of this name"))),
      task_(new ImportTask(this)), previewButton_(new QPushButton(tr("&Show the pages"))),
      add_(new QPushButton(tr("&Add to the book"))), cancel_(new QPushButton(tr("Cancel"))),
      progress_(new QProgressBar), pages_(new QListWidget), message_(new QLabel),
      detailsButton_(new QPushButton(tr("Show the page table"))), details_(new QPlainTextEdit) {
    setAcceptDrops(true);
    auto* choose = new QPushButton(tr("Choose pictures…"));
    auto* again = new QPushButton(tr("Start again"));
    choose->setObjectName(QStringLiteral("choose"));
    name_->setObjectName(QStringLiteral("name"));
    small_->setObjectName(QStringLiteral("small"));
    append_->setObjectName(QStringLiteral("append"));
    previewButton_->setObjectName(QStringLiteral("preview"));
    cancel_->setObjectName(QStringLiteral("cancel"));
    progress_->setObjectName(QStringLiteral("progress"));
    details_->setObjectName(QStringLiteral("details"));
    detailsButton_->setObjectName(QStringLiteral("detailsButton"));
    add_->setObjectName(QStringLiteral("add"));
    pages_->setObjectName(QStringLiteral("pages"));
    message_->setObjectName(QStringLiteral("message"));
    fileList_->setObjectName(QStringLiteral("files"));
    message_->setWordWrap(true);
    fileList_->setMaximumHeight(60);
    // QProgressBar replaces %v with the value and %m with the maximum, giving text like "page 3 of
    // 10".
    progress_->setFormat(tr("page %v of %m"));
    progress_->hide();
    cancel_->hide();
    // The whole report of an add, on demand: it may run to a hundred lines.
    details_->setReadOnly(true);
    details_->setLineWrapMode(QPlainTextEdit::NoWrap);
    details_->hide();
    // Checking this button swaps the page list for the text report, and unchecking it swaps them
    // back, via the toggled handler below.
    detailsButton_->setCheckable(true);
    detailsButton_->hide();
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
    buttons->addWidget(previewButton_);
    buttons->addWidget(add_);
    auto* working = new QHBoxLayout;
    working->addWidget(progress_, 1);
    working->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(fileList_);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addLayout(working);
    layout->addWidget(pages_, 1);
    layout->addWidget(details_, 1);
    layout->addWidget(message_);
    layout->addWidget(detailsButton_, 0, Qt::AlignLeft);

    connect(choose, &QPushButton::clicked, this, &AddDrawingsPage::chooseFiles);
    connect(again, &QPushButton::clicked, this, &AddDrawingsPage::startAgain);
    connect(previewButton_, &QPushButton::clicked, this, &AddDrawingsPage::showPreview);
    connect(add_, &QPushButton::clicked, this, &AddDrawingsPage::addToBook);
    connect(cancel_, &QPushButton::clicked, this, &AddDrawingsPage::cancel);
    connect(detailsButton_, &QPushButton::toggled, this, [this](bool shown) {
        details_->setVisible(shown);
        pages_->setVisible(!shown);
    });
    connect(task_, &ImportTask::progress, this, &AddDrawingsPage::showProgress);
    connect(task_, &ImportTask::pagePreviewed, this, &AddDrawingsPage::showPagePreviewed);
    connect(task_, &ImportTask::previewed, this, &AddDrawingsPage::showPreviewed);
    connect(task_, &ImportTask::added, this, &AddDrawingsPage::showAdded);
    // These edits change the request that add() would send, so the kept preview is dropped rather
    // than added under the new settings.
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
    // Files already listed by full path are skipped, so dropping the same picture twice adds it
    // once.
    for (const QString& file : files) {
        if (files_.contains(file))
            continue;
        files_.append(file);
        fileList_->addItem(QFileInfo(file).fileName());
    }
    // Only an empty name is filled in, from the first file: "/x/Casa.Grande.PNG" gives
    // "casa.grande".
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
    // A cancelled dialog returns an empty list, so nothing is added and only the kept preview is
    // dropped.
    addFiles(QFileDialog::getOpenFileNames(
        this, tr("Choose pictures"), QString(),
        tr("Pictures and PDF (*.pdf *.png *.jpg *.jpeg *.svg *.svgz *.tif *.tiff *.bmp *.gif "
           "*.webp);;All files (*)")));
}

void AddDrawingsPage::dragEnterEvent(QDragEnterEvent* event) {
    // Drags are accepted only when the page may add and they carry URLs; the drop handler then
    // keeps just the local files among them.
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
    // While the task runs, the page list is being filled by it, so nothing is cleared; the task's
    // end handlers refresh the buttons instead.
    if (isWorking())
        return;
    preview_ = {};
    pages_->clear();
    pages_->show();
    message_->clear();
    details_->clear();
    details_->hide();
    detailsButton_->setChecked(false);
    detailsButton_->hide();
    updateButtons();
}

bool AddDrawingsPage::isWorking() const {
    return task_->isRunning();
}

void AddDrawingsPage::cancel() {
    // After cancelling, the result still arrives through showPreviewed or showAdded with its
    // cancelled flag set. The disabled Cancel button keeps a second press from being sent
    // meanwhile.
    if (!isWorking())
        return;
    task_->cancel();
    cancel_->setEnabled(false);
    message_->setText(tr("Stopping…"));
}

void AddDrawingsPage::updateButtons() {
    const bool working = isWorking();
    const bool named = !name_->text().trimmed().isEmpty();
    // Preview needs the add right, a name that is not blank once trimmed, at least one file, and
    // an idle task. Add also needs a preview that every page passed.
    previewButton_->setEnabled(rights_.add && named && !files_.isEmpty() && !working);
    add_->setEnabled(rights_.add && preview_.acceptable() && !working);
    for (QWidget* input : std::initializer_list<QWidget*>{fileList_, name_, small_, append_})
        input->setEnabled(!working);
    // The four buttons skipped here get their state elsewhere in this method or from the details
    // handling; the rest, such as Choose and Start again, are disabled while working.
    for (QPushButton* button : findChildren<QPushButton*>())
        if (button != cancel_ && button != previewButton_ && button != add_ &&
            button != detailsButton_)
            button->setEnabled(!working);
    progress_->setVisible(working);
    cancel_->setVisible(working);
    cancel_->setEnabled(working);
    // This comes last: without the add right the whole page is disabled, whatever was set above.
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
    // The step hook goes through unchanged with each request, both for preview and for add.
    request.onStep = stepHook_;
    return request;
}

// Always emits finished(false) and returns false, so every refusing path in showPreview and
// addToBook reads as one failed step.
bool AddDrawingsPage::refuse(const QString& message) {
    message_->setText(message);
    emit finished(false);
    return false;
}

bool AddDrawingsPage::showPreview() {
    if (isWorking())
        return false;
    // The old preview and page list go first, so a refusal below leaves nothing stale to add.
    forgetPreview();
    if (!rights_.add)
        return refuse(QString());
    const QString name = name_->text().trimmed();
    if (const auto refusal = add_drawing::nameRefusal(name))
        return refuse(tr("This name cannot be used: %1").arg(add_drawing::wording(*refusal)));
    // The importer's own words for this are the command line's.
    const QString drawing = QFile::decodeName(
        add_drawing::drawingNameFor(QFile::encodeName(name), small_->isChecked()));
    const QList<Drawing> drawings = readCatalogue(book_);
    const bool exists = std::any_of(drawings.begin(), drawings.end(), [&](const Drawing& known) {
        return known.name.compare(drawing, Qt::CaseInsensitive) == 0;
    });
    if (exists && !append_->isChecked())
        return refuse(tr("The book already has a drawing \"%1\". Tick \"Add the pages to the "
                         "drawing of this name\", or choose another name.")
                          .arg(drawing));
    // A range of 0 to 0 shows a busy bar until the task's first progress signal sets a real range.
    progress_->setRange(0, 0);
    message_->setText(tr("Reading and cleaning the pages…"));
    task_->preview(request());
    // updateButtons reads isWorking, so it is called after the task has been started.
    updateButtons();
    return true;
}

void AddDrawingsPage::showProgress(int done, int count) {
    progress_->setRange(0, count);
    progress_->setValue(done);
}

void AddDrawingsPage::showPagePreviewed(const add_drawing::ImportPage& page) {
    // Each item lists the file name, then the tier if the page was taken, then any refusal and any
    // notes, one per line. The icon is set only when a cleaned page image exists.
    QStringList lines{shortName(page.from)};
    if (page.taken())
        lines.append(tierShown(page.tier));
    if (page.refusal)
        lines.append(tr("Not taken: %1").arg(add_drawing::wording(*page.refusal)));
    for (const add_drawing::Message& note : page.notes)
        lines.append(add_drawing::wording(note));
    auto* item = new QListWidgetItem(lines.join(QLatin1Char('\n')));
    if (!page.shownPage.isNull())
        item->setIcon(QIcon(QPixmap::fromImage(page.shownPage)));
    pages_->addItem(item);
}

void AddDrawingsPage::showPreviewed(const add_drawing::Preview& preview) {
    // This first call re-enables the inputs now that the task has ended. The second call, after
    // preview_ is stored, lets the Add button follow the new preview.
    updateButtons();
    if (preview.cancelled) {
        // On cancel preview_ stays as forgetPreview left it, so Add stays disabled.
        pages_->clear();
        message_->setText(tr("Stopped: nothing was added."));
        emit finished(false);
        return;
    }
    preview_ = preview;
    QStringList lines;
    for (const add_drawing::Message& refusal : preview_.refusals)
        lines.append(add_drawing::refusalLine(refusal));
    const bool acceptable = preview_.acceptable();
    lines.append(acceptable ? tr("Every page can go in. Look at them, then press \"Add to the "
                                 "book\".")
                            : tr("Some pages cannot go in (see why above): nothing will be "
                                 "added."));
    message_->setText(lines.join(QLatin1Char('\n')));
    updateButtons();
    emit finished(acceptable);
}

bool AddDrawingsPage::addToBook() {
    if (isWorking())
        return false;
    // The refusal repeats the message already shown, such as the preview's reasons, as the
    // finished(false) step's message.
    if (!preview_.acceptable() || !rights_.add)
        return refuse(message_->text());
    progress_->setRange(0, static_cast<int>(preview_.pages.size()));
    progress_->setValue(0);
    message_->setText(tr("Adding the pages…"));
    task_->add(request(), preview_);
    updateButtons();
    return true;
}

void AddDrawingsPage::showAdded(const add_drawing::Outcome& outcome) {
    updateButtons();
    if (outcome.cancelled) {
        message_->setText(tr("Stopped: nothing was added."));
        emit finished(false);
        return;
    }
    // The count and name are read before startAgain, because startAgain clears preview_ through
    // forgetPreview.
    const int count = static_cast<int>(preview_.pages.size());
    const QString drawing = preview_.drawing;
    if (outcome.added) {
        // startAgain also clears the message and the report, so the success message and details
        // are set after it.
        startAgain();
        emit bookChanged();
        message_->setText(tr("%n page(s) of \"%1\" are in the book; the child sees them at the "
                             "book's next start.",
                             nullptr, count)
                              .arg(drawing));
    } else {
        message_->setText(add_drawing::nothingAdded());
    }
    // The page table and every note, on demand: a hundred pages' report does
    // not fit the window.
    details_->setPlainText(outcome.lines.join(QLatin1Char('\n')));
    // The same button reads "Show why" when the add failed, since the report then holds the
    // reasons.
    detailsButton_->setText(outcome.added ? tr("Show the page table") : tr("Show why"));
    detailsButton_->show();
    emit finished(outcome.added);
}

} // namespace binimus::parents
