/*
 * Carries out the image page's commands on ImageModel's pictures. The geometric commands rebuild
 * defaultImage from OpenedBitmap by way of RotatedBitmap and ScaledBitmap, and "Apply" copies the
 * result into modifiedImage and ModifiedBase. The colour sliders and the background buttons
 * recompute modifiedImage from ModifiedBase. The one-shot tools push the previous picture on
 * ModifiedUndo, change modifiedImage and then rebase. Most changes other than adjustColours end a
 * running colour-slider run, either directly or through PushModifiedUndo, so that each run stays
 * one undo entry.
 */
#include "engine/imaging/ImageModel.h"

#include "engine/imaging/AntiAlias.h"
#include "engine/imaging/AspectFit.h"
#include "engine/imaging/AutoClean.h"
#include "engine/imaging/BackgroundClearing.h"
#include "engine/imaging/ColourAdjustments.h"
#include "engine/imaging/Convolution.h"
#include "engine/imaging/CroppedCharacters.h"
#include "engine/imaging/GeometryChanges.h"
#include "engine/imaging/GreyConversions.h"

#include <algorithm>
#include <cstdio>

namespace glyphscope {

void ImageModel::setNewPicture(const Bitmap& picture) {
    defaultImage = picture;
    // The conversion comes before the copies, so every picture of the model starts in the same
    // 24-bit layout.
    defaultImage.setFormat(Bitmap::Format::Bgr24);
    OpenedBitmap = defaultImage;
    RotatedBitmap = defaultImage;
    ScaledBitmap = defaultImage;
    ModifiedBase = defaultImage;
    modifiedImage = defaultImage;
    ToBlackApplied = false;
    endColourRun();
}

void ImageModel::clearPictures() {
    for (Bitmap* b : {&defaultImage, &modifiedImage, &OpenedBitmap, &RotatedBitmap, &ScaledBitmap,
                      &ModifiedBase})
        b->clear();
    ToBlackApplied = false;
    endColourRun();
}

void ImageModel::restartModifiedUndo() {
    ModifiedUndo.clear();
    PushModifiedUndo();
}

void ImageModel::takeScreenCrop(const Bitmap& captured) {
    // A capture one pixel wide or less, including an empty one, leaves every picture as it was,
    // but the flag and the slider run are still reset.
    if (captured.width() > 1) {
        ModifiedBase = captured;
        ModifiedBase.setFormat(Bitmap::Format::Bgr24);
        modifiedImage = ModifiedBase;
    }
    ToBlackApplied = false;
    endColourRun();
}

bool ImageModel::resizeDefault(int scalePercent, int angleDegrees) {
    if (RotatedBitmap.empty() || OpenedBitmap.empty() || ModifiedBase.empty())
        return false;
    endColourRun(); // the base the run's moves start from changes
    // Only a nonzero angle recomputes RotatedBitmap; at 0 degrees the one already held is passed
    // on.
    if (angleDegrees != 0)
        RotatedBitmap = rotatedAtFullSize(OpenedBitmap, angleDegrees);
    defaultImage =
        ApplyResize(OpenedBitmap, RotatedBitmap, ScaledBitmap, angleDegrees, scalePercent);
    // The resized picture becomes the colour tools' base at once, while modifiedImage keeps its
    // old content until "Apply" or the next colour step.
    ModifiedBase = defaultImage;
    return true;
}

bool ImageModel::rotateDefault(int angleDegrees, int scalePercent) {
    if (RotatedBitmap.empty() || OpenedBitmap.empty() || ModifiedBase.empty())
        return false;
    endColourRun();
    // ScaledBitmap is rebuilt for the current scale before the rotation uses it.
    ScaledBitmap = scaledUnrotated(OpenedBitmap, scalePercent);
    defaultImage = ApplyRotation(OpenedBitmap, ScaledBitmap, angleDegrees, scalePercent);
    ModifiedBase = defaultImage;
    return true;
}

void ImageModel::restoreOriginal() {
    defaultImage = OpenedBitmap;
    endColourRun();
}

void ImageModel::applyDefault() {
    // With nothing in the modified image yet (first "Apply"), no undo entry is pushed.
    if (!modifiedImage.empty())
        PushModifiedUndo();
    modifiedImage = defaultImage;
    ModifiedBase = defaultImage;
    FWhiteback = 255;
    ToBlackApplied = false;
}

void ImageModel::adjustColours(const ColourPositions& p) {
    // Each move starts from ModifiedBase rather than from modifiedImage, so the moves of a slider
    // do not compound: hue moved to 10 and then to 20 gives the base at 20, not 30.
    modifiedImage =
        ApplyColorAdjustments(ModifiedBase, p.hue, p.saturation, p.value, p.brightness, p.contrast);
}

void ImageModel::startColourMove(ColourSlider slider) {
    // A further move of the running slider adds nothing, while a move of another slider pushes one
    // entry and starts its own run.
    if (colourRun_ == slider || modifiedImage.empty())
        return;
    PushModifiedUndo();
    colourRun_ = slider;
}

void ImageModel::toBlack() {
    // Marked first: the flag hides the background buttons even when there is nothing to blacken.
    ToBlackApplied = true;
    if (modifiedImage.empty())
        return;
    PushModifiedUndo();
    NonWhiteToBlack(modifiedImage);
    // The blackened picture becomes the base, so later slider and background steps start from it.
    rebase();
}

void ImageModel::autoClean() {
    if (modifiedImage.empty())
        return;
    PushModifiedUndo();
    modifiedImage = AutoClean(modifiedImage);
    rebase();
}

void ImageModel::invertColours() {
    if (modifiedImage.empty())
        return;
    PushModifiedUndo();
    InvertImage(modifiedImage);
    rebase();
}

void ImageModel::grayscale() {
    if (modifiedImage.empty())
        return;
    PushModifiedUndo();
    Grayscale(modifiedImage);
    rebase();
}

void ImageModel::edgeDetect() {
    if (modifiedImage.empty())
        return;
    PushModifiedUndo();
    modifiedImage = Convolve3x3(modifiedImage, EdgeDetectKernel, 0);
    rebase();
}

void ImageModel::antiAlias() {
    if (modifiedImage.empty())
        return;
    PushModifiedUndo();
    AntiAlias(modifiedImage);
    rebase();
}

void ImageModel::enterBackgroundButton() {
    // There is no emptiness check here, so an entry is pushed even for an empty picture.
    PushModifiedUndo();
    rebase();
}

bool ImageModel::backgroundMinus() {
    if (modifiedImage.empty())
        return false;
    endColourRun();
    // The arithmetic is done in int and clamped before narrowing, so 3 − 5 gives 0 instead of
    // wrapping. Each step clears from ModifiedBase, not from the previous result.
    FWhiteback = std::uint8_t(std::max(0, FWhiteback - 5));
    modifiedImage = ClearBackground(ModifiedBase, FWhiteback);
    return true;
}

bool ImageModel::backgroundPlus() {
    if (modifiedImage.empty())
        return false;
    endColourRun();
    // For example, 253 + 5 = 258 is kept at 255.
    FWhiteback = std::uint8_t(std::min(255, FWhiteback + 5));
    modifiedImage = ClearBackground(ModifiedBase, FWhiteback);
    return true;
}

std::string ImageModel::backgroundPercentage() const {
    char text[16];
    // For example, 250 / 255 × 100 gives "98.04%"; the longest text, "100.00%", fits the buffer.
    std::snprintf(text, sizeof text, "%.2f%%", FWhiteback / 255.0 * 100);
    return text;
}

void ImageModel::grab(GrabTarget target, int x, int y, int rangePosition,
                      const FloodFillProgress& progress,
                      std::chrono::steady_clock::time_point startTime) {
    // Only a grab on the default image saves that image, for restoreDefaultAfterGrab.
    if (target == GrabTarget::DefaultImage)
        PushDefaultUndo();
    PushModifiedUndo();
    Bitmap& clicked = target == GrabTarget::DefaultImage ? defaultImage : modifiedImage;
    GrayscaleForGrab(clicked);
    // The clicked picture is moved into the fill and is only valid again once the result is
    // assigned back to it below.
    FloodFillResult result =
        FTFloodFill(std::move(clicked), x, y, rangePosition, progress, startTime);
    clicked = std::move(result.filled);
    // The mask replaces both base and modified image, and the threshold restarts at 255 for the
    // new picture.
    ModifiedBase = std::move(result.mask);
    modifiedImage = ModifiedBase;
    FWhiteback = 255;
}

// A new undo entry is a step of its own: a colour slider's run ends before it.
void ImageModel::PushModifiedUndo() {
    endColourRun();
    ModifiedUndo.push_back(modifiedImage);
}

bool ImageModel::PopModifiedUndo() {
    if (ModifiedUndo.empty())
        return false;
    endColourRun();
    // After an undo the "To Black" mark no longer holds, whether or not that step was the
    // blackening.
    ToBlackApplied = false;
    modifiedImage = std::move(ModifiedUndo.back());
    ModifiedUndo.pop_back();
    return true;
}

void ImageModel::PushDefaultUndo() {
    DefaultUndo.push_back(defaultImage);
}

bool ImageModel::PopDefaultUndo() {
    if (DefaultUndo.empty())
        return false;
    defaultImage = std::move(DefaultUndo.back());
    DefaultUndo.pop_back();
    return true;
}

void ImageModel::undo() {
    // The result is ignored: on an empty stack rebase still runs and makes the base equal to the
    // current modified image.
    PopModifiedUndo();
    rebase();
}

void ImageModel::rebase() {
    ModifiedBase = modifiedImage;
}

void ImageModel::keepSampleSource() {
    endColourRun();
    SampleSource = modifiedImage;
    // The width and height are read before the assignment, so they are those of the kept source.
    modifiedImage =
        DisplayAspectBitmap(SampleSource, modifiedImage.width(), modifiedImage.height());
}

void ImageModel::chooseSample(const Bitmap& chosen, int resizeSetting) {
    SampleSource = chosen;
    sampleBitmap = fitSampleToBox(chosen, resizeSetting);
}

} // namespace glyphscope
