/*
 * Runs the filter window as a four-page wizard over its own FontFilter copy taken from the
 * workspace. The check boxes are built once in kFilterBoxes order and placed on the page of their
 * group; each click, group button or weight change writes to filter_, and publish then hands the
 * whole filter to the workspace. Next asks the filter whether the page may be left and fills the
 * summary before it is shown; the summary's count runs on a BackgroundJob over a snapshot of the
 * filter. Closing depends on closeAllowed_, which only the two closing buttons set, and done
 * announces an active filter through the PageHost.
 */
#include "gui/fontdb/FormFilter.h"

#include "gui/fontdb/FilterWeightPanel.h"
#include "gui/widgets/BackgroundJob.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/workspace/PageHost.h"
#include "gui/workspace/Workspace.h"
#include "platform/Error.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace glyphscope {

namespace {

constexpr int kBalloonMs = 3000;
const QColor kListed(0x00, 0x51, 0xE7); // a blue
const QColor kNone(0x80, 0x80, 0x80);

// showPage indexes this by the current page, so the order must follow PageIndex.
constexpr std::array<const char*, 4> kHeaders{"Can you gues Font Family?",
                                              "Can you gues Font Style?", "Can you gues Font Type?",
                                              "Resume and set filter settings"};

// The descriptions beside the family boxes.
const char* familyDescription(const std::string& caption) {
    // Captions are matched exactly; any other caption gets the "dontknow" text.
    if (caption == "Swiss")
        return "Specifies a proportional font without serifs - Arial, Tahoma, Trebuchet MS..";
    if (caption == "Roman")
        return "Specifies a proportional font with serifs - Times New Roman, Garamond, Georgia..";
    if (caption == "Script")
        return "Specifies a font that is designed to look like handwriting; examples include "
               "Script, Comic Sans, Cursive..";
    if (caption == "Modern")
        return "Specifies a monospace font with or without serifs. Monospace fonts are usually "
               "modern; examples include Pica, Elite, and Courier New\u00AE.";
    if (caption == "Decorative")
        return "Specifies a novelty font. An example is Old English.";
    return "(or dontknow)  This name is used when information about a font does not exist or "
           "does not matter.";
}

// Gives the group whose boxes a page holds; the summary page also yields Type, so callers rule out
// Multipreview first.
FilterGroup pageGroup(int page) {
    return page == Tformfilter::ImageLoad   ? FilterGroup::Family
           : page == Tformfilter::pgcompare ? FilterGroup::Style
                                            : FilterGroup::Type;
}

void showSummaryLabel(QLabel* label, const std::string& text) {
    // The literal "None" is shown grey; any other text means something is listed and gets the
    // listed colour.
    const bool none = text == "None";
    label->setText(QString::fromStdString(text));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, none ? kNone : kListed);
    label->setPalette(palette);
}

} // namespace

