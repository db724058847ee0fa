/*
 * Shows the book's settings as controls and saves each change at once into the book's own settings
 * file. refresh reads the settings in force into shown_ and sets every control with its signals
 * blocked, so showing a value never writes it back. A user's change goes through change, which
 * rereads the file, sets one canonical value, writes the file and refreshes. The controls are
 * enabled only with the add right, and change checks that right again.
 */
#include "settings_page.h"

#include "book_location.h"
#include "platform_error.h"
#include "size_preview.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace binimus::parents {

namespace {

QLabel* explanation(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    // The left margin of 24 indents the text under the control added just before it.
    label->setContentsMargins(24, 0, 0, 8);
    return label;
}

} // namespace

SettingsPage::SettingsPage(const QString& book, QWidget* parent)
    : QWidget(parent), book_(book), where_(new QLabel), sound_(new QCheckBox(tr("Play &sounds"))),
      fill_(new QRadioButton(tr("&Fill the screen"))),
      design_(new QRadioButton(tr("As &designed, not enlarged"))),
      factor_(new QRadioButton(tr("&Larger, by"))), factorValue_(new QDoubleSpinBox),
      sizes_(new QButtonGroup(this)), preview_(new SizePreview),
      clicks_(new QCheckBox(tr("Draw with &clicks"))),
      stay_(new QCheckBox(tr("S&tay in the book"))), message_(new QLabel) {
    where_->setObjectName(QStringLiteral("where"));
    sound_->setObjectName(QStringLiteral("sound"));
    fill_->setObjectName(QStringLiteral("fill"));
    design_->setObjectName(QStringLiteral("design"));
    factor_->setObjectName(QStringLiteral("factor"));
    factorValue_->setObjectName(QStringLiteral("factorValue"));
    preview_->setObjectName(QStringLiteral("preview"));
    clicks_->setObjectName(QStringLiteral("clicks"));
    stay_->setObjectName(QStringLiteral("stay"));
    message_->setObjectName(QStringLiteral("message"));
    where_->setWordWrap(true);
    message_->setWordWrap(true);
    // The spin box is held to the same factor range that --set accepts.
    factorValue_->setRange(book::SmallestSizeFactor, book::LargestSizeFactor);
    factorValue_->setSingleStep(0.25);
    factorValue_->setDecimals(2);
    factorValue_->setSuffix(QStringLiteral(" ×"));

    // In the group the three buttons exclude one another, and one signal covers all three.
    for (QRadioButton* button : {fill_, design_, factor_})
        sizes_->addButton(button);
    auto* factorRow = new QHBoxLayout;
    factorRow->addWidget(factor_);
    factorRow->addWidget(factorValue_);
    factorRow->addStretch();
    auto* sizeChoices = new QVBoxLayout;
    sizeChoices->addWidget(fill_);
    sizeChoices->addWidget(design_);
    sizeChoices->addLayout(factorRow);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->setContentsMargins(0, 0, 0, 0);
    sizeRow->addLayout(sizeChoices);
    sizeRow->addWidget(preview_);
    sizeRow->addStretch();
    auto* sizeTitle = new QLabel(tr("Size of the book"));
    QFont bold = sizeTitle->font();
    bold.setBold(true);
    sizeTitle->setFont(bold);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(where_);
    layout->addSpacing(8);
    layout->addWidget(sound_);
    layout->addWidget(explanation(tr("The book plays a short sound when the child turns a page "
                                     "or takes back a step. Off, it stays silent and never "
                                     "uses the computer's sound system: good for a classroom.")));
    layout->addWidget(sizeTitle);
    layout->addLayout(sizeRow);
    layout->addWidget(explanation(tr("How large the child sees the book: the whole screen, the "
                                     "book's own size, or that size enlarged.")));
    layout->addWidget(clicks_);
    layout->addWidget(explanation(
        tr("With the pencil and the line, one click starts and the next click ends, so the child "
           "need not hold the button while moving: for small hands, a touchpad, a switch or a "
           "head mouse.")));
    layout->addWidget(stay_);
    layout->addWidget(explanation(
        tr("While the book is open it keeps the keyboard, so the child cannot leave it or lose "
           "it by accident (Alt+Tab, Alt+F4, the Windows key do nothing); the book's door still "
           "leaves.")));
    layout->addWidget(message_);
    layout->addStretch();

    connect(sound_, &QCheckBox::toggled, this, [this](bool on) {
        change(QStringLiteral("sound"), on ? QStringLiteral("on") : QStringLiteral("off"));
    });
    connect(clicks_, &QCheckBox::toggled, this, [this](bool on) {
        change(QStringLiteral("drawing"), on ? QStringLiteral("click") : QStringLiteral("drag"));
    });
    connect(stay_, &QCheckBox::toggled, this, [this](bool on) {
        change(QStringLiteral("stay"), on ? QStringLiteral("on") : QStringLiteral("off"));
    });
    // Only the newly checked button is taken, so one choice writes once, not once for the button
    // turned off as well.
    connect(sizes_, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool on) {
        if (on)
            sizeChanged();
    });
    // Changing the factor while fill or design is chosen saves nothing.
    connect(factorValue_, &QDoubleSpinBox::valueChanged, this, [this] {
        if (factor_->isChecked())
            sizeChanged();
    });
}

