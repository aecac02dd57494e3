#pragma once

#include "hud/FUIPage.h"

namespace game {

/// A plain black page that covers the screen at once: shown while no platform profile is signed in.
class FPageBlackScreen final : public FUIPage {
public:
    std::string_view ClassName() const override { return "FPageBlackScreen"; }

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit FPageBlackScreen(std::string name) : FUIPage(std::move(name)) {}
    void OnMade() override;

private:
    engine::Ref<ui2d::FNode> mUIContainer;
    engine::Ref<ui2d::FSprite> mBGBackdrop;
};

}  // namespace game