Tformfilter::Tformfilter(Workspace& workspace, PageHost& host, QWidget* parent)
    : QDialog(parent), workspace_(workspace), host_(host), filter_(workspace.databaseFilter()),
      counting_(new BackgroundJob(this)) {
    setObjectName("formfilter");
    setWindowTitle("Database Filter");
    // No close box: the window closes through its buttons only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    // Box i matches filter index i, which showFilter and boxClicked both rely on.
    for (std::size_t i = 0; i < kFilterBoxes.size(); ++i) {
        boxes[i] = new QCheckBox(kFilterBoxes[i].caption, this);
        boxes[i]->setObjectName(kFilterBoxes[i].name);
        boxes[i]->setProperty("tag", kFilterBoxes[i].tag);
        // clicked fires only for the user's own clicks, not for setChecked in showFilter, so
        // redrawing never writes back into the filter.
        connect(boxes[i], &QCheckBox::clicked, this, [this, i] { boxClicked(int(i)); });
    }

    header = new QLabel(this);

    header->setObjectName("header");
    QFont bold = header->font();
    bold.setBold(true);
    // The header is 1.3 times the default point size, so 9 points becomes 11.7.
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    header->setFont(bold);

    // The panel must exist before the pages are built, because createStylePage puts it into its
    // layout.
    weights = new FilterWeightPanel(filter_, this);

    weights->setObjectName("weights");
    connect(weights, &FilterWeightPanel::weightsChanged, this, &Tformfilter::publish);

    pages = new QStackedWidget(this);

    pages->setObjectName("pages");
    // The order of these pages must match the PageIndex values used by showPage, updateButtons and
    // nextClicked.
    pages->addWidget(createGroupPage(FilterGroup::Family, "Font Families"));
    pages->addWidget(createStylePage());
    pages->addWidget(createGroupPage(FilterGroup::Type, "Font Types"));
    pages->addWidget(createSummaryPage());

    btnresetall = new QPushButton("Reset all", this);

    btnresetall->setObjectName("btnresetall");
    btnback = new QPushButton("< &Back", this);
    btnback->setObjectName("btnback");
    btnnext = new QPushButton("&Next >", this);
    btnnext->setObjectName("btnnext");
    btnfinish = new QPushButton("Set Filter", this);
    btnfinish->setObjectName("btnfinish");
    btncancel = new QPushButton("Close", this);
    btncancel->setObjectName("btncancel");
    connect(btnresetall, &QPushButton::clicked, this, &Tformfilter::btnresetallClick);
    // Back needs no bounds check: showPage clamps the index.
    connect(btnback, &QPushButton::clicked, this, [this] { showPage(activePage() - 1); });
    connect(btnnext, &QPushButton::clicked, this, &Tformfilter::nextClicked);
    connect(btnfinish, &QPushButton::clicked, this, &Tformfilter::WizardFinishButtonClick);
    connect(btncancel, &QPushButton::clicked, this, &Tformfilter::WizardCancelButtonClick);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnresetall);
    buttons->addStretch();
    for (QPushButton* button : {btnback, btnnext, btnfinish, btncancel})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(pages, 1);
    layout->addLayout(buttons);
    resize(560, 420);

    // showFilter sets the boxes before showPage fills the header and enables the buttons for the
    // first page.
    showFilter();
    showPage(ImageLoad);
}

QWidget* Tformfilter::createGroupPage(FilterGroup group, const char* title) {
    auto* page = new QWidget(this);
    auto* box = new QGroupBox(title, page);
    auto* grid = new QGridLayout(box);
    int row = 0;
    // Each box has a single group, so each is placed on exactly one page; the grid takes it as a
    // child of the group box.
    for (std::size_t i = 0; i < kFilterBoxes.size(); ++i) {
        if (kFilterBoxes[i].group != group)
            continue;
        grid->addWidget(boxes[i], row, 0, Qt::AlignTop);
        // Only family boxes get a wrapped description in column 1, which takes the spare width.
        if (group == FilterGroup::Family) {
            auto* description = new QLabel(familyDescription(kFilterBoxes[i].caption), box);
            description->setWordWrap(true);
            grid->addWidget(description, row, 1);
        }
        ++row;
    }
    grid->setColumnStretch(1, 1);
    auto* checkAll = new QPushButton("Check all", page);
    auto* uncheckAll = new QPushButton("Uncheck all", page);
    // One lambda serves both buttons; `on` tells checking from unchecking.
    for (auto [button, on] : {std::pair{checkAll, true}, std::pair{uncheckAll, false}})
        connect(button, &QPushButton::clicked, this, [this, group, on] {
            // After a group change the whole filter is redrawn, which also updates the buttons
            // that depend on whether the group is empty.
            filter_.setGroupChecked(group, on);
            showFilter();
            publish();
        });
    auto* side = new QVBoxLayout;
    side->addWidget(checkAll);
    side->addWidget(uncheckAll);
    side->addStretch();
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(box, 1);
    layout->addLayout(side);
    return page;
}

QWidget* Tformfilter::createStylePage() {
    auto* page = new QWidget(this);
    // The style group page is nested in this page, with the weight panel moved below it.
    auto* styles = createGroupPage(FilterGroup::Style, "Style ");
    styles->setParent(page);
    auto* regular = box("cbRegular");
    regular->setText(regular->text() + "  (other)");
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel("What about font weight?", page));
    layout->addWidget(styles);
    layout->addWidget(weights);
    return page;
}

