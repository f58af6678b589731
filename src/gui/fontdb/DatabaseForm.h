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

class BackgroundJob;
class DatabaseBuildRelay;
class PageHost;
class Workspace;

// "Create or refresh database": builds the workspace's database afresh from the checked drives
// or adds the new fonts of one folder. The work runs on a thread of its own while the window
// stays responsive; the labels follow it, the stop switch asks whether to go on, and the window
// cannot be closed until the work has ended. The window is freed when it closes, so the drive
// list is read anew each time it is opened.
class TDatabaseform : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kFinishCaption = "&Create new Database!";

    TDatabaseform(Workspace& workspace, PageHost& host, QWidget* parent = nullptr);
    ~TDatabaseform() override;

    // Lists drives, fixed disks checked; the window starts with the machine's own.
    void FillDriveList(const std::vector<Drive>& drives);
    // The full build over the checked drives, after its question; it goes on after the call
    // returns and ends with workFinished.
    void WizardFinishButtonClick();
    // "Add Fonts ": picks a folder (remembered in the settings file) and adds its new fonts.
    void btnaddfontsClick();
    // The add itself, over folder, ending with its result message and workFinished.
    void addFonts(const QString& folder);

signals:
    // A build or an add has ended and the window has told the user how.
    void workFinished();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void ListboxClickCheck(QListWidgetItem* item);
    void showProgress(int label, const QString& text);
    void setWorking(bool working);
    void workEnded();
    void buildEnded();
    void addEnded();
    void endOfBuild();
    void showRecordCount();

    enum class Work { Build, Add };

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
    BackgroundJob* job_;
    DatabaseBuildRelay* relay_; // a child of job_
    std::vector<Drive> drives_;
    // The work under way and what it reported.
    Work work_ = Work::Build;
    bool buildCompleted_ = false;
    QString addResult_;
    QString failure_;
    qint64 indexTotal_ = 0; // the files the glyph index reads after a build
};

} // namespace glyphscope
