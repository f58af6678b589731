#pragma once

// The resize and rotate sliders' pictures. The opened picture is the source of every change;
// the scaled picture is it resampled to the current scale without rotation, the rotated picture
// is it rotated by the current angle at 100 %.

#include "engine/imaging/Bitmap.h"

namespace glyphscope {

// The opened picture resampled to scalePercent, not rotated.
Bitmap scaledUnrotated(const Bitmap& opened, double scalePercent);
// The opened picture rotated by angleDegrees at 100 %, on white.
Bitmap rotatedAtFullSize(const Bitmap& opened, double angleDegrees);

// The new default picture after a move of the resize slider: the rotated picture (angle not 0)
// or the scaled one, resampled to the size of the opened picture at that angle and scale.
Bitmap ApplyResize(const Bitmap& opened, const Bitmap& rotated, const Bitmap& scaled,
                   double angleDegrees, double scalePercent);

// The new default picture after a move of the rotate slider: the scaled picture rotated by
// angleDegrees about the centre of a white picture of the rotated size.
Bitmap ApplyRotation(const Bitmap& opened, const Bitmap& scaled, double angleDegrees,
                     double scalePercent);

} // namespace glyphscope
