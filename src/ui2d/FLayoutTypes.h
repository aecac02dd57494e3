#pragma once

#include "engine/Object.h"

namespace ui2d {

class FNode;

/// A side or centre line of a node, as an edge constraint names it.
enum class Sides { Left = 0, Right = 1, Top = 2, Bottom = 3, CenterX = 4, CenterY = 5 };
/// Which edge of the constrained node a constraint sets.
enum class ConstraintEdge { Left = 0, Right = 1, Top = 2, Bottom = 3 };
enum class HorizSide { Left = 0, Right = 1, CenterX = 2 };
enum class VertSide { Bottom = 0, Top = 1, CenterY = 2 };

/// Where a box is placed inside its reference.
enum class InnerDock { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// Where a box is placed beside, above or below its reference, touching it.
enum class OuterDock {
    TopLeft,
    Top,
    TopAlignLeft,
    TopAlignRight,
    TopRight,
    Left,
    LeftAlignTop,
    LeftAlignBottom,
    Right,
    RightAlignTop,
    RightAlignBottom,
    BottomLeft,
    Bottom,
    BottomAlignLeft,
    BottomAlignRight,
    BottomRight
};

/// One edge of a node tied to a side of a reference node, plus an offset in points.
class FConstraint {
public:
    FConstraint() = default;
    FConstraint(Sides side, FNode* constraint, Sides constraintSide, float constraintOffset);

    Sides Side = Sides::Left;
    /// The reference; not owned.
    engine::Weak<FNode> Constraint;
    Sides ConstraintSide = Sides::Left;
    float ConstraintOffset = 0.0f;
};

}  // namespace ui2d
