#pragma once

#include <string>

#include "hud/FUIPage.h"
#include "menus/widgets/FUIScrollListVertical.h"
#include "text/FLabel.h"
#include "ui2d/FSlicedSprite.h"
#include "ui2d/FUIButton.h"
#include "ui2d/FUICollider.h"

namespace game {

/// The page that lists the news of the feed, or the notes of each build, in a framed box that fades in over the
/// page below. News with a link offer a button that follows it. Whoever shows the page makes it, picks the mode
/// and pushes it; showing the build notes remembers the newest build as seen.
class FPageNews final : public FUIPage {
public:
    enum class Modes { News = 0, BuildNotes = 1 };

    static constexpr engine::Vector2 cScrollListSize{660.0f, 480.0f};
    static constexpr engine::Vector2 cScrollListItemSize{660.0f - 16.0f, 200.0f};
    static constexpr engine::Vector2 cDialogSize{740.0f, 640.0f};
    static constexpr engine::Vector2 cTitleSize{430.0f, 72.0f};
    static constexpr float cTitleOffset = -32.0f;
    static constexpr float cTitlePointSize = 72.0f;
    static constexpr float cListOffset = 32.0f;

    std::string_view ClassName() const override { return "FPageNews"; }

    Modes Mode = Modes::BuildNotes;

    /// Fills the list again for the current mode.
    void AddNewsItemsToList();
    void HandleAddedToStage() override;
    void LayoutPage() override;
    /// A key-down of Escape closes the page; other keys pass.
    bool HandleInput(float deltaTime) override;
    void HandleCloseButton(ui2d::FUIButton* button, ui2d::FTouch touch);
    void CloseDialog();

    ui2d::FNode* Dialog() const { return mDialog.Get(); }
    text::FLabel* TitleLabel() const { return mTitleLabel.Get(); }
    ui2d::FUIButton* CloseButton() const { return mCloseButton.Get(); }
    FUIScrollListVertical* ScrollList() const { return mScrollList.Get(); }

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    FPageNews();
    void OnMade() override;

private:
    void AddBuildNotes();
    void AddNews();
    void AddItem(const std::string& title, const std::string& description, const std::string& url);

    engine::Ref<ui2d::FUICollider> mCollider;
    engine::Ref<ui2d::FNode> mDialog;
    engine::Ref<ui2d::FSlicedSprite> mBackground;
    engine::Ref<ui2d::FSlicedSprite> mBackgroundBorder;
    engine::Ref<text::FLabel> mTitleLabel;
    engine::Ref<ui2d::FUIButton> mCloseButton;
    engine::Ref<FUIScrollListVertical> mScrollList;
};

}  // namespace game
