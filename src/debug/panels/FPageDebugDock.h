#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "hud/FUIPage.h"
#include "text/FLabel.h"
#include "ui2d/FSprite.h"
#include "ui2d/FTouch.h"
#include "ui2d/FUIButton.h"
#include "ui2d/FUICollider.h"

namespace game {

/// What the two docking test pages share: a black full-screen page with a title, key help and a close button, and
/// a reference node with nodes docked to it, each named and measured by its label. The keypad picks a node; the
/// arrows move it by 5 points and, with Shift, resize it; the page lays itself out again at once.
class FPageDebugDock : public FUIPage {
public:
    static constexpr int cNodeCount = 10;
    static constexpr float cStep = 5.0f;
    static constexpr engine::Vector2 cReferenceSize{500.0f, 500.0f};
    static constexpr engine::Vector2 cNodeSize{100.0f, 100.0f};
    static constexpr engine::Vector2 cLabelSize{300.0f, 50.0f};
    static constexpr float cTitleHeight = 50.0f;
    static constexpr float cTitlePointSize = 96.0f;
    static constexpr float cLabelPointSize = 24.0f;
    static constexpr float cTransitionTime = 0.1f;

    /// A node, its label and the size and offset it is docked with.
    struct DockedNode {
        engine::Ref<ui2d::FNode> Node;
        engine::Ref<text::FLabel> Label;
        float Width = 0.0f;
        float Height = 0.0f;
        float OffsetX = 0.0f;
        float OffsetY = 0.0f;
        engine::Vector2 Size() const { return {Width, Height}; }
        engine::Vector2 Offset() const { return {OffsetX, OffsetY}; }
    };

    int CurrentDebugNode() const { return mCurrentDebugNode; }
    /// A number outside the page's nodes leaves the selection; the selected node is tinted red, the others white.
    void SetCurrentDebugNode(int n);
    /// Numbered node `n`; node 0 is the reference.
    const DockedNode& NumberedNode(int n) const { return mNodes[static_cast<std::size_t>(n)]; }

    void LayoutPage() override;
    bool HandleInput(float deltaTime) override;
    void HandleBackButton(ui2d::FUIButton* button, ui2d::FTouch touch);

    text::FLabel* Title() const { return mTitle.Get(); }
    text::FLabel* Instructions() const { return mInstructions.Get(); }
    ui2d::FUIButton* BackButton() const { return mBackButton.Get(); }
    ui2d::FSprite* Dialog() const { return mDialog.Get(); }

protected:
    /// The texts and looks in which the two pages differ.
    struct Look {
        std::string colliderName;
        std::string title;
        std::string instructions;
        float instructionsPointSize = 0.0f;
    };

    FPageDebugDock(std::string name, Look look);
    void OnMade() override;

    /// Whether the page has numbered node `n` (the outside page has no node 5).
    virtual bool HasNode(int /*n*/) const { return true; }
    virtual engine::Color TitleColor() const = 0;
    /// Creates the nodes docked to the reference, with their labels, in the page's order.
    virtual void MakeNodes() = 0;
    /// Docks the nodes to the reference and their labels to them, and writes the labels.
    virtual void LayoutNodes() = 0;

    DockedNode& Numbered(int n) { return mNodes[static_cast<std::size_t>(n)]; }
    /// A node of the given size under node 0.
    DockedNode MakeNode(engine::Vector2 size) const;
    /// Its label on the backdrop.
    void MakeLabel(DockedNode& node) const;
    /// Docks the label of a node under node 0 beside it, on `side`.
    void DockLabelBeside(DockedNode& node, ui2d::OuterDock side);
    /// The label's format filled with the node's width, height and offsets.
    static void WriteLabel(DockedNode& node, const std::string& format);

private:
    void StepSelected(float dx, float dy, float dWidth, float dHeight);
    /// The first rule that a key pressed in this frame matches; false when none does.
    bool ApplyKeys();
    void Close();

    Look mLook;
    engine::Ref<ui2d::FUICollider> mBackground;
    engine::Ref<ui2d::FSprite> mDialog;
    engine::Ref<text::FLabel> mTitle;
    engine::Ref<text::FLabel> mInstructions;
    engine::Ref<ui2d::FUIButton> mBackButton;
    std::array<DockedNode, cNodeCount> mNodes;
    int mCurrentDebugNode = 0;
};

}  // namespace game
