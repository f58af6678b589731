#pragma once

#include "engine/common/Messages.h"

#include <QObject>
#include <QString>

class QFileDialog;
class QMimeData;

namespace glyphscope {

class CroppedList;
class ImagePage;
class PageHost;
class Workspace;

// The image file commands of the main menu: "Open" and "Sample images" bring a picture into
// the image page, the three save actions write pictures out.
class ImageFileCommands : public QObject {
    Q_OBJECT
public:
    // cropped: the page's list of cropped characters, which "Save cropped" copies out.
    ImageFileCommands(Workspace& workspace, PageHost& host, ImagePage& page,
                      const CroppedList& cropped);

    void Open();
    void SampleImages();
    void saveDefaultImage();
    void saveModifiedImage();
    void saveCroppedCharacters();
    // Loads the picture at path as "Open" does once its dialog is accepted; false when it
    // could not be loaded (the user was told why, and the picture state is unchanged).
    bool openFile(const QString& path, bool restartUndo);
    // A picture pasted or dropped: a picture file is opened as "Open" opens it, picture data
    // taken as it is. false, after telling the user, for anything else (notPicture says what).
    bool openMimeData(const QMimeData* data, MessageId notPicture);
    // Ctrl+V: the clipboard's picture.
    void paste();

    QFileDialog* imagedlg;
    QFileDialog* sampleimagedlg;
    QFileDialog* dlgSavedefault;
    QFileDialog* dlgsavemodified;
    QFileDialog* browsecropped;

private:
    // Runs an open dialog and loads the chosen picture; false when the user cancelled or the
    // file could not be loaded (the picture state is unchanged then).
    bool openWith(QFileDialog& dialog, bool restartUndo);
    void showSampleBalloon(const QString& path);
    // Runs a save dialog from startFolder; the chosen path, or empty when cancelled.
    QString askSavePath(QFileDialog& dialog, const QString& startFolder);

    Workspace& workspace_;
    PageHost& host_;
    ImagePage& page_;
    const CroppedList& cropped_;
    QString savedefaultFolder_;
};

} // namespace glyphscope