void SettingsPage::setRights(const PageRights& rights) {
    rights_ = rights;
    refresh();
}

void SettingsPage::refresh() {
    const QString folder = QDir::toNativeSeparators(book_);
    where_->setText((book_ == userBookFolder()
                         ? tr("These settings change your own copy of the book, in %1.")
                         : tr("These settings change the book in %1."))
                        .arg(folder) +
                    QLatin1Char(' ') + tr("The child's book takes them at its next start."));
    // Without the read right, the controls show a default BookSettings, not the book's.
    shown_ = rights_.read ? book::readBookSettings(book_).settings : book::BookSettings{};
    {
        // The group tells of its buttons' changes even while they are quiet.
        const QSignalBlocker quiet[] = {QSignalBlocker(sound_),       QSignalBlocker(clicks_),
                                        QSignalBlocker(stay_),        QSignalBlocker(fill_),
                                        QSignalBlocker(design_),      QSignalBlocker(factor_),
                                        QSignalBlocker(factorValue_), QSignalBlocker(sizes_)};
        sound_->setChecked(shown_.sound);
        clicks_->setChecked(shown_.drawByClicks);
        stay_->setChecked(shown_.stay);
        using Choice = book::BookSize::Choice;
        fill_->setChecked(shown_.size.choice == Choice::Fill);
        design_->setChecked(shown_.size.choice == Choice::Design);
        factor_->setChecked(shown_.size.choice == Choice::Factor);
        // A book not set to a factor shows 1.5, ready for when Larger is chosen.
        factorValue_->setValue(shown_.size.choice == Choice::Factor ? shown_.size.factor : 1.5);
    }
    // The preview follows the stored size, not the spin box.
    preview_->setSize(shown_.size);
    // Reading alone shows the values greyed out; changing them needs the add right.
    for (QWidget* control : std::initializer_list<QWidget*>{sound_, fill_, design_, factor_,
                                                            factorValue_, clicks_, stay_})
        control->setEnabled(rights_.add);
}

void SettingsPage::sizeChanged() {
    if (fill_->isChecked())
        change(QStringLiteral("size"), QStringLiteral("fill"));
    else if (design_->isChecked())
        change(QStringLiteral("size"), QStringLiteral("design"));
    else
        change(QStringLiteral("size"), QString::number(factorValue_->value()));
}

void SettingsPage::change(const QString& key, const QString& value) {
    // Changes are ignored without the add right, even though the controls are disabled then as
    // well.
    if (!rights_.add)
        return;
    try {
        const QString path = book::settingsFilePath(book_);
        // Rereads the file on each change, so values written elsewhere in the meantime, such as by
        // --set, are kept.
        book::SettingValues values = book::readSettingsFile(path).values;
        // A value that canonicalSettingValue refuses leaves the key as it was; the file is
        // rewritten either way.
        if (const std::optional<QString> canonical = book::canonicalSettingValue(key, value))
            values[key] = *canonical;
        book::writeSettingsFile(path, values);
        message_->setText(tr("Saved. The child's book takes it at its next start."));
    } catch (const PlatformError& error) {
        message_->setText(tr("The setting could not be saved: %1").arg(error.description()));
    }
    // Rereads the settings in force, so the controls show what was stored, and they show the
    // earlier value again after a failure.
    refresh();
}

} // namespace binimus::parents
