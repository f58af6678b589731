#pragma once

// What the capture component's tests share: comparing captured bitmaps with known pictures.

#include "engine/imaging/Bitmap.h"

#include <QImage>

namespace glyphscope::testing {

// Whether bitmap holds exactly the pixels of image's rectangle area.
inline bool samePixels(const Bitmap& bitmap, const QImage& image, QRect area = {}) {
    if (area.isNull())
        area = image.rect();
    if (bitmap.width() != area.width() || bitmap.height() != area.height())
        return false;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x) {
            const QRgb p = image.pixel(area.x() + x, area.y() + y);
            if (bitmap.pixel(x, y) != rgb(qRed(p), qGreen(p), qBlue(p))) {
                qWarning("first difference at (%d, %d) of %d x %d", x, y, area.width(),
                         area.height());
                return false;
            }
        }
    return true;
}

} // namespace glyphscope::testing
