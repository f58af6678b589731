/*
 * Runs the picture file commands for the image page, using five file dialogs that the constructor
 * makes once and every later run reuses. Open and Sample images both go through openWith, which
 * runs a dialog and passes the cleaned path to openFile. openFile decodes the picture and only
 * then hands it to ImagePage::takeNewPicture, which is also where pasted or dropped picture data
 * ends up through openMimeData. Open and the modified-image save remember their folders in the
 * stored settings, the default-image save only in a member, and Save cropped copies every listed
 * file into a chosen folder.
 */
#include "gui/imaging/ImageFileCommands.h"

#include "engine/imaging/BmpWriter.h"
#include "engine/imaging/ImageLoader.h"
#include "gui/imaging/CroppedList.h"
#include "gui/imaging/CroppedPanel.h"
#include "gui/imaging/ImagePage.h"
#include "gui/widgets/BitmapPicture.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/workspace/PageHost.h"
#include "gui/workspace/Workspace.h"
#include "platform/Error.h"
#include "platform/Paths.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QUrl>
#include <array>
#include <filesystem>

namespace glyphscope {

namespace fs = std::filesystem;

namespace {

// How long a sample's instruction note stays up, in milliseconds: 60000 ms is one minute.
constexpr int kSampleBalloonMs = 60000;

// Pairs a file name inside the samples folder with the message note shown when exactly that file
// is opened.
struct SampleBalloon {
    const char* file;
    MessageId instructions;
};

// The four sample pictures that get a note; any other file opens with no note.
const std::array<SampleBalloon, 4> kSampleBalloons{{
    {"sample_1.bmp", MessageId::SampleBlackOnWhite},
    {"sample_brown.bmp", MessageId::SampleWhiteOnDark},
    {"sample_pink.bmp", MessageId::SampleDarkOnLight},
    {"sample_green.bmp", MessageId::SampleLightOnLighter},
}};

// Start folder of the sample dialog and of any save dialog with no remembered folder, and the base
// of the paths showSampleBalloon matches.
QString samplesFolder() {
    return QString::fromStdString(paths::samplesFolder().string());
}

// Accepts one existing file of the listed picture types; the page is the dialog's parent, so Qt
// deletes it with the page.
QFileDialog* openDialog(const char* name, QWidget* parent) {
    auto* dialog = new QFileDialog(parent, "Open sample image");
    dialog->setObjectName(name);
    dialog->setNameFilter("Image files (*.bmp *.jpg *.jpeg *.png *.ico *.gif *.wmf *.emf)");
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    return dialog;
}

// setDefaultSuffix adds .bmp to a name typed without a suffix, so "glyph" is saved as "glyph.bmp".
QFileDialog* saveDialog(const char* name, const QString& title, QWidget* parent) {
    auto* dialog = new QFileDialog(parent, title);
    dialog->setObjectName(name);
    dialog->setNameFilter("Bitmap Image(*.bmp)");
    dialog->setDefaultSuffix("bmp");
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    return dialog;
}

// The first selected path with redundant separators and . or .. parts removed, or empty when
// nothing was selected; this cleaned form is what the sample match compares.
QString chosenFile(const QFileDialog& dialog) {
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : QDir::cleanPath(files.first());
}

} // namespace

// Because the dialogs live as long as the page, each one keeps its last folder between runs unless
// a command sets it again.
ImageFileCommands::ImageFileCommands(Workspace& workspace, PageHost& host, ImagePage& page,
                                     const CroppedList& cropped)
    : QObject(&page), workspace_(workspace), host_(host), page_(page), cropped_(cropped) {
    imagedlg = openDialog("imagedlg", &page);
    sampleimagedlg = openDialog("sampleimagedlg", &page);
    dlgSavedefault = saveDialog("dlgSavedefault", "Save Default image as..", &page);
    dlgsavemodified = saveDialog("dlgsavemodified", "Save modified image as..", &page);
    browsecropped = new QFileDialog(&page, "Select folder for cropped images");
    browsecropped->setObjectName("browsecropped");
    browsecropped->setFileMode(QFileDialog::Directory);
    browsecropped->setOption(QFileDialog::ShowDirsOnly);
}

void ImageFileCommands::Open() {
    imagedlg->setDirectory(QString::fromStdString(workspace_.storedSettings().imagedlgInitialDir));
    if (!openWith(*imagedlg, true))
        return;
    // The folder comes from the model's file name after the load succeeded, so a cancelled or
    // failed open keeps the folder stored before.
    const std::string folder = QFileInfo(QString::fromStdString(workspace_.images().ImageFileName))
                                   .absolutePath()
                                   .toStdString();
    workspace_.updateStoredSettings(
        [&folder](ImageFormSettings& stored) { stored.imagedlgInitialDir = folder; });
}

void ImageFileCommands::SampleImages() {
    // Always starts in the samples folder, passes restartUndo false unlike Open, and stores no
    // folder.
    sampleimagedlg->setDirectory(samplesFolder());
    openWith(*sampleimagedlg, false);
}

bool ImageFileCommands::openWith(QFileDialog& dialog, bool restartUndo) {
    host_.hideBalloons();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QString path = chosenFile(dialog);
    // An empty selection is treated like a cancel.
    return !path.isEmpty() && openFile(path, restartUndo);
}

bool ImageFileCommands::openFile(const QString& path, bool restartUndo) {
    // Decoded before anything changes, so a file that cannot be read leaves the page as it was.
    Bitmap picture;
    try {
        picture = LoadImageAsBitmap(path.toStdString());
    } catch (const Error& error) {
        showMessage(&page_, MessageId::CannotOpenImage, QMessageBox::Ok,
                    {QFileInfo(path).fileName(), QString::fromStdString(error.what())});
        return false;
    }
    // The note is shown only when the path equals one of the sample files.
    showSampleBalloon(path);
    page_.takeNewPicture(picture, path.toStdString(), restartUndo);
    return true;
}

// Only the first URL is looked at, and it wins over image data when it is a local file; otherwise
// the image data is tried. Null data, data with no image, or an image that converts to an empty
// Bitmap all end in the notPicture message.
bool ImageFileCommands::openMimeData(const QMimeData* data, MessageId notPicture) {
    if (data && data->hasUrls() && data->urls().first().isLocalFile())
        return openFile(QDir::cleanPath(data->urls().first().toLocalFile()), true);
    const Bitmap picture = data && data->hasImage()
                               ? pictureBitmap(qvariant_cast<QImage>(data->imageData()))
                               : Bitmap();
    if (picture.empty()) {
        showMessage(&page_, notPicture);
        return false;
    }
    // Picture data has no file name, so an empty one is passed, and undo always restarts.
    page_.takeNewPicture(picture, "", true);
    return true;
}

void ImageFileCommands::paste() {
    openMimeData(QGuiApplication::clipboard()->mimeData(), MessageId::ClipboardHoldsNoPicture);
}

void ImageFileCommands::showSampleBalloon(const QString& path) {
    for (const SampleBalloon& sample : kSampleBalloons) {
        // The full cleaned path is compared, so a copy of a sample file in another folder shows no
        // note.
        if (path != QDir::cleanPath(samplesFolder() + "/" + sample.file))
            continue;
        host_.showMessageNote(sample.instructions, kSampleBalloonMs);
        return;
    }
}

QString ImageFileCommands::askSavePath(QFileDialog& dialog, const QString& startFolder) {
    // An empty startFolder, as on the first default-image save of a session, falls back to the
    // samples folder.
    dialog.setDirectory(startFolder.isEmpty() ? samplesFolder() : startFolder);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return chosenFile(dialog);
}

void ImageFileCommands::saveDefaultImage() {
    // Waiting slider work lands first so the saved picture matches what is shown; an empty default
    // image saves nothing and says nothing.
    page_.settle();
    if (workspace_.images().defaultImage.empty())
        return;
    const QString path = askSavePath(*dlgSavedefault, savedefaultFolder_);
    if (path.isEmpty())
        return;
    try {
        saveBmp(workspace_.images().defaultImage, path.toStdString());
        // The folder is kept only once saveBmp returned, so a failed save leaves the next start
        // folder unchanged.
        savedefaultFolder_ = QFileInfo(path).absolutePath();
    } catch (const Error& error) {
        showError(&page_, error);
    }
}

void ImageFileCommands::saveModifiedImage() {
    page_.settle();
    if (workspace_.images().modifiedImage.empty())
        return;
    const QString path =
        askSavePath(*dlgsavemodified,
                    QString::fromStdString(workspace_.storedSettings().dlgsavemodifiedInitialDir));
    if (path.isEmpty())
        return;
    try {
        saveBmp(workspace_.images().modifiedImage, path.toStdString());
        const std::string folder = QFileInfo(path).absolutePath().toStdString();
        workspace_.updateStoredSettings(
            [&folder](ImageFormSettings& stored) { stored.dlgsavemodifiedInitialDir = folder; });
    } catch (const Error& error) {
        showError(&page_, error);
    }
}

void ImageFileCommands::saveCroppedCharacters() {
    const CroppedList& list = cropped_;
    // An empty list or a cancelled folder choice does nothing.
    if (list.count() == 0)
        return;
    if (browsecropped->exec() != QDialog::Accepted)
        return;
    const QString folder = chosenFile(*browsecropped);
    if (folder.isEmpty())
        return;
    for (int row = 0; row < list.count(); ++row) {
        const fs::path file = list.fileAt(row);
        std::error_code ignored; // a failing copy is skipped
        // Each file keeps its own name in the chosen folder and replaces a file of that name
        // there.
        fs::copy_file(file, fs::path(folder.toStdString()) / file.filename(),
                      fs::copy_options::overwrite_existing, ignored);
    }
}

} // namespace glyphscope
