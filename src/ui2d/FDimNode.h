#pragma once

#include "ui2d/FNode.h"

namespace ui2d {

/// A node whose width and height are those of its docked extents: the base of buttons, node stacks, text fields
/// and slider bars, which take their size from where they are docked.
class FDimNode : public FNode {
public:
    std::string_view ClassName() const override { return "FDimNode"; }

    float Width() override {
        SafeUpdateConstraints();
        return CachedExtents().width;
    }
    float Height() override {
        SafeUpdateConstraints();
        return CachedExtents().height;
    }

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    using FNode::FNode;
};

}  // namespace ui2d
