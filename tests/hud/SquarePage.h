#pragma once

#include <string>

#include "hud/FUIPage.h"
#include "ui2d/FSprite.h"

namespace hud_tests {

/// A page covered by one colour, standing for the play page or the title page below the page under test.
class SquarePage final : public game::FUIPage {
public:
    void LayoutPage() override {
        FUIPage::LayoutPage();
        mSquare->ExpandToFill(this);
    }

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    SquarePage(std::string name, engine::Color color) : FUIPage(std::move(name)), mColor(color) {}
    void OnMade() override {
        FUIPage::OnMade();
        mSquare = engine::Make<ui2d::FSprite>(Name + ".Square", "WhiteSquare.png");
        mSquare->SetColor(mColor);
        mSquare->SetParent(this);
    }

private:
    engine::Color mColor;
    engine::Ref<ui2d::FSprite> mSquare;
};

}  // namespace hud_tests
