#pragma once

#include <string>

#include "engine/Math.h"
#include "menus/widgets/FUIScrollListItem.h"
#include "text/FLabel.h"

namespace game {

/// One entry of the about, legal or credits list: a title over a wrapped text, as high as the two need.
class FTextNuggetItem : public FUIScrollListItem {
public:
    struct Look {
        float titlePointSize = 0.0f;
        engine::Color titleColor;
        bool titleWraps = true;
        float textPointSize = 0.0f;
    };

    static constexpr float cTitleWidthInset = 30.0f;
    static constexpr float cTextWidthInset = 80.0f;
    static constexpr float cLabelGap = 15.0f;
    static constexpr float cBottomGap = 20.0f;

    std::string_view ClassName() const override { return "FTextNuggetItem"; }

    /// Sizes title and text to their text and the item to both.
    void RefreshItemSize();
    /// The item has no touch area of its own.
    void SetParentContainerCollider(ui2d::FUICollider* /*parentCollider*/) override {}

    float TitleLabelWidth() const { return cItemWidth - cTitleWidthInset; }
    float TextLabelWidth() const { return cItemWidth - cTextWidthInset; }
    text::FLabel* TitleLabel() const { return mTitleLabel.Get(); }
    text::FLabel* DescriptionLabel() const { return mDescriptionLabel.Get(); }

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    FTextNuggetItem(engine::Vector2 size, std::string title, std::string text, Look look);
    void OnMade() override;

    const float cItemWidth;

private:
    engine::Vector2 mSize;
    std::string mTitle;
    std::string mText;
    Look mLook;
    engine::Ref<text::FLabel> mTitleLabel;
    engine::Ref<text::FLabel> mDescriptionLabel;
};

/// An entry of the about and legal pages.
class FAboutListItem final : public FTextNuggetItem {
public:
    static constexpr float cTitlePointSize = 36.0f;
    static constexpr float cTextPointSize = 24.0f;
    std::string_view ClassName() const override { return "FAboutListItem"; }

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FAboutListItem(engine::Vector2 size, std::string title, std::string text);
};

/// An entry of the credits page.
class FCreditsListItem final : public FTextNuggetItem {
public:
    static constexpr float cTitlePointSize = 48.0f;
    static constexpr float cTextPointSize = 36.0f;
    std::string_view ClassName() const override { return "FCreditsListItem"; }

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FCreditsListItem(engine::Vector2 size, std::string title, std::string text);
};

}  // namespace game
