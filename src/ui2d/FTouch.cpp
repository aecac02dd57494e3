/*
 * Turns a touch into one line of text for reading, with its phase by name and its positions to one
 * decimal.
 */
#include "ui2d/FTouch.h"

#include <fmt/format.h>

namespace ui2d {

namespace {
std::string VectorText(engine::Vector2 v) {
    return fmt::format("({:.1f}, {:.1f})", v.x, v.y);
}
}  // namespace

std::string_view FTouch::PhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Canceled: return "Canceled";
    }
    // Reached by a value outside the listed phases, such as one cast from an integer.
    return "Unknown";
}

std::string FTouch::ToString() const {
    return fmt::format("finger={}, Button={}, phase={}, Position={}, RawPos={}, TC={}", FingerId, ButtonID,
                       PhaseName(Phase), VectorText(Position), VectorText(RawPosition), TapCount);
}

}  // namespace ui2d
