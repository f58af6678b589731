/*
 * Implements the capture's screen access. Monitor geometry and the mouse position come straight
 * from the platform's screen functions. ScreenSource::read turns a rectangle of the desktop into a
 * Bgr32 bitmap by one of three routes, chosen once by forSession. The direct route grabs exactly
 * that area on each call. The portal route asks for one whole-desktop screenshot at the first
 * successful read, keeps it in portalPicture_, and cuts every later area out of that stored
 * picture, so later reads show the desktop as it was then. drawCursor blends the current cursor
 * image into a picture already captured.
 */
#include "engine/capture/ScreenSource.h"

#include "engine/common/Messages.h"
#include "platform/CursorImage.h"
#include "platform/PortalScreenshot.h"
#include "platform/ScreenReader.h"

#include <algorithm>

namespace glyphscope::capture {

// Turns each monitor's origin-plus-size bounds into a Rect with right = x + width and bottom = y +
// height. For example, a 1920x1080 monitor at (1920, 0) becomes left 1920, top 0, right 3840,
// bottom 1080.
std::vector<Rect> monitorRects() {
    std::vector<Rect> rects;
    for (const screen::Monitor& m : screen::monitors())
        rects.push_back(
            {m.bounds.x, m.bounds.y, m.bounds.x + m.bounds.width, m.bounds.y + m.bounds.height});
    return rects;
}

// Gives the index, in monitors() order, of the first monitor flagged primary.
int primaryMonitor() {
    const auto list = screen::monitors();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].primary)
            return int(i);
    // When no monitor is flagged primary, the first one stands in; -1 means the list is empty.
    return list.empty() ? -1 : 0;
}

Point cursorPosition() {
    // An unreadable position comes back as an empty optional and falls through to a default Point.
    if (const auto p = screen::cursorPosition())
        return {p->first, p->second};
    return {};
}

// The direct read is tried first, so a session that can read directly never uses the portal, even
// where one exists. The portal is only checked for availability here; no picture is requested
// until read().
ScreenSource ScreenSource::forSession() {
    if (screen::canRead())
        return ScreenSource(ScreenAccess::Direct);
    if (screen::portalAvailable())
        return ScreenSource(ScreenAccess::Portal);
    return ScreenSource(ScreenAccess::None);
}

namespace {

// Copies a decoded ARGB image row by row into a Bgr32 bitmap. The value's low byte (blue), next
// byte (green) and third byte (red) go to bytes 0, 1 and 2 of each four-byte pixel. Alpha is
// dropped and byte 3 is not written here. For example, 0xFF112233 gives the bytes 0x33, 0x22,
// 0x11.
Bitmap toBitmap(const DecodedImage& image) {
    Bitmap bitmap(image.width, image.height, Bitmap::Format::Bgr32);
    for (int y = 0; y < image.height; ++y) {
        // Source rows are packed with no padding, so row y starts y * width values into argb.
        const std::uint32_t* in = image.argb.data() + std::size_t(y) * image.width;
        std::uint8_t* out = bitmap.row(y);
        for (int x = 0; x < image.width; ++x, out += 4) {
            out[0] = in[x] & 0xFF;
            out[1] = (in[x] >> 8) & 0xFF;
            out[2] = (in[x] >> 16) & 0xFF;
        }
    }
    return bitmap;
}

} // namespace

std::optional<Bitmap> ScreenSource::read(const Rect& area) {
    // Cleared on every call, so failure() describes only this read.
    failure_.clear();
    // An empty area succeeds with a 0x0 bitmap without touching the screen. Even a None source
    // reports no failure for it.
    if (area.empty())
        return Bitmap(0, 0, Bitmap::Format::Bgr32);
    switch (access_) {
    case ScreenAccess::Direct:
        // The direct route grabs only the requested area; a failed grab gives the ScreenNotRead
        // text.
        if (const auto pixels = screen::grab(area.left, area.top, area.width(), area.height()))
            return toBitmap(*pixels);
        failure_ = messageText(MessageId::ScreenNotRead);
        return std::nullopt;
    case ScreenAccess::Portal: {
        // Only a read with nothing stored asks the portal. When the request fails nothing is
        // stored, so the next read asks again, and failure_ holds the portal's own reason.
        if (!portalPicture_) {
            screen::PortalPicture answer = screen::portalScreenshot();
            if (!answer.picture) {
                failure_ = answer.failure;
                return std::nullopt;
            }
            portalPicture_ = toBitmap(*answer.picture);
        }
        // The portal's picture spans the virtual desktop from its top-left corner.
        const Rect desktop = virtualDesktop(monitorRects());
        Bitmap part(area.width(), area.height(), Bitmap::Format::Bgr32);
        // The picture starts black, so any part of area that lies outside the stored screenshot
        // stays black. pixel() answers kInvalidColour for those positions, and they are skipped
        // below.
        part.fill(kBlack);
        for (int y = 0; y < area.height(); ++y)
            for (int x = 0; x < area.width(); ++x) {
                // Shifts desktop coordinates to screenshot coordinates. With the desktop's left at
                // -1280, area.left 0 and x 5 read screenshot column 1285.
                const Colour c =
                    portalPicture_->pixel(area.left - desktop.left + x, area.top - desktop.top + y);
                if (c != kInvalidColour)
                    part.setPixel(x, y, c);
            }
        return part;
    }
    case ScreenAccess::None:
        break;
    }
    // Reached only by None, which breaks out of the switch; the other cases return inside it.
    failure_ = messageText(MessageId::ScreenUnreadable);
    return std::nullopt;
}

bool drawCursor(Bitmap& picture, Point origin, bool checkBounds) {
    const auto cursor = screen::currentCursor();
    if (!cursor || picture.empty())
        return false;
    // The mouse position relative to the picture's top-left corner.
    const Point at{cursor->x - origin.x, cursor->y - origin.y};
    if (checkBounds && !cursorWithinBounds(at, picture.width(), picture.height()))
        return false;
    // The cursor's pixels are premultiplied: over the picture they add to what shows through.
    for (int cy = 0; cy < cursor->height; ++cy)
        for (int cx = 0; cx < cursor->width; ++cx) {
            const std::uint32_t p = cursor->argb[std::size_t(cy) * cursor->width + cx];
            const int alpha = int(p >> 24);
            // Offsets each cursor pixel by the hotspot, so the hotspot lands on the mouse
            // position.
            const int x = at.x - cursor->hotX + cx, y = at.y - cursor->hotY + cy;
            const Colour under = picture.pixel(x, y);
            // Fully transparent cursor pixels are skipped, and so are positions outside the
            // picture.
            if (alpha == 0 || under == kInvalidColour)
                continue;
            // A premultiplied over-blend per channel: cursor + under * (255 - alpha) / 255, capped
            // at 255. With alpha 128, cursor 100 and under 200: 100 + 25400 / 255 = 100 + 99 =
            // 199.
            const auto blend = [alpha](int over, int below) {
                return std::uint8_t(std::min(255, over + below * (255 - alpha) / 255));
            };
            picture.setPixel(x, y,
                             rgb(blend((p >> 16) & 0xFF, redOf(under)),
                                 blend((p >> 8) & 0xFF, greenOf(under)),
                                 blend(p & 0xFF, blueOf(under))));
        }
    // True once the cursor was read and passed the bounds test, even if every pixel it has fell
    // outside the picture.
    return true;
}

} // namespace glyphscope::capture
