/*
 * Supplies the nodes for the inside docking page from one table of positions and label formats.
 * MakeNodes fills the numbered slots of the base page once, and LayoutNodes docks them again on
 * each layout pass with the sizes and offsets the slots hold by then.
 */
#include "debug/panels/FPageDebugDockInside.h"

#include "hud/FUI.h"

namespace game {

namespace {
// Found by node number less one, so the rows must stay in number order: node 1 uses row 0
// (TopLeft) and node 7 uses row 6 (BottomLeft).
struct Placement {
    ui2d::InnerDock dock;
    const char* format;
};
/// Nodes 1 to 9, in keypad order: each inner position of the reference node.
constexpr Placement cPlacements[FPageDebugDock::cNodeCount - 1] = {
    {ui2d::InnerDock::TopLeft, "(1) TopLeft: {0}x{1} + ({2},{3})"},
    {ui2d::InnerDock::Top, "(2) Top: {0}x{1} + ({2},{3})"},
    {ui2d::InnerDock::TopRight, "(3) TopRight: {0}x{1} + ({2},{3})"},
    {ui2d::InnerDock::Left, "(4) Left: {0}x{1} + ({2},{3})"},
    {ui2d::InnerDock::Center, "(5) Center: {0}x{1} + ({2},{3})"},
    {ui2d::InnerDock::Right, "(6) Right: {0}x{1} + ({2},{3})"},
    {ui2d::InnerDock::BottomLeft, "(7) BottomLeft: {0}x{1} + ({2},{3})"},
    {ui2d::InnerDock::Bottom, "(8) Bottom: {0}x{1} + ({2},{3})"},
    {ui2d::InnerDock::BottomRight, "(9) BottomRight: {0}x{1} + ({2},{3})"},
};
constexpr const char* cReferenceFormat = "(0) refNode: {0}x{1} + ({2},{3})";
}  // namespace

FPageDebugDockInside::FPageDebugDockInside(std::string name)
    : FPageDebugDock(std::move(name),
                     {"DebugDockInside", "Debugging DockInside()",
                      "Use numpad 0-9 to select node to modify.  Arrow keys to adjust offsets.  shift+arrow keys to "
                      "adjust size.",
                      48.0f}) {}

engine::Color FPageDebugDockInside::TitleColor() const {
    return FUI::Colors::White();
}

void FPageDebugDockInside::MakeNodes() {
    for (int n = 1; n < cNodeCount; ++n) {
        // Both values are copied out before the assignment below overwrites the slot they come
        // from.
        const float width = NumberedNode(n).Width;
        const float height = NumberedNode(n).Height;
        Numbered(n) = MakeNode({width, height});
    }
    // Labels wait until the slots have been replaced, as a label made earlier would be lost with
    // the old slot. The loop starts at 0 because the reference needs one too.
    for (int n = 0; n < cNodeCount; ++n) MakeLabel(Numbered(n));
}

void FPageDebugDockInside::LayoutNodes() {
    ui2d::FNode* reference = NumberedNode(0).Node.Get();
    for (int n = 1; n < cNodeCount; ++n) {
        DockedNode& node = Numbered(n);
        node.Node->DockInside(reference, cPlacements[n - 1].dock, node.Size(), node.Offset());
        // Follows the docking of the node, whose new box decides where the label goes.
        DockLabelBeside(node, ui2d::OuterDock::Top);
        WriteLabel(node, cPlacements[n - 1].format);
    }
    WriteLabel(Numbered(0), cReferenceFormat);
}

}  // namespace game
