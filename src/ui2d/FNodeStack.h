#pragma once

#include <string>
#include <vector>

#include "ui2d/FDimNode.h"

namespace ui2d {

/// One node lined up in a stack, with the size it is given and its shift from its regular place.
struct FStackEntry {
    FStackEntry(FNode* node, Sides alignment, engine::Vector2 size, engine::Vector2 offset)
        : Node(node), Alignment(alignment), Size(size), Offset(offset) {}

    engine::Weak<FNode> Node;
    /// The stack's alignment when the entry was made.
    Sides Alignment;
    engine::Vector2 Size;
    engine::Vector2 Offset;
};

/// Lines child nodes up one after another, by edge constraints alone: a row of buttons, a column of text lines, a
/// hand of cards on an arc. The first child sits against the stack and each further one against the one before,
/// with a common margin between neighbours; the stack lays them out again whenever it is resized.
class FNodeStack : public FDimNode {
public:
    enum class Modes {
        FromBottom = 0,
        FromTop = 1,
        CenteredY = 2,
        FromLeft = 3,
        FromRight = 4,
        CenteredX = 5,
        FannedX = 6,
        FannedXInverted = 7
    };
    using LayoutFunc = void (FNodeStack::*)();

    /// Entries before this many share a narrower fan.
    static constexpr int cFullFanEntries = 5;
    /// How much the middle of a fan rises, per point of arc height.
    static constexpr float cFanLift = 3.0f;

    std::string_view ClassName() const override { return "FNodeStack"; }

    Modes Mode() const { return mMode; }
    /// The new layout applies at the next resize; this does not mark the stack dirty.
    void SetMode(Modes mode);
    void SetModeValues();
    Sides Alignment() const { return mAlignment; }
    const std::vector<FStackEntry>& StackEntries() const { return mStackEntries; }

    /// Appends the node (taking it from any other parent) as the last entry and the top child.
    void StackChild(FNode* node, engine::Vector2 size, engine::Vector2 offset);
    /// Drops the node's entry and marks the stack dirty; the node stays a child.
    void RemoveStackEntry(FNode* node);
    void RemoveChild(FNode* node) override;
    void UpdateChildOffset(FNode* node, engine::Vector2 offset);
    void UpdateChildSize(FNode* node, engine::Vector2 size);
    /// Detaches every stacked node, disposing it with `cleanup`.
    void ClearStack(bool cleanup);
    void SelfResizeExtents() override;

    void LayoutFromBottom();
    void LayoutFromTop();
    void LayoutCenteredY();
    void LayoutFromLeft();
    void LayoutFromRight();
    void LayoutCenteredX();
    void LayoutFannedX() { LayoutFanned(false); }
    void LayoutFannedXInverted() { LayoutFanned(true); }

    /// Gap between neighbours in points; a negative margin overlaps them.
    float BetweenItemDefaultMargin = 0.0f;
    // The fan modes: the width the fan may take, the rotation of its outermost entries in degrees, the radius of
    // its arc and a width added to every entry.
    engine::Vector2 FanDimensions{0.0f};
    float FanEndRotation = 0.0f;
    float FanRadius = 0.0f;
    float FanExtraWidth = 0.0f;
    LayoutFunc LayoutStackedNodesFunc = nullptr;

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    FNodeStack(std::string name, Modes mode, float betweenItemDefaultMargin);

private:
    FStackEntry* FindEntry(const FNode* node);
    /// The first entry placed (the first or the last) sits inside the stack, each further one outside the one
    /// placed before it, a margin along `marginStep` further on.
    void LayoutChain(bool fromLast, InnerDock firstPlace, OuterDock nextPlace, engine::Vector2 marginStep);
    void LayoutFanned(bool inverted);

    std::vector<FStackEntry> mStackEntries;
    Modes mMode = Modes::FromTop;
    Sides mAlignment = Sides::CenterX;
};

}  // namespace ui2d
