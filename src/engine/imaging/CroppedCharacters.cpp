/*
 * Writes character bitmaps into a folder under numbered names and picks the size of sample
 * pictures. SaveCroppedCharacters walks the bitmap's ink runs from left to right, copies each run
 * into its own bitmap and saves it under the next free "<prefix>_<nnn>.BMP" name. Numbering starts
 * from the count of files already in the folder. saveAddedImage saves a whole bitmap the same way
 * under "imgmod". LastCut keeps the picture and the full paths of one cut, so that a repeat of
 * that cut can be recognised while all its files remain.
 */
#include "engine/imaging/CroppedCharacters.h"

#include "engine/imaging/AspectFit.h"
#include "engine/imaging/BmpWriter.h"
#include "engine/imaging/InkRuns.h"
#include "platform/Error.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <system_error>

namespace glyphscope {
namespace {

namespace fs = std::filesystem;

void ensureFolder(const fs::path& folder) {
    std::error_code error;
    // An existing folder is not an error here; only a failure to create a missing one throws.
    fs::create_directories(folder, error);
    if (error)
        throw Error(ErrorKind::Io,
                    "Cannot create the folder \"" + folder.string() + "\": " + error.message());
}

// Counts n up from its current value to the first number whose name is free in the folder.
std::string nextFreeName(const fs::path& folder, const std::string& prefix, int& n) {
    std::string name;
    std::error_code error;
    do {
        // n is raised before use, so a folder holding 3 files gives "_004.BMP" first; "%.3d" pads
        // to three digits and uses more past 999.
        ++n;
        char text[64];
        std::snprintf(text, sizeof text, "_%.3d.BMP", n);
        name = prefix + text;
    } while (fs::exists(folder / name, error));
    return name;
}

} // namespace

int CountCroppedFiles(const fs::path& folder) {
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error)
        return 0;
    int count = 0;
    for (const fs::directory_entry& entry : entries) {
        std::error_code typeError;
        if (!entry.is_directory(typeError))
            ++count;
    }
    return count;
}

std::vector<CroppedFile> SaveCroppedCharacters(const Bitmap& bitmap, const fs::path& folder,
                                               const std::string& prefix) {
    // The count comes before the folder is created, so a missing folder counts as 0.
    int n = CountCroppedFiles(folder);
    ensureFolder(folder);
    std::vector<CroppedFile> written;
    // Each search resumes at the previous run's right edge, and the loop ends when no run is
    // returned.
    for (auto run = NextInkRun(bitmap, 0); run; run = NextInkRun(bitmap, run->right)) {
        Bitmap character(run->width(), run->height());
        // Drawing at the negated run corner puts the run's top-left pixel at the character's
        // origin.
        character.draw(bitmap, -run->left, -run->top);
        const std::string name = nextFreeName(folder, prefix, n);
        saveBmp(character, folder / name);
        // Only the name is stored; remember joins it back onto the folder.
        written.push_back({name, character.width(), character.height()});
    }
    return written;
}

void LastCut::remember(const Bitmap& picture, const fs::path& folder,
                       const std::vector<CroppedFile>& written) {
    picture_ = picture;
    files_.clear();
    for (const CroppedFile& file : written)
        files_.push_back(folder / file.name);
}

void LastCut::forget() {
    picture_.clear();
    files_.clear();
}

bool LastCut::alreadyCut(const Bitmap& picture) const {
    // An empty file list means nothing was remembered, or forget was called, so there is never a
    // match.
    if (files_.empty() || picture != picture_)
        return false;
    std::error_code error;
    // The one error code is shared, and an is_regular_file call that fails returns false, so a
    // file that cannot be checked counts as gone.
    return std::all_of(files_.begin(), files_.end(),
                       [&error](const fs::path& file) { return fs::is_regular_file(file, error); });
}

CroppedFile saveAddedImage(const Bitmap& bitmap, const fs::path& folder) {
    ensureFolder(folder);
    int n = CountCroppedFiles(folder);
    const std::string name = nextFreeName(folder, "imgmod", n);
    saveBmp(bitmap, folder / name);
    return {name, bitmap.width(), bitmap.height()};
}

SampleBox sampleBoxFor(int resizeSetting) {
    constexpr std::array<SampleBox, 4> kBoxes{{{70, 70}, {80, 80}, {90, 80}, {100, 80}}};
    const bool known = resizeSetting >= 0 && resizeSetting < int(kBoxes.size());
    // A negative or too large setting falls back to entry 0, 70 x 70.
    return kBoxes[known ? std::size_t(resizeSetting) : 0];
}

Bitmap fitSampleToBox(const Bitmap& cropped, int resizeSetting) {
    const SampleBox box = sampleBoxFor(resizeSetting);
    if (cropped.width() <= box.width && cropped.height() <= box.height)
        return cropped;
    Bitmap sample;
    // The fitted picture is cropped again to its ink, because fitting can leave white margins
    // around it.
    CropCharacter(DisplayAspectBitmap(cropped, box.width, box.height), sample);
    return sample;
}

} // namespace glyphscope
