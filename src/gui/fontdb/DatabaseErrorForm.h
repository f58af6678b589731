#pragma once

#include <QDialog>
#include <filesystem>

class QLabel;
class QPushButton;

namespace glyphscope {

// "Database error": names the font file a database build was examining when the program died
// and offers to view it, delete it or move it to "Problem Fonts". However it closes, the
// interrupted-build marker is gone afterwards (unless it cannot be deleted), so it is shown
// once per crash.
class TDatabaseerror : public QDialog {
    Q_OBJECT
public:
    TDatabaseerror(std::filesystem::path marker, std::filesystem::path problemFolder,
                   QWidget* parent = nullptr);

    // Start-up found the marker and waited: reads it and shows the window modally. A marker
    // that cannot be read is reported with the system's text and the window is not shown.
    void timerdatabaseerrorTimer();
    // Reads the marker into Label3; false (after an error box) when it cannot be read.
    bool loadMarker();

    void btnviewClick();
    void btndeleteClick();
    void btnmoveClick();

protected:
    void done(int result) override;

private:
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3; // the recorded path
    QPushButton* btnview;
    QPushButton* btndelete;
    QPushButton* btnmove;
    // The file Label3 names, when it is a file that exists.
    std::filesystem::path recordedFile() const;
    void FormClose();

    std::filesystem::path marker_;
    std::filesystem::path problemFolder_;
};

} // namespace glyphscope
