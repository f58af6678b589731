#pragma once

// The cropped-character folder: cutting a picture into character files, adding a whole picture
// as one entry, and making a chosen file the sample for matching.

#include "engine/imaging/Bitmap.h"

#include <filesystem>
#include <string>
#include <vector>

namespace glyphscope {

// One file written into the cropped folder.
struct CroppedFile {
    std::string name; // file name only, e.g. "imgmod_007.BMP"
    int width = 0;
    int height = 0;
};

// The number of entries of the folder that are not folders; 0 when it cannot be listed.
int CountCroppedFiles(const std::filesystem::path& folder);

// Cuts the bitmap into its ink runs, left to right, and saves each run's rectangle as
// "<prefix>_<nnn>.BMP" in the folder (created when missing). Numbers start after the count of
// files already there and skip names that exist. Returns the files written, in order.
std::vector<CroppedFile> SaveCroppedCharacters(const Bitmap& bitmap,
                                               const std::filesystem::path& folder,
                                               const std::string& prefix);

// The last cut of a picture into the cropped folder. Cutting the same picture again while its
// characters are all still there would only add copies of them.
class LastCut {
public:
    void remember(const Bitmap& picture, const std::filesystem::path& folder,
                  const std::vector<CroppedFile>& written);
    void forget();
    // The picture is the one cut last, and every file that cut wrote is still in its folder.
    bool alreadyCut(const Bitmap& picture) const;

private:
    Bitmap picture_;
    std::vector<std::filesystem::path> files_;
};

// Saves the whole bitmap as the next free "imgmod_<nnn>.BMP" of the folder (created when
// missing), numbered as SaveCroppedCharacters numbers.
CroppedFile saveAddedImage(const Bitmap& bitmap, const std::filesystem::path& folder);

// The box a sample is fitted into, in pixels.
struct SampleBox {
    int width;
    int height;
};

// The sample box of the resize setting (the settings dialog's choice and the command line's
// --box): 0 70 x 70, 1 80 x 80, 2 90 x 80, 3 100 x 80; any other value 70 x 70.
SampleBox sampleBoxFor(int resizeSetting);

// The sample made from a chosen cropped file: unchanged when it fits the box; otherwise fitted
// into the box keeping its aspect ratio and cut again to its (rightmost) ink run, which is
// 0 x 0 when the fitted picture holds no ink.
Bitmap fitSampleToBox(const Bitmap& cropped, int resizeSetting);

} // namespace glyphscope
