#pragma once

#include <string>

#include "menus/widgets/FUIScrollListItem.h"
#include "text/FLabel.h"
#include "ui2d/FSlicedSprite.h"
#include "ui2d/FSprite.h"
#include "ui2d/FUICollider.h"

namespace game {

class FPageStringPicker;

/// One card of the string picker: a box with an optional icon, the choice's name in large letters and its details
/// below. The current choice shows in the emphasis colour and a choice that cannot be picked in grey.
class FStringPickerEntry final : public FUIScrollListItem {
public:
    static constexpr float cReleaseDistance = 40.0f;
    static constexpr float cNamePointSize = 48.0f;
    static constexpr float cDetailsPointSize = 36.0f;
    static constexpr float cIconInset = 8.0f;
    static inline const engine::Color cUnselectableColor{0.5f, 0.5f, 0.5f, 1.0f};

    std::string_view ClassName() const override { return "FStringPickerEntry"; }

    void SetParentContainerCollider(ui2d::FUICollider* parentCollider) override;

    int Index() const { return mIndex; }
    const std::string& EntryName() const { return mEntryName; }
    bool Selectable() const { return mSelectable; }
    ui2d::FUICollider* Collider() const { return mCollider.Get(); }
    text::FLabel* EntryLabel() const { return mEntryLabel.Get(); }
    text::FLabel* DetailsLabel() const { return mDetailsLabel.Get(); }
    ui2d::FSprite* Icon() const { return mIcon.Get(); }

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    FStringPickerEntry(FPageStringPicker* picker, int index, std::string name, std::string visibleName,
                       std::string details, std::string icon, bool current, bool selectable);
    void OnMade() override;

private:
    void HandleRelease(ui2d::FUICollider* collider, ui2d::FTouch touch);

    engine::Ref<ui2d::FUICollider> mCollider;
    engine::Ref<ui2d::FSlicedSprite> mBackground;
    std::string mEntryName;
    std::string mVisibleName;
    std::string mDetails;
    std::string mIconName;
    bool mCurrent = false;
    engine::Ref<text::FLabel> mEntryLabel;
    engine::Ref<text::FLabel> mDetailsLabel;
    engine::Ref<ui2d::FSprite> mIcon;
    engine::Weak<FPageStringPicker> mPageStringPickerParent;
    int mIndex = -1;
    bool mSelectable = true;
};

}  // namespace game
