#pragma once

// Small helpers shared by the imaging tests: a scratch folder and bitmaps drawn from text.

#include "imaging/Bitmap.h"

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace glyphscope::testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder() {
        std::random_device seed;
        path_ = std::filesystem::temp_directory_path() /
                ("glyphscope-imaging-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// A bitmap drawn from rows of text: '#' black, '.' white, 'o' the colour (1, 1, 1), 'r' red.
inline Bitmap bitmapFromRows(const std::vector<std::string>& rows,
                             Bitmap::Format format = Bitmap::Format::Bgr24) {
    Bitmap bitmap(rows.empty() ? 0 : int(rows[0].size()), int(rows.size()), format);
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            switch (rows[std::size_t(y)][std::size_t(x)]) {
            case '#':
                bitmap.setPixel(x, y, kBlack);
                break;
            case 'o':
                bitmap.setPixel(x, y, rgb(1, 1, 1));
                break;
            case 'r':
                bitmap.setPixel(x, y, kRed);
                break;
            default:
                break;
            }
    return bitmap;
}

// The bitmap as rows of text: '#' black, '.' white, '?' anything else.
inline std::vector<std::string> rowsOf(const Bitmap& bitmap) {
    std::vector<std::string> rows;
    for (int y = 0; y < bitmap.height(); ++y) {
        std::string row;
        for (int x = 0; x < bitmap.width(); ++x) {
            const Colour c = bitmap.pixel(x, y);
            row += c == kBlack ? '#' : c == kWhite ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace glyphscope::testing
