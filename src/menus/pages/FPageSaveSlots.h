#pragma once

#include <string>
#include <vector>

#include "menus/pages/FPageModalMenu.h"
#include "menus/widgets/FUIScrollListItemButton.h"
#include "menus/widgets/FUIScrollListVertical.h"

namespace game {

class FPlayerState;

/// A tool page beside the console: every save slot with its mode, hearts, coins, key plates, version, play time and
/// completion, to make one current, copy it or delete it, and an entry that makes a new slot of either mode. It
/// changes the statistics in memory only.
class FPageSaveSlots final : public FPageModalMenu {
public:
    static constexpr int cNewSaveIndex = 9999;
    static constexpr float cSlotPointSize = 24.0f;
    static constexpr float cNewSavePointSize = 32.0f;
    static constexpr float cSmallButtonSize = 64.0f;
    static constexpr float cSmallButtonInset = 8.0f;
    static constexpr std::string_view cLastSlotRefused =
        "The last save slot cannot be deleted while you are in a game. Quit to the Main Menu.";

    std::string_view ClassName() const override { return "FPageSaveSlots"; }

    void HandleAddedToStage() override;

    void PopSaveSlots();
    void UpdateSaveSlots();
    void HandleSaveSlotButton(int index, ui2d::FTouch touch);
    void HandleNewSaveButton(int index, ui2d::FTouch touch);
    void HandleDeleteSave(ui2d::FUIButton* button, ui2d::FTouch touch);
    /// Refused while a world runs on the only slot left, since play would go on without a state.
    void ActuallyDeleteSave(int index);
    void HandleCopySave(ui2d::FUIButton* button, ui2d::FTouch touch);
    void CreateNewSaveOfType(int saveType);
    void HandleResumeButton(ui2d::FUIButton* button, ui2d::FTouch touch);
    void Exit();

    /// The text of a slot's entry: mode, hearts, coins, key plates, version, play time and completion.
    static std::string SlotText(const FPlayerState& slot);
    /// A completion as a player reads it: one decimal at most ("33.3%", "100%"), and never a whole 100% before
    /// the last collectible.
    static std::string PercentText(float percent);

    const std::vector<engine::Ref<FUIScrollListItemButton>>& SaveSlots() const { return mSaveSlots; }
    FUIScrollListItemButton* NewSaveButton() const { return mNewSaveButton.Get(); }
    FUIScrollListVertical* ButtonList() const { return mButtonlist.Get(); }

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit FPageSaveSlots(std::string name);
    void OnMade() override;
    void TapOutside() override { Exit(); }
    void EscapeAction() override { Exit(); }
    void LayoutContent() override;
    void RefillContent() override;

private:
    engine::Ref<FUIScrollListItemButton> MakeSlotEntry(int index, const FPlayerState& slot);
    void AddSmallButton(FUIScrollListItemButton& entry, int index, const char* madeAs, const char* background,
                        ui2d::InnerDock dock, float offsetX,
                        void (FPageSaveSlots::*handler)(ui2d::FUIButton*, ui2d::FTouch));
    bool RefusesToDeleteLastSlot() const;
    void Rebuild();

    engine::Ref<FUIScrollListVertical> mButtonlist;
    std::vector<engine::Ref<FUIScrollListItemButton>> mSaveSlots;
    bool mSlotsBuilt = false;
    engine::Ref<FUIScrollListItemButton> mNewSaveButton;
};

}  // namespace game
