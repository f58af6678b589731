/*
 * Dialog shown after an interrupted database build. It reads the marker file's recorded font path
 * into Label3, and its buttons view, delete or move that font. timerdatabaseerrorTimer reads the
 * marker first and runs the dialog modally only if that succeeded. Every button works on
 * recordedFile, and delete and move remove the marker after a confirmed attempt. Closing through
 * done runs FormClose, which deletes the marker if it is still there and reports how that went.
 */
#include "gui/fontdb/DatabaseErrorForm.h"

#include "engine/fontdb/BuildMarker.h"
#include "gui/widgets/FontViewer.h"
#include "gui/widgets/MessageBoxes.h"
#include "platform/Error.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace glyphscope {

namespace {

namespace text = recoverytext;

void beep() {
    QApplication::beep();
}

// Shows the message with a Cancel button; the failure reports below use it.
void errorWithCancel(QWidget* parent, MessageId message) {
    showMessage(parent, message, QMessageBox::Cancel);
}

} // namespace

TDatabaseerror::TDatabaseerror(std::filesystem::path marker, std::filesystem::path problemFolder,
                               QWidget* parent)
    : QDialog(parent), marker_(std::move(marker)), problemFolder_(std::move(problemFolder)) {
    setObjectName("Databaseerror");
    setWindowTitle(text::kCaption);
    setFixedSize(409, 266);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    Label1 = new QLabel(text::kExplanation, this);

    Label1->setObjectName("Label1");
    Label1->setWordWrap(true);
    Label2 = new QLabel(text::kLastScanned, this);
    Label2->setObjectName("Label2");
    Label3 = new QLabel(this);
    Label3->setObjectName("Label3");
    Label3->setWordWrap(true);
    Label3->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = Label3->font();
    bold.setBold(true);
    Label3->setFont(bold);

    btnview = new QPushButton(text::kViewButton, this);

    btnview->setObjectName("btnview");
    btnview->setToolTip(text::kViewHint);
    btndelete = new QPushButton(text::kDeleteButton, this);
    btndelete->setObjectName("btndelete");
    btndelete->setToolTip(text::kDeleteHint);
    btnmove = new QPushButton(text::kMoveButton, this);
    btnmove->setObjectName("btnmove");
    btnmove->setToolTip(text::kMoveHint);
    connect(btnview, &QPushButton::clicked, this, &TDatabaseerror::btnviewClick);
    connect(btndelete, &QPushButton::clicked, this, &TDatabaseerror::btndeleteClick);
    connect(btnmove, &QPushButton::clicked, this, &TDatabaseerror::btnmoveClick);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnview);
    buttons->addWidget(btndelete);
    buttons->addWidget(btnmove);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addSpacing(6);
    layout->addWidget(Label2);
    layout->addWidget(Label3);
    layout->addStretch();
    layout->addLayout(buttons);

    // The explanation's leading blanks leave room for the icon on its first line.
    auto* icon = new QLabel(this);
    // The icon is as tall as one line of the explanation's font, so it fits the room on that first
    // line.
    const int side = Label1->fontMetrics().height();
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(side, side));
    const QMargins margins = layout->contentsMargins();
    icon->move(margins.left(), margins.top());
    icon->raise();
}

bool TDatabaseerror::loadMarker() {
    try {
        const auto lines = readInterruptedBuildMarker(marker_);
        // A marker that yields no lines hands recordedFontPath an empty list rather than failing.
        Label3->setText(
            QString::fromStdString(recordedFontPath(lines.value_or(std::vector<std::string>{}))));
        return true;
    } catch (const Error& error) {
        showError(parentWidget(), error);
        return false;
    }
}

void TDatabaseerror::timerdatabaseerrorTimer() {
    if (!loadMarker())
        return;
    beep();
    exec();
}

// The path is whatever loadMarker put into Label3. An empty label, or a path that is missing or
// not a regular file, yields an empty path, which every button treats as nothing to do. The
// error_code overload keeps is_regular_file from throwing.
std::filesystem::path TDatabaseerror::recordedFile() const {
    const std::filesystem::path file = Label3->text().toStdString();
    std::error_code error;
    return std::filesystem::is_regular_file(file, error) ? file : std::filesystem::path();
}

void TDatabaseerror::btnviewClick() {
    if (const auto file = recordedFile(); !file.empty())
        openInFontViewer(QString::fromStdString(file.string()), this);
}

void TDatabaseerror::btndeleteClick() {
    const auto file = recordedFile();
    if (file.empty())
        return;
    beep();
    // A declined confirmation returns before the marker is deleted, so FormClose still finds it.
    if (!confirm(this, MessageId::DeleteFontFile))
        return;
    if (deleteFontFile(file))
        showMessage(this, MessageId::FontFileDeleted);
    else
        errorWithCancel(this, MessageId::FontFileNotDeleted);
    // The marker is deleted whether or not the font file was, and the result of that deletion is
    // not checked here.
    deleteInterruptedBuildMarker(marker_);
}

void TDatabaseerror::btnmoveClick() {
    const auto file = recordedFile();
    if (file.empty())
        return;
    beep();
    if (!confirm(this, MessageId::MoveFontFile))
        return;
    // The move reports success or failure with a bool; the marker goes afterwards either way, as
    // with delete.
    if (MoveToProblemFonts(file, problemFolder_))
        showMessage(this, MessageId::FontFileMoved);
    else
        errorWithCancel(this, MessageId::FontFileNotMoved);
    deleteInterruptedBuildMarker(marker_);
}

// accept and reject both end in done, so FormClose runs however the dialog is closed.
void TDatabaseerror::done(int result) {
    FormClose();
    QDialog::done(result);
}

// When a button has already removed the marker, exists is false and the dialog closes silently.
// Otherwise the user is told first, and then the result of the deletion is reported.
void TDatabaseerror::FormClose() {
    std::error_code error;
    if (!std::filesystem::exists(marker_, error))
        return;
    beep();
    showMessage(this, MessageId::LogFileNotice);
    if (deleteInterruptedBuildMarker(marker_))
        showMessage(this, MessageId::LogFileDeleted);
    else
        errorWithCancel(this, MessageId::LogFileNotDeleted);
}

} // namespace glyphscope
