#pragma once

// The pictures of the image page and what the sample-preparation commands do to them: the
// default image as opened, the modified image every tool works on, the working bitmaps the
// geometric and colour tools recompute from, the undo stacks and the chosen sample. The window
// shows these pictures; the commands that change them live here, free of any widget, so that
// each event moves the pictures exactly one way.

#include "imaging/Bitmap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace glyphscope {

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
};

} // namespace glyphscope
