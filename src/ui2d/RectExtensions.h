#pragma once

#include "engine/Math.h"

namespace ui2d {

/// Rectangle helpers for vertex filling and touch tests; rectangles are (x, y, width, height) with y up.
struct RectExtensions {
    static engine::Rect CloneWithExpansion(const engine::Rect& r, float e) {
        return {r.x - e, r.y - e, r.width + 2 * e, r.height + 2 * e};
    }
    /// Touching edges count as intersecting.
    static bool CheckIntersect(const engine::Rect& r, const engine::Rect& o) {
        return r.XMax() >= o.x && r.x <= o.XMax() && r.YMax() >= o.y && r.y <= o.YMax();
    }
    static engine::Rect CloneAndMultiply(const engine::Rect& r, float m) {
        return {r.x * m, r.y * m, r.width * m, r.height * m};
    }
    static engine::Rect CloneAndScale(const engine::Rect& r, float sx, float sy) {
        return {r.x * sx, r.y * sy, r.width * sx, r.height * sy};
    }
    static engine::Rect CloneAndOffset(const engine::Rect& r, float ox, float oy) {
        return {r.x + ox, r.y + oy, r.width, r.height};
    }
    static engine::Rect CloneAndScaleThenOffset(const engine::Rect& r, float sx, float sy, float ox, float oy) {
        return {r.x * sx + ox, r.y * sy + oy, r.width * sx, r.height * sy};
    }
    /// Distance from the point to the rectangle; 0 inside or on the border.
    static float DistanceToPoint(const engine::Rect& r, engine::Vector2 point);
};

/// Colour-alpha helpers used when quads take a node's combined alpha.
struct ColorExtensions {
    static engine::Color CloneWithNewAlpha(engine::Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }
    static engine::Color CloneWithMultipliedAlpha(engine::Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }
    static void ApplyMultipliedAlpha(engine::Color c, engine::Color& target, float alpha) {
        target = CloneWithMultipliedAlpha(c, alpha);
    }
};

}  // namespace ui2d
