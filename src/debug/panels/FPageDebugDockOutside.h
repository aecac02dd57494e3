#pragma once

#include <array>

#include "debug/panels/FPageDebugDock.h"

namespace game {

/// A developer's page that shows docking outside a node: sixteen nodes around a reference node, one at each outer
/// position. The keypad (without 5) and the arrow keys move and resize the reference and the eight main nodes;
/// the eight half-size side nodes stay as they are and follow the reference.
class FPageDebugDockOutside final : public FPageDebugDock {
public:
    static constexpr int cSideNodeCount = 8;
    static constexpr engine::Vector2 cSideNodeSize{50.0f, 50.0f};
    /// The keypad's middle key: no node sits at the reference's centre on this page.
    static constexpr int cNoNode = 5;

    std::string_view ClassName() const override { return "FPageDebugDockOutside"; }

    const DockedNode& SideNode(int index) const { return mSideNodes[static_cast<std::size_t>(index)]; }

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit FPageDebugDockOutside(std::string name);

    bool HasNode(int n) const override { return n != cNoNode; }
    engine::Color TitleColor() const override;
    void MakeNodes() override;
    void LayoutNodes() override;

private:
    DockedNode& NodeOfRow(int row);

    std::array<DockedNode, cSideNodeCount> mSideNodes;
};

}  // namespace game
