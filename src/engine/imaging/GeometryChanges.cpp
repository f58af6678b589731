/*
 * Builds the resize and rotate slider results from the opened picture and its cached scaled or
 * rotated copies. Each output is sized by RotatedSize for the current angle and scale, so both
 * sliders give the same dimensions.
 */
#include "engine/imaging/GeometryChanges.h"

#include "engine/imaging/Resampling.h"
#include "engine/imaging/Rotation.h"

namespace glyphscope {

Bitmap scaledUnrotated(const Bitmap& opened, double scalePercent) {
    const Size size = RotatedSize(opened, 0, scalePercent);
    Bitmap scaled(size.width, size.height);
    ResampleBilinear(opened, scaled);
    return scaled;
}

Bitmap rotatedAtFullSize(const Bitmap& opened, double angleDegrees) {
    const Size size = RotatedSize(opened, angleDegrees, 100);
    Bitmap rotated(size.width, size.height);
    // The centre uses integer halves of the target size, so a 101-wide target turns about column
    // 50.
    RotateBilinear(opened, rotated, size.width / 2, size.height / 2, angleDegrees);
    return rotated;
}

Bitmap ApplyResize(const Bitmap& opened, const Bitmap& rotated, const Bitmap& scaled,
                   double angleDegrees, double scalePercent) {
    const Size size = RotatedSize(opened, angleDegrees, scalePercent);
    Bitmap result(size.width, size.height);
    // Resampling the cached rotated copy keeps the angle without rotating the opened picture
    // again.
    ResampleBilinear(angleDegrees != 0 ? rotated : scaled, result);
    return result;
}

Bitmap ApplyRotation(const Bitmap& opened, const Bitmap& scaled, double angleDegrees,
                     double scalePercent) {
    const Size size = RotatedSize(opened, angleDegrees, scalePercent);
    Bitmap result(size.width, size.height);
    // Rotating the cached scaled copy keeps the scale without resampling the opened picture again.
    RotateBilinear(scaled, result, size.width / 2, size.height / 2, angleDegrees);
    return result;
}

} // namespace glyphscope
