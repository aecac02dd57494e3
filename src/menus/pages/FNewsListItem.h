#pragma once

#include <string>

#include "menus/widgets/FUIScrollListItem.h"
#include "text/FLabel.h"
#include "ui2d/FUIButton.h"

namespace game {

class FUIScrollList;

/// One entry of the news page: a title, the wrapped description below it and, for news with a link, a
/// more-info button that follows the link.
class FNewsListItem final : public FUIScrollListItem {
public:
    static constexpr float cTitleBorder = 15.0f;
    static constexpr float cTextBorder = 40.0f;
    static constexpr float cMoreInfoButtonHeight = 80.0f;
    static constexpr float cMoreInfoButtonWidth = 250.0f;
    static constexpr float cBetweenItemSpacing = 60.0f;
    static constexpr float cTitlePointSize = 48.0f;
    static constexpr float cTitleHeight = 52.0f;
    static constexpr float cDescriptionPointSize = 36.0f;
    static constexpr float cDescriptionHeight = 100.0f;
    static constexpr float cButtonPointSize = 48.0f;
    static constexpr float cButtonTextBorder = 14.0f;
    /// What an item adds below its description: the title's line and the gap between the two.
    static constexpr float cItemHeightAboveDescription = 95.0f;

    std::string_view ClassName() const override { return "FNewsListItem"; }

    void RefreshItemSize();
    void HandleMoreInfoButton(ui2d::FUIButton* button, ui2d::FTouch touch);
    /// The item wires its own button to the list when it is built.
    void SetParentContainerCollider(ui2d::FUICollider* /*parentCollider*/) override {}

    text::FLabel* TitleLabel() const { return mTitleLabel.Get(); }
    text::FLabel* DescriptionLabel() const { return mDescriptionLabel.Get(); }
    ui2d::FUIButton* MoreInfoButton() const { return mMoreInfoButton.Get(); }
    const std::string& URL() const { return mURL; }

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    FNewsListItem(FUIScrollList* scrollList, float width, std::string title, std::string description, std::string url);
    void OnMade() override;

private:
    float TitleWidth() const;

    engine::Weak<FUIScrollList> mScrollList;
    std::string mTitle;
    std::string mDescription;
    float cTitleLabelWidth = 0.0f;
    float cTextLabelWidth = 0.0f;
    float cItemWidth = 0.0f;
    engine::Ref<text::FLabel> mTitleLabel;
    engine::Ref<text::FLabel> mDescriptionLabel;
    engine::Ref<ui2d::FUIButton> mMoreInfoButton;
    std::string mURL;
};

}  // namespace game
