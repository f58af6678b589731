#pragma once

#include "engine/imaging/CroppedCharacters.h"

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace glyphscope {

class CroppedList;
class ImageModel;
class PageHost;
class Workspace;

// The right side of the image page: the cropped-character list over the cropped folder with
// its count and delete buttons, and the commands that fill it ("Crop Chars", add image) and
// choose the sample from it.
class CroppedPanel : public QWidget {
    Q_OBJECT
public:
    CroppedPanel(Workspace& workspace, PageHost& host, QWidget* parent);

    CroppedList* thumb;
    QLabel* lbthumbcount;
    QPushButton* btndeletechar;
    QPushButton* btndeleteall;

    // "Crop Chars": the modified image cut into characters added to the list, the first of them
    // selected. A picture cut just before adds nothing; one that gives no character says so.
    void cropChars();
    void addModified();
    void deleteOne();
    void deleteAll();
    // Makes the chosen entry the sample bitmap. False when the change to the Run page must
    // not happen: nothing to crop (the open dialog runs instead) or an unusable sample.
    bool sampleChoice();
    // The list emptied and the cropped folder wiped and made again, for a new picture.
    void wipe();

signals:
    // The sample choice found no modified image: the user is asked for a picture instead.
    void openRequested();
    // Before the modified image is read: slider work still waiting must land first.
    void aboutToReadModifiedImage();

private:
    const ImageModel& model() const;
    // Lets waiting slider work land; false when there is no modified image.
    bool modifiedImageReady();
    // Keeps the sample source and hands the modified image to save; false when saving failed
    // (the failure was shown). The list and its count are shown again afterwards.
    bool saveModifiedImage(const std::function<void(const Bitmap&)>& save);
    // offerCleaning: a picture not yet black on white that gives no character may be cleaned
    // ("Auto clean") and cut again.
    void cutModifiedImage(bool offerCleaning);
    void applyTitlePlacement();
    void reloadList();
    void showCount();
    int resizeSetting() const;
    void thumbDoubleClicked();

    Workspace& workspace_;
    PageHost& host_;
    LastCut lastCut_;
};

} // namespace glyphscope
