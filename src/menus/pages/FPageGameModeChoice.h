#pragma once

#include <string>
#include <vector>

#include "app/FPlayerStats.h"
#include "hud/FGameModeNode.h"
#include "menus/pages/FPageModalMenu.h"
#include "menus/widgets/FUIScrollListVertical.h"

namespace game {

/// Where the player enters a world from the title page: one entry per save slot, with its mode, the characters
/// found so far, play time and completion, and a new-game entry for each of the two modes that has no slot yet.
/// Choosing an entry makes that slot current (making it first for a new game) and asks the HUD to load its world.
class FPageGameModeChoice final : public FPageModalMenu {
public:
    static constexpr float cListHeightTaken = 300.0f;
    static constexpr float cListExtraHeightTaken = 48.0f;

    std::string_view ClassName() const override { return "FPageGameModeChoice"; }

    void HandleAddedToStage() override;

    /// Rebuilds the entries from the save slots; it leaves the first Old Lantern slot current, or else the first
    /// Lamplighter slot.
    void UpdateSlots();
    void HandleSaveButton(int buttonIndex, ui2d::FTouch touch);
    void HandleNormalButton(int buttonIndex, ui2d::FTouch touch);
    void HandleClassicButton(int buttonIndex, ui2d::FTouch touch);
    void SwitchToSaveOfType(int saveType);
    void LoadGame();
    void Exit();

    const std::vector<engine::Ref<FGameModeNode>>& SaveButtons() const { return mSaveButtons; }
    FUIScrollListVertical* ButtonList() const { return mButtonStack.Get(); }

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit FPageGameModeChoice(std::string name);
    void OnMade() override;
    void TapOutside() override { Exit(); }
    void EscapeAction() override { Exit(); }
    void LayoutContent() override;
    void RefillContent() override;

private:
    using Handler = void (FPageGameModeChoice::*)(int, ui2d::FTouch);

    engine::Ref<FGameModeNode> MakeEntry(const std::string& name, const std::string& titleId, int index,
                                         Handler handler);
    void AddNewGameEntry(FPlayerStats::SaveTypes type, int& count);

    std::vector<engine::Ref<FGameModeNode>> mSaveButtons;
    engine::Ref<FUIScrollListVertical> mButtonStack;
    engine::Ref<text::FLabel> mResetText;
};

}  // namespace game
