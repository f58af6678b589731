#pragma once

// The colour sliders' operations: hue, saturation and value, brightness and contrast.

#include "engine/imaging/Bitmap.h"

namespace glyphscope {

struct HSV {
    int h = 0; // 0..359 (360 is read as 0)
    int s = 0; // 0..255
    int v = 0; // 0..255
    bool operator==(const HSV&) const = default;
};

HSV RGBToHSV(int r, int g, int b);
// Returns the colour value 0x00BBGGRR.
Colour HSVToRGB(int h, int s, int v);

// A new bitmap of the source's size and format. When any setting is above 0, every pixel takes
// HSVToRGB(|hue|, |sat - S|, |val - V|) of its own S and V; otherwise the plain round trip.
Bitmap AdjustHSV(const Bitmap& source, int hue, int sat, int val);

// The target becomes a 24-bit bitmap of the source's size whose every channel is the source's
// plus amount, kept within 0..255.
void AdjustBrightness(const Bitmap& source, Bitmap& target, int amount);

// In place: each channel moves away from 127 by (|127 - v| * k) div 255 (toward it when k is
// negative); 127 itself never moves.
void AdjustContrast(Bitmap& bitmap, int k);

// The modified picture for the five slider positions, always computed from the same base so
// that moves never compound: AdjustHSV, then brightness Round(position * 2.25), then contrast
// Round(position * 2.25). Positions run from -100 to 100. Returns a 24-bit bitmap.
Bitmap ApplyColorAdjustments(const Bitmap& base, int hue, int sat, int val, int brightnessPosition,
                             int contrastPosition);

} // namespace glyphscope
