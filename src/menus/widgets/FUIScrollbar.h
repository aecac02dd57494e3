#pragma once

#include <string_view>

#include "engine/Math.h"
#include "ui2d/FNode.h"
#include "ui2d/FSlicedSprite.h"
#include "ui2d/FUIButton.h"

namespace game {

class FUIScrollList;

/// The thin indicator along the right edge of a vertical list or a grid: a gutter with a thumb whose length shows
/// the visible share of the content and whose place shows where the view is. It fades in while the list moves,
/// fades out when it rests, disappears when everything fits, and takes no touches.
class FUIScrollbar : public ui2d::FNode {
public:
    static inline const engine::Color cDefaultGutterColor{1.0f, 1.0f, 1.0f, 0.8f};
    static constexpr engine::Vector2 cDefaultThumbMargin{0.0f, 0.0f};
    static constexpr engine::Vector2 cDefaultButtonSizeMobile{16.0f, 32.0f};
    static constexpr std::string_view cDefaultGutterSprite = "ScrollBarGutter.png";
    static constexpr std::string_view cDefaultThumbSprite = "ScrollBarPip.png";
    static constexpr float cScrollBarFadeInDuration = 0.25f;
    static constexpr float cScrollBarFadeOutDuration = 1.0f;

    std::string_view ClassName() const override { return "FUIScrollbar"; }

    static engine::Vector2 GetButtonSize() { return cDefaultButtonSizeMobile; }
    bool UseMobileScrollbarStyle() const { return mMobileScrollbarStyle; }
    FUIScrollList* List() const;
    bool ShouldBeVisible = false;

    void UpdateSize(engine::Vector2 size);
    void CalculateGutterSize();
    void PageUp();
    void PageDown();

    engine::Vector2 Size() const { return mSize; }
    engine::Vector2 GutterSize() const { return mGutterSize; }
    engine::Vector2 ThumbSize() const { return mThumbSize; }
    ui2d::FUIButton* Thumb() const { return mThumb.Get(); }
    ui2d::FSlicedSprite* Gutter() const { return mGutter.Get(); }

    void HandleAddedToStage() override;
    void HandleRemovedFromStage() override;
    void HandleUpdate() override;

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    FUIScrollbar(std::string name, FUIScrollList* list, engine::Vector2 size) : FUIScrollbar(name, list, size, false) {}
    FUIScrollbar(std::string name, FUIScrollList* list, engine::Vector2 size, bool horizontal);
    void OnMade() override;

    /// The axis the list scrolls along: y for this scrollbar, x for the horizontal one.
    bool Horizontal() const { return mHorizontal; }

private:
    void Fade(float frameTime);
    bool ListMovedOrResized() const;
    /// Sizes and places the thumb from the list's view, content and scroll position.
    void PlaceThumb();

    engine::Weak<FUIScrollList> mList;
    engine::Vector2 mSize;
    engine::Vector2 mButtonSize{0.0f, 0.0f};
    engine::Vector2 mGutterSize{0.0f, 0.0f};
    engine::Vector2 mThumbSize{0.0f, 0.0f};
    engine::Ref<ui2d::FUIButton> mThumb;
    engine::Ref<ui2d::FSlicedSprite> mGutter;
    bool mUpdateButtons = false;
    engine::Vector2 mLastScrollPosition{0.0f, 0.0f};
    engine::Vector2 mLastScrollNodeSize{0.0f, 0.0f};
    bool mMobileScrollbarStyle = false;
    bool mHorizontal = false;
};

/// The same indicator along the bottom edge of a horizontal list; the thumb's right end marks the content's
/// right end.
class FUIHorizontalScrollbar final : public FUIScrollbar {
public:
    static constexpr engine::Vector2 cDefaultButtonSizeMobile{32.0f, 16.0f};

    std::string_view ClassName() const override { return "FUIHorizontalScrollbar"; }

    static engine::Vector2 GetButtonSize() { return cDefaultButtonSizeMobile; }
    void PageLeft();
    void PageRight();

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    FUIHorizontalScrollbar(std::string name, FUIScrollList* list, engine::Vector2 size)
        : FUIScrollbar(std::move(name), list, size, true) {}
};

}  // namespace game
