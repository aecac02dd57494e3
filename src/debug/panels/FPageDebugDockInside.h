#pragma once

#include "debug/panels/FPageDebugDock.h"

namespace game {

/// A developer's page that shows docking inside a node: nine nodes placed in a reference node, one at each inner
/// position, which the keypad and arrow keys move and resize live.
class FPageDebugDockInside final : public FPageDebugDock {
public:
    std::string_view ClassName() const override { return "FPageDebugDockInside"; }

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit FPageDebugDockInside(std::string name);

    engine::Color TitleColor() const override;
    void MakeNodes() override;
    void LayoutNodes() override;
};

}  // namespace game