QWidget* Tformfilter::createSummaryPage() {
    auto* page = new QWidget(this);
    auto* group = new QGroupBox("Filter properties", page);
    lbexfam = new QLabel(group);
    lbexfam->setObjectName("lbexfam");
    lbexsty = new QLabel(group);
    lbexsty->setObjectName("lbexsty");
    lbextyp = new QLabel(group);
    lbextyp->setObjectName("lbextyp");
    lbweight = new QLabel(group);
    lbweight->setObjectName("lbweight");
    lbtotal = new QLabel(group);
    lbtotal->setObjectName("lbtotal");
    for (QLabel* label : {lbexfam, lbexsty, lbextyp, lbweight, lbtotal})
        label->setWordWrap(true);
    // The bar stays hidden until a count starts, and countEnded hides it again.
    progres = new QProgressBar(group);
    progres->setObjectName("progres");
    progres->hide();
    btncalculate = new QPushButton("Calculate number of fonts", group);
    btncalculate->setObjectName("btncalculate");
    connect(btncalculate, &QPushButton::clicked, this, &Tformfilter::JvXPButton1Click);
    // The job's range and position drive the bar; counts are cast to int for QProgressBar.
    connect(counting_, &BackgroundJob::rangeReported, progres,
            [this](qint64 count) { progres->setMaximum(int(count)); });
    connect(counting_, &BackgroundJob::positionReported, progres,
            [this](qint64 index) { progres->setValue(int(index)); });
    // A failure is only stored here; countEnded shows it when the job finishes.
    connect(counting_, &BackgroundJob::failed, this,
            [this](const QString& message) { countFailure_ = message; });
    connect(counting_, &BackgroundJob::finished, this, &Tformfilter::countEnded);
    auto* form = new QFormLayout(group);
    form->addRow("Excluded font families:", lbexfam);
    form->addRow("Excluded font styles:", lbexsty);
    form->addRow("Excluded font types:", lbextyp);
    form->addRow("Font weight thresholds:", lbweight);
    form->addRow(btncalculate);
    form->addRow("Total fonts:", lbtotal);
    form->addRow(progres);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addStretch();
    return page;
}

QCheckBox* Tformfilter::box(const char* name) const {
    const std::optional<int> index = FontFilter::boxIndex(name);
    // A name the filter does not know gives nullptr.
    return index ? boxes.at(std::size_t(*index)) : nullptr;
}

int Tformfilter::activePage() const {
    return pages->currentIndex();
}

void Tformfilter::showFilter() {
    // Captions keep their own notes ("Regular  (other)"); the filter matches by tag and name.
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setChecked(filter_.checked(int(i)));
    weights->showFilter();
    updateButtons();
}

void Tformfilter::publish() {
    // The whole filter is handed over each time, not just the change.
    workspace_.setDatabaseFilter(filter_);
}

void Tformfilter::boxClicked(int index) {
    // The box has already toggled when clicked fires, so its state is the new value.
    filter_.setChecked(index, boxes.at(std::size_t(index))->isChecked());
    publish();
    updateButtons();
}

void Tformfilter::showPage(int page) {
    // Out-of-range requests are clamped: Back from page 0 asks for -1 and stays on 0.
    pages->setCurrentIndex(std::clamp(page, 0, pages->count() - 1));
    header->setText(kHeaders.at(std::size_t(activePage())));
    updateButtons();
}

void Tformfilter::updateButtons() {
    const int page = activePage();
    btnback->setVisible(page != ImageLoad);
    btnnext->setVisible(page != Multipreview);
    // Only the summary page offers "Set Filter", and only it hides Next.
    btnfinish->setVisible(page == Multipreview);
    // A page whose whole group is unchecked can be left neither forward nor by closing.
    const bool groupEmpty = page != Multipreview && filter_.checkedInGroup(pageGroup(page)) == 0;
    btnnext->setEnabled(!groupEmpty);
    btncancel->setEnabled(!groupEmpty);
    btnback->setEnabled(!groupEmpty);
}

