#pragma once

#include <QList>
#include <QRect>
#include <array>
#include <optional>

namespace glyphscope {

// Where a stored window rectangle (left, top, right, bottom, as the settings file keeps it) goes
// on today's screens: on the available area of the screen it overlaps most, made no larger than
// that area (nor smaller than minimum) and moved inside it. Nothing when it is empty or overlaps
// no screen (the window then keeps its default place). The file may hold any integers, so the
// sums are made wide: a rectangle from INT_MIN to INT_MAX is only one more that fits nowhere.
std::optional<QRect> placementOnScreens(const std::array<int, 4>& stored,
                                        const QList<QRect>& screens, const QSize& minimum);

} // namespace glyphscope
