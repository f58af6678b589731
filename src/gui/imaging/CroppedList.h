#pragma once

#include <QListWidget>
#include <filesystem>
#include <string>

namespace glyphscope {

// The cropped-character list: thumbnails of the "*.bmp" files of one folder, sorted by file
// name, 50 pixels each and 4 apart, scrolling vertically, each with its file name above it
// when titles are on.
class CroppedList : public QListWidget {
    Q_OBJECT
public:
    static constexpr int kThumbSize = 50;
    static constexpr int kSpacing = 4;

    explicit CroppedList(QWidget* parent = nullptr);

    // Title placement: the file name above each thumbnail, or none.
    void setTitlesShown(bool shown);
    bool titlesShown() const { return titles_; }

    // Points the list at the folder: every bitmap file in it is listed again, nothing selected.
    void setDirectory(const std::filesystem::path& folder);
    const std::filesystem::path& directory() const { return folder_; }

    // The file of the entry; empty for no entry.
    std::filesystem::path fileAt(int row) const;
    // The row of the entry of the file name; -1 for none.
    int rowOf(const std::string& fileName) const;
    // The selected entry's row, -1 when none is selected.
    int selectedRow() const;
    void selectRow(int row);

private:
    std::filesystem::path folder_;
    bool titles_ = true;
};

} // namespace glyphscope