void Tformfilter::nextClicked() {
    const int page = activePage();
    if (page == Multipreview)
        return;
    // A returned message means the page's choices are refused; the wizard stays on this page.
    if (const auto refusal = filter_.pageRefusal(pageGroup(page))) {
        QApplication::beep();
        showError(this, QString::fromStdString(*refusal));
        return;
    }
    // Run is the last group page, so the summary is filled just before it is shown.
    if (page == Run)
        refreshSummary();
    showPage(page + 1);
}

void Tformfilter::refreshSummary() {
    const FilterSummary summary = filter_.summary();
    showSummaryLabel(lbexfam, summary.lbexfam);
    showSummaryLabel(lbexsty, summary.lbexsty);
    showSummaryLabel(lbextyp, summary.lbextyp);
    showSummaryLabel(lbweight, summary.lbweight);
    // Any earlier total no longer matches the new settings.
    lbtotal->clear();
}

void Tformfilter::btnresetallClick() {
    // After a reset the boxes, the workspace and the summary all follow the filter.
    filter_.resetAll();
    showFilter();
    publish();
    refreshSummary();
}

void Tformfilter::JvXPButton1Click() {
    // Only one count runs at a time; a click during a count is ignored.
    if (counting_->running())
        return;
    // With no database open the result is "0 of 0" without counting.
    const DatabaseFile* database = workspace_.database();
    lbtotal->setText("Processing..");
    progres->setValue(0);
    progres->show();
    // countEnded restores this cursor, whether the count succeeded or failed.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Both results are cleared so countEnded never shows a previous run's total or failure.
    countTotal_.clear();
    countFailure_.clear();
    // The filter as it is now: a box clicked during the count does not change it half-way.
    counting_->start([this, job = counting_, filter = filter_, database](JobControl& control) {
        const std::string total =
            database ? calculateNumberOfFonts(filter, *database, control).text() : "0 of 0";
        // The job does not write countTotal_ directly; it hands the text back through deliver.
        job->deliver([this, text = QString::fromStdString(total)] { countTotal_ = text; });
    });
}

void Tformfilter::countEnded() {
    // Paired with the override cursor set in JvXPButton1Click.
    QApplication::restoreOverrideCursor();
    progres->hide();
    progres->setValue(0);
    // A failure wins: the label is cleared and no total is shown.
    if (!countFailure_.isEmpty()) {
        lbtotal->clear();
        showError(this, countFailure_);
        return;
    }
    lbtotal->setText(countTotal_);
}

void Tformfilter::WizardFinishButtonClick() {
    // Set before accept, because done refuses to close while this is false.
    closeAllowed_ = true;
    FilterActive = filter_.computeFilterActive();
    accept();
}

void Tformfilter::WizardCancelButtonClick() {
    // A returned question must be confirmed; declining keeps the window open.
    if (const auto question = filter_.closeQuestion()) {
        QApplication::beep();
        if (!confirm(this, QString::fromStdString(*question)))
            return;
    }
    closeAllowed_ = true;
    FilterActive = filter_.computeFilterActive();
    reject();
}

void Tformfilter::showEvent(QShowEvent* event) {
    // Cleared on each show, so filterActive reads false while the window is up and a new session
    // again needs a button to close.
    FilterActive = false;
    closeAllowed_ = false;
    QDialog::showEvent(event);
}

void Tformfilter::closeEvent(QCloseEvent* event) {
    // Only the two closing buttons set the flag, so any other close is ignored.
    if (!closeAllowed_)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void Tformfilter::done(int result) {
    // Escape and the window manager reach here too; only the two buttons may close.
    if (!closeAllowed_)
        return;
    QDialog::done(result);
    // Cleared again at once, so the next Escape or window-manager close is refused.
    closeAllowed_ = false;
    if (!FilterActive)
        return;
    QApplication::beep();
    // balloonAnchor_ is a QPointer, so a destroyed anchor reads as null and the message note is
    // used instead.
    if (balloonAnchor_)
        host_.showBalloonAt(balloonAnchor_, MessageId::FilterActive, kBalloonMs);
    else
        host_.showMessageNote(MessageId::FilterActive, kBalloonMs);
}

} // namespace glyphscope
