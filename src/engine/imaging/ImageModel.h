#pragma once

// The pictures of the image page and what the sample-preparation commands do to them: the
// default image as opened, the modified image every tool works on, the working bitmaps the
// geometric and colour tools recompute from, the undo stacks and the chosen sample. The window
// shows these pictures; the commands that change them live here, free of any widget, so that
// each event moves the pictures exactly one way.

#include "engine/imaging/Bitmap.h"
#include "engine/imaging/FloodFill.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace glyphscope {

// The five colour sliders' positions: hue 0..360, saturation and value 0..255, brightness and
// contrast -100..100.
struct ColourPositions {
    int hue = 0;
    int saturation = 0;
    int value = 0;
    int brightness = 0;
    int contrast = 0;
    bool operator==(const ColourPositions&) const = default;
};

// The colour sliders, each of which the user moves in runs of its own.
enum class ColourSlider { Hue, Saturation, Value, Brightness, Contrast };

// Which picture a grab was started on.
enum class GrabTarget { DefaultImage, ModifiedImage };

class ImageModel {
public:
    Bitmap defaultImage;  // "Image default": as opened or captured, later resized or rotated
    Bitmap modifiedImage; // "Image modified": the working copy the tools act on
    Bitmap OpenedBitmap;  // exactly as opened: source of every geometric change
    Bitmap RotatedBitmap; // OpenedBitmap rotated at 100 %
    Bitmap ScaledBitmap;  // OpenedBitmap resampled to the current scale
    Bitmap ModifiedBase;  // base of the colour adjustments and the background clearing
    Bitmap SampleSource;  // full-size copy of the chosen cropped character
    Bitmap sampleBitmap;  // the one character matching compares every font with

    std::vector<Bitmap> ModifiedUndo;
    std::vector<Bitmap> DefaultUndo;

    std::uint8_t FWhiteback = 255;
    bool ToBlackApplied = false;
    std::string ImageFileName;

    // A picture opened, captured or taken from the samples: it becomes every picture of the
    // model, and "To Black" no longer applies. The undo stacks are the caller's to reset.
    void setNewPicture(const Bitmap& picture);
    // Every picture and working bitmap emptied (before a capture fills them again).
    void clearPictures();
    // "Open" and "Capture" start the undo history afresh with the new picture as its one entry.
    void restartModifiedUndo();
    // A crop from the screen (the caller pushed the undo entry before capturing): a capture more
    // than one pixel wide becomes the modified image and its base; a narrower one changes no
    // picture. The default image and the opened picture stay; "To Black" no longer applies.
    void takeScreenCrop(const Bitmap& captured);

    // The resize slider moved to scalePercent with the rotate slider at angleDegrees, and the
    // other way round. Both rebuild the default image from the opened picture and make it the
    // new base; the modified image follows at the next colour step or "Apply". False when
    // nothing has been opened yet (or a grab emptied the base), and nothing changes then.
    bool resizeDefault(int scalePercent, int angleDegrees);
    bool rotateDefault(int angleDegrees, int scalePercent);
    // "Restore original image": the default image as opened. The sliders' own reset does the rest.
    void restoreOriginal();
    // "Apply": the default image becomes the modified image and its base (one undo entry); the
    // background threshold and "To Black" start over.
    void applyDefault();

    // The colour sliders: the modified image recomputed from the base for these positions.
    void adjustColours(const ColourPositions& positions);
    // The user moves a colour slider (before adjustColours shows the move). A run of moves of
    // one slider is one undo step: its first move keeps the modified image as it is on the undo
    // stack, the moves after it add nothing. The run ends with endColourRun() (the handle let
    // go) and with every other change of the pictures; nothing is kept on an empty picture.
    void startColourMove(ColourSlider slider);
    void endColourRun() { colourRun_.reset(); }
    // The slider whose run is going on, if any.
    std::optional<ColourSlider> colourRun() const { return colourRun_; }

    // The modified-image buttons, one undo entry each. Each does nothing on an empty modified
    // image ("To Black" still marks itself applied). "Invert colors" and "Gray scale" keep
    // their undo entry when the operation refuses the picture (Error).
    void toBlack();
    // "Auto clean": the modified image made black on white from its own histogram (light
    // lettering turned dark, specks dropped); one undo entry, and it becomes the base. It keeps
    // the strokes' weight, so it leaves the "To Black" mark as it was.
    void autoClean();
    void invertColours();
    void grayscale();
    void edgeDetect();
    void antiAlias();

    // The mouse entered a background button: one undo entry, and the clearing starts from here.
    void enterBackgroundButton();
    // Background minus and plus: the threshold down or up by 5 (kept within 0..255) and the base
    // cleared at it into the modified image. False on an empty modified image.
    bool backgroundMinus();
    bool backgroundPlus();
    // The background button's hint: the threshold as a percentage, "98.04%".
    std::string backgroundPercentage() const;

    // A left click at (x, y) on one of the two pictures: the clicked picture turns grey for the
    // grab and gets the filled area in red; the area, black on white and cut to its extent,
    // becomes the base and the modified image. A grab on the default image keeps the default
    // image as it was on DefaultUndo for restoreDefaultAfterGrab().
    void grab(GrabTarget target, int x, int y, int rangePosition,
              const FloodFillProgress& progress = {},
              std::chrono::steady_clock::time_point startTime = std::chrono::steady_clock::now());
    void restoreDefaultAfterGrab() { PopDefaultUndo(); }

    void PushModifiedUndo();
    // False when the stack is empty (nothing changes then).
    bool PopModifiedUndo();
    void PushDefaultUndo();
    bool PopDefaultUndo();
    // Undo on the modified image: the last entry back, and it becomes the base, so the colour
    // sliders start from it at 0.
    void undo();
    // The base becomes a copy of the modified image.
    void rebase();

    // "Crop Chars" and add image: the modified image is kept whole as the sample source and
    // redrawn as a 24-bit picture of its own size before it is cut.
    void keepSampleSource();
    // The chosen cropped character: kept whole in SampleSource, fitted into the sample box of
    // the resize setting for the sample bitmap.
    void chooseSample(const Bitmap& chosen, int resizeSetting);
    // Matching needs a sample at least one pixel wide and high.
    bool sampleUsable() const { return !sampleBitmap.empty(); }

private:
    std::optional<ColourSlider> colourRun_;
};

} // namespace glyphscope
