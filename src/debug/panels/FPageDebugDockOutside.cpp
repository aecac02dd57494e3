/*
 * Supplies the nodes for the outside docking page from one table that mixes the numbered slots of
 * the base page with this page's own side slots. NodeOfRow turns a table row into its slot, and
 * both MakeNodes and LayoutNodes walk the rows through it, so creation and layout cannot disagree
 * about which node a row means.
 */
#include "debug/panels/FPageDebugDockOutside.h"

#include <iterator>

#include "hud/FUI.h"

namespace game {

namespace {
/// One node around the reference: a numbered main node (side < 0) or side node `side`, where it docks, where its
/// label docks beside it, and the label's format.
struct Placement {
    // Read only when `side` is negative; the side rows carry -1 here, which must not be used as an
    // index.
    int number;
    // An index into mSideNodes, so it has to stay below cSideNodeCount.
    int side;
    ui2d::OuterDock dock;
    ui2d::OuterDock labelDock;
    const char* format;
};
using D = ui2d::OuterDock;
constexpr Placement cPlacements[] = {
    {1, -1, D::TopLeft, D::Top, "TopLeft: {0}x{1} + ({2},{3})"},
    {2, -1, D::Top, D::Top, "Top: {0}x{1} + ({2},{3})"},
    {-1, 0, D::TopAlignLeft, D::Top, "TopAlignLeft: {0}x{1} + ({2},{3})"},
    {-1, 1, D::TopAlignRight, D::Top, "TopAlignRight: {0}x{1} + ({2},{3})"},
    {3, -1, D::TopRight, D::Top, "TopRight: {0}x{1} + ({2},{3})"},
    {4, -1, D::Left, D::Top, "Left: {0}x{1} + ({2},{3})"},
    {-1, 2, D::LeftAlignTop, D::Bottom, "LeftAlignTop: {0}x{1} + ({2},{3})"},
    {-1, 3, D::LeftAlignBottom, D::Bottom, "LeftAlignBottom: {0}x{1} + ({2},{3})"},
    {6, -1, D::Right, D::Top, "Right: {0}x{1} + ({2},{3})"},
    {-1, 4, D::RightAlignTop, D::Bottom, "RightAlignTop: {0}x{1} + ({2},{3})"},
    {-1, 5, D::RightAlignBottom, D::Bottom, "RightAlignBottom: {0}x{1} + ({2},{3})"},
    {7, -1, D::BottomLeft, D::Bottom, "BottomLeft: {0}x{1} + ({2},{3})"},
    {8, -1, D::Bottom, D::Bottom, "Bottom: {0}x{1} + ({2},{3})"},
    {-1, 6, D::BottomAlignLeft, D::Bottom, "BottomAlignLeft: {0}x{1} + ({2},{3})"},
    {-1, 7, D::BottomAlignRight, D::Bottom, "BottomAlignRight: {0}x{1} + ({2},{3})"},
    {9, -1, D::BottomRight, D::Bottom, "BottomRight: {0}x{1} + ({2},{3})"},
};
// Taken from the table, so both loops follow when a row is added; a new side row also needs a slot
// in mSideNodes.
constexpr int cRowCount = static_cast<int>(std::size(cPlacements));
constexpr const char* cReferenceFormat = "REF: {0}x{1} + ({2},{3})";
}  // namespace

FPageDebugDockOutside::FPageDebugDockOutside(std::string name)
    : FPageDebugDock(std::move(name),
                     {"DebugDockOutside", "Debugging DockOutside()",
                      "Use numpad 0-9 (excluding 5) to select node to modify.  Arrow keys to adjust offsets.  "
                      "shift+arrow keys to adjust size.",
                      24.0f}) {
    // The base constructor sizes only the numbered slots, and MakeNodes reads these sizes later.
    for (DockedNode& side : mSideNodes) {
        side.Width = cSideNodeSize.x;
        side.Height = cSideNodeSize.y;
    }
}

engine::Color FPageDebugDockOutside::TitleColor() const {
    return FUI::Colors::UITitle();
}

// Row 2, for example, has side 0 and gives mSideNodes[0], while row 0 has side -1 and number 1 and
// gives numbered slot 1.
FPageDebugDock::DockedNode& FPageDebugDockOutside::NodeOfRow(int row) {
    const Placement& placement = cPlacements[row];
    return placement.side < 0 ? Numbered(placement.number) : mSideNodes[static_cast<std::size_t>(placement.side)];
}

void FPageDebugDockOutside::MakeNodes() {
    MakeLabel(Numbered(0));
    for (int row = 0; row < cRowCount; ++row) {
        DockedNode& node = NodeOfRow(row);
        // The size is read before the new entry replaces the slot. No row has number 5, so that
        // slot never receives a node, which is why HasNode excludes it.
        node = MakeNode(node.Size());
        MakeLabel(node);
    }
}

void FPageDebugDockOutside::LayoutNodes() {
    ui2d::FNode* reference = NumberedNode(0).Node.Get();
    for (int row = 0; row < cRowCount; ++row) {
        DockedNode& node = NodeOfRow(row);
        // Key steps reach numbered slots only, so a side node is docked at 50 by 50 with zero
        // offsets on each pass.
        node.Node->DockOutside(reference, cPlacements[row].dock, node.Size(), node.Offset());
        DockLabelBeside(node, cPlacements[row].labelDock);
        WriteLabel(node, cPlacements[row].format);
    }
    // Only the text is written here; LayoutPage has already placed this label.
    WriteLabel(Numbered(0), cReferenceFormat);
}

}  // namespace game
