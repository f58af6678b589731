/*
 * Holds the cropped-character list with its count and delete buttons, and turns the workspace's
 * modified image into character files in the cropped folder. Before reading the modified image the
 * panel emits aboutToReadModifiedImage. Every save goes through saveModifiedImage, which reloads
 * the list and count whatever the outcome. sampleChoice takes the selected file, or the first one,
 * as the search sample; with nothing cut yet it adds the whole picture only when that holds one
 * character. A double-click that ends in a usable sample moves on to the Run page.
 */
#include "gui/imaging/CroppedPanel.h"

#include "engine/imaging/CroppedCharacters.h"
#include "engine/imaging/ImageLoader.h"
#include "engine/imaging/InkRuns.h"
#include "engine/imaging/TextCut.h"
#include "gui/imaging/CroppedList.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/widgets/RadioGroup.h"
#include "gui/workspace/PageHost.h"
#include "gui/workspace/Workspace.h"
#include "platform/Error.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <filesystem>

namespace glyphscope {

namespace fs = std::filesystem;

namespace {

constexpr int kPanelWidth = 190;

void showFailure(QWidget* parent, const std::exception& error) {
    showError(parent, error);
}

} // namespace

CroppedPanel::CroppedPanel(Workspace& workspace, PageHost& host, QWidget* parent)
    : QWidget(parent), workspace_(workspace), host_(host) {
    setObjectName("CroppedPanel");
    setFixedWidth(kPanelWidth);
    thumb = new CroppedList(this);
    lbthumbcount = new QLabel("0", this);
    lbthumbcount->setObjectName("lbthumbcount");
    btndeletechar = new QPushButton("Delete", this);
    btndeletechar->setObjectName("btndeletechar");
    btndeletechar->setToolTip("Delete selected image");
    btndeleteall = new QPushButton("Delete all", this);
    btndeleteall->setObjectName("btndeleteall");
    btndeleteall->setToolTip("Delete all images");

    auto* count = new QHBoxLayout;
    count->addWidget(new QLabel("Cropped characters:", this));
    count->addWidget(lbthumbcount, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btndeletechar);
    buttons->addWidget(btndeleteall);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(count);
    layout->addWidget(thumb, 1);
    layout->addLayout(buttons);

    connect(btndeletechar, &QPushButton::clicked, this, &CroppedPanel::deleteOne);
    connect(btndeleteall, &QPushButton::clicked, this, &CroppedPanel::deleteAll);
    connect(thumb, &QListWidget::itemDoubleClicked, this, &CroppedPanel::thumbDoubleClicked);
}

const ImageModel& CroppedPanel::model() const {
    return workspace_.images();
}

int CroppedPanel::resizeSetting() const {
    return workspace_.settings().rgresize;
}

void CroppedPanel::applyTitlePlacement() {
    thumb->setTitlesShown(workspace_.settings().cbtitle);
}

void CroppedPanel::reloadList() {
    applyTitlePlacement();
    thumb->setDirectory(paths::croppedFolder());
}

void CroppedPanel::showCount() {
    lbthumbcount->setText(QString::number(thumb->count()));
}

bool CroppedPanel::modifiedImageReady() {
    // Receivers get a chance to act before the image is checked for emptiness.
    emit aboutToReadModifiedImage();
    return !model().modifiedImage.empty();
}

bool CroppedPanel::saveModifiedImage(const std::function<void(const Bitmap&)>& save) {
    workspace_.keepSampleSource();
    bool saved = true;
    try {
        // An Error is shown and reported as false, but the list is still reloaded so any files
        // already written appear.
        save(model().modifiedImage);
    } catch (const Error& error) {
        showFailure(this, error);
        saved = false;
    }
    reloadList();
    showCount();
    return saved;
}

void CroppedPanel::cropChars() {
    cutModifiedImage(true);
}

void CroppedPanel::cutModifiedImage(bool offerCleaning) {
    if (!modifiedImageReady())
        return;
    // Cutting the same image again shows a message instead of writing the characters a second
    // time.
    if (lastCut_.alreadyCut(model().modifiedImage)) {
        showMessage(this, MessageId::CharactersAlreadyCut);
        return;
    }
    const fs::path folder = paths::croppedFolder();
    std::vector<CroppedFile> written;
    if (!saveModifiedImage([&written, &folder](const Bitmap& picture) {
            written = SaveCroppedCharacters(picture, folder, "imgmod");
        }))
        return;
    // The cut is remembered only when it produced files, so an empty cut can be retried.
    if (!written.empty()) {
        lastCut_.remember(model().modifiedImage, folder, written);
        // The first character of this cut, wherever its name sorts among the earlier ones.
        thumb->selectRow(thumb->rowOf(written.front().name));
        return;
    }
    // The cut takes exactly black ink only: a picture not yet made black on white may hold
    // characters all the same.
    if (!offerCleaning || isBlackOnWhite(model().modifiedImage)) {
        showMessage(this, MessageId::NoCharacterFound);
        return;
    }
    // Declining the offer ends the cut with nothing written.
    if (showMessage(this, MessageId::NoCharacterCleanFirst, QMessageBox::Yes | QMessageBox::No) !=
        QMessageBox::Yes)
        return;
    try {
        workspace_.applyTool(ModifiedImageTool::AutoClean);
    } catch (const Error& error) {
        showFailure(this, error);
        return;
    }
    // The retry passes false, so there is at most one clean-and-cut round.
    cutModifiedImage(false);
}

void CroppedPanel::addModified() {
    if (modifiedImageReady())
        saveModifiedImage(
            [](const Bitmap& picture) { saveAddedImage(picture, paths::croppedFolder()); });
}

void CroppedPanel::deleteOne() {
    std::error_code error;
    // Without the folder there is nothing to delete.
    if (!fs::is_directory(paths::croppedFolder(), error))
        return;
    const int row = thumb->selectedRow();
    // Removal errors go into `error` and are ignored; the reload shows what is really left.
    if (row >= 0)
        fs::remove(thumb->fileAt(row), error);
    reloadList();
    showCount();
}

void CroppedPanel::deleteAll() {
    // An empty list needs no confirmation.
    if (thumb->count() == 0)
        return;
    if (confirm(this, MessageId::DeleteAllImages)) {
        applyTitlePlacement();
        wipe();
    }
    showCount();
}

void CroppedPanel::wipe() {
    // Forgetting the last cut lets the same image be cut again once the files are gone.
    lastCut_.forget();
    thumb->clear();
    const fs::path folder = paths::croppedFolder();
    std::error_code error;
    // The folder is removed and made again empty; errors are ignored and the reload shows the
    // result.
    fs::remove_all(folder, error);
    fs::create_directories(folder, error);
    reloadList();
    showCount();
}

bool CroppedPanel::sampleChoice() {
    host_.setBackEnabled(Page::Preview, true);
    emit aboutToReadModifiedImage();
    if (model().modifiedImage.empty()) {
        // With no modified image the panel asks for one to be opened and gives no sample.
        emit openRequested();
        return false;
    }
    if (thumb->count() == 0) {
        // Uncut, the whole picture is the sample only when it holds one character: a word
        // shrunk into the sample box matches no font, and nothing would say why.
        if (cutCharacterPictures(model().modifiedImage, 1).size() != 1) {
            showMessage(this, MessageId::NoCharacterToSearch);
            return false;
        }
        addModified();
    }
    if (thumb->count() > 0) {
        const int selected = thumb->selectedRow();
        // With nothing selected, the first entry in name order is the sample.
        const fs::path chosen = thumb->fileAt(selected >= 0 ? selected : 0);
        try {
            workspace_.chooseSample(LoadImageAsBitmap(chosen.string()), resizeSetting());
        } catch (const Error& error) {
            showFailure(this, error);
            return false;
        }
    }
    host_.hideBalloons();
    // A sample loaded but not usable ends the choice with a beep and a message.
    if (!model().sampleUsable()) {
        QApplication::beep();
        showMessage(this, MessageId::InvalidSample, QMessageBox::Cancel);
        return false;
    }
    return true;
}

void CroppedPanel::thumbDoubleClicked() {
    // Double-clicking an empty list does nothing.
    if (thumb->count() == 0)
        return;
    // The Run page is shown only when a usable sample was chosen.
    if (sampleChoice()) {
        host_.setBackEnabled(Page::Preview, true);
        host_.showPage(Page::Run);
    }
}

} // namespace glyphscope
