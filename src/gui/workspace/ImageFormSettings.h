#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace glyphscope {

class SettingsStore;

inline constexpr std::string_view kImageFormSection = "ImageForm";

// Where and how the main window was last shown. The keys keep the names of the Windows
// placement record; on X11 NormPos holds the window's client rectangle in its normal state
// (left, top, right, bottom in screen coordinates), MinMaxPos the maximised position when the
// window was maximised (-1 where unknown) and Flags 2 when a minimised window should come back
// maximised.
struct WindowPlacement {
    static constexpr int kShowNormal = 1;
    static constexpr int kShowMinimized = 2;
    static constexpr int kShowMaximized = 3;
    static constexpr int kRestoreToMaximized = 2;

    int showCmd = kShowNormal;
    int flags = 0;
    int pixelsPerInch = 96;
    std::array<int, 4> minMaxPos{-1, -1, -1, -1};
    std::array<int, 4> normPos{};

    bool operator==(const WindowPlacement&) const = default;
};

// "%d,%d,%d,%d" and back; nullopt unless the text is exactly four integers.
std::string formatFourIntegers(const std::array<int, 4>& values);
std::optional<std::array<int, 4>> parseFourIntegers(std::string_view text);

// The main window's persisted values. Some belong to controls of the image, Run and preview
// pages: those pages take their start values from here when the window is first shown and
// put their current values back before the window stores them.
struct ImageFormSettings {
    std::string imagedlgInitialDir;        // "Open sample image" start folder
    std::string dlgsavemodifiedInitialDir; // "Save modified image as.." start folder
    int secodepoint = 65;                  // 33..100000
    std::string dlgsearchfolderDirectory;  // folder of the "Folders" font source
    bool cbsubfolders = false;             // "Folders" takes the folder's subfolders too
    std::string dlgbrowsecopyDirectory;    // last target folder of "Copy font files"
    int wizardWidth = 980;                 // width of the page area
    bool cbcheckshow = false;              // "Don't show this page next time"
    std::string dlgsearchfolderRootDirectory = "fdRootFolder";
    std::string browsefontsDirectory; // last folder of "Browse folders"
    bool mnsubdirs = false;           // "Include subdirs"
    int previewColumns = 1;           // column button down on the preview page, 1..8
    int sepercentage = 80;            // match threshold, 50..100
    int sespeed = 1;                  // speed mode, 1..7
    bool cbrefine = true;             // "Refine the best matches"
    std::optional<WindowPlacement> placement;

    bool operator==(const ImageFormSettings&) const = default;
};

// A first start: both image dialogs start in the samples folder and the "Folders" source
// searches the system fonts folder.
ImageFormSettings defaultImageFormSettings(const std::string& samplesFolder,
                                           const std::string& systemFontsFolder);

// Missing or unreadable keys leave the value as it is; numbers are held to their control's
// range. Of the column buttons only col1..col5 are stored: the last one read as down wins, and
// when none is, the preview starts with one column.
void readImageFormSettings(const SettingsStore& store, ImageFormSettings& settings);
void writeImageFormSettings(SettingsStore& store, const ImageFormSettings& settings);

} // namespace glyphscope
