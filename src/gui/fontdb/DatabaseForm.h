#pragma once

#include "platform/FileSystem.h"

#include <QDialog>
#include <vector>

class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace glyphscope {

class DatabaseWorker;
class PageHost;
class Workspace;

// "Create or refresh database": builds the workspace's database afresh from the checked drives
// or adds the new fonts of one folder. The work runs on a worker thread; the labels follow it
// and the stop switch asks whether to go on. The window is freed when it closes, so the drive
// list is read anew each time it is opened.
class TDatabaseform : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kFinishCaption = "&Create new Database!";

    TDatabaseform(Workspace& workspace, PageHost& host, QWidget* parent = nullptr);
    ~TDatabaseform() override;

    // Lists drives, fixed disks checked; the window starts with the machine's own.
    void FillDriveList(const std::vector<Drive>& drives);
    // The full build over the checked drives, after its question.
    void WizardFinishButtonClick();
    // "Add Fonts ": picks a folder (remembered in the settings file) and adds its new fonts.
    void btnaddfontsClick();
    // The add itself, over folder, ending with its result message.
    void addFonts(const QString& folder);

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void ListboxClickCheck(QListWidgetItem* item);
    void showProgress(int label, const QString& text);
    void setWorking(bool working);
    void endOfBuild();
    void showRecordCount();

    Workspace& workspace_;
    PageHost& host_;
    QGroupBox* GBDrives;
    QListWidget* Listbox;
    QLabel* lbScanningDrive;
    QLabel* lbFilename;
    QLabel* lbRecCount;
    QLabel* lbPath;
    QPushButton* btnaddfonts;
    QPushButton* btnstop;
    QPushButton* btnclose;
    QPushButton* btnfinish;
    QLabel* Label1;
    QLabel* linfo;
    DatabaseWorker* worker_;
    std::vector<Drive> drives_;
};

} // namespace glyphscope
