#pragma once

#include "debug/panels/FPanelHistoryItemData.h"
#include "engine/Math.h"
#include "menus/widgets/FUIScrollListItem.h"
#include "text/FLabel.h"

namespace game {

/// One line of a history log as its list shows it: the text, after its speaker when it has one, wrapped to the
/// list's width in the line's colour and as tall as it wraps.
class FPanelHistoryItem final : public FUIScrollListItem {
public:
    using Types = FPanelHistoryItemType;

    /// The nominal line height: a page of the log is the panel's height less one line.
    static constexpr float cHeight = 32.0f;
    static constexpr float cPointSize = 36.0f;
    static constexpr const char* cFontStyle = "DefaultStyle";
    static constexpr const char* cChatFormat = "PageGame.History.ChatFormat";
    static inline const engine::Color cColorNormal = engine::Color::White();

    std::string_view ClassName() const override { return "FPanelHistoryItem"; }

    const FPanelHistoryItemData& Data() const { return mItemData; }
    text::FLabel* TextDisplay() const { return mTextDisplay.Get(); }

    /// Makes the item as tall as its wrapped text; an empty text makes it no height at all.
    void RefreshItemSize();
    /// Log lines take no touches: a drag on them scrolls the list.
    void SetParentContainerCollider(ui2d::FUICollider* /*parentCollider*/) override {}

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    FPanelHistoryItem(engine::Vector2 size, FPanelHistoryItemData data);
    void OnMade() override;

private:
    /// The text shown: the string or its id's text, behind the speaker's name when there is one.
    std::string DisplayText() const;

    const float cItemWidth;
    engine::Vector2 mSize;
    FPanelHistoryItemData mItemData;
    engine::Ref<text::FLabel> mTextDisplay;
};

}  // namespace game
