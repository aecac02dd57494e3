/*
 * Measures a point's distance to a rectangle per axis from the centre, counting as zero what lies
 * within the half extents.
 */
#include "ui2d/RectExtensions.h"

#include <cmath>

namespace ui2d {

float RectExtensions::DistanceToPoint(const engine::Rect& r, engine::Vector2 point) {
    const engine::Vector2 centre = r.Center();
    const float dx = std::max(std::fabs(point.x - centre.x) - r.width / 2, 0.0f);
    const float dy = std::max(std::fabs(point.y - centre.y) - r.height / 2, 0.0f);
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace ui2d
