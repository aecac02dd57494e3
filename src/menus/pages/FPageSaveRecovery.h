#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/FSaveRecoveryNode.h"
#include "menus/pages/FPageModalMenu.h"
#include "ui2d/FNodeStack.h"

namespace game {

class FPlayerData;

/// Lets the player choose which of several player-data files becomes the profile's saves: one numbered button per
/// readable file, with how far its journeys have come. Closing the page without choosing changes nothing.
class FPageSaveRecovery final : public FPageModalMenu {
public:
    static constexpr float cButtonMargin = 16.0f;
    static constexpr int cFewestFilesToChooseFrom = 2;

    std::string_view ClassName() const override { return "FPageSaveRecovery"; }

    void HandleAddedToStage() override;

    /// Rebuilds the buttons from loaded player-data files; with fewer than two files the page closes instead.
    void UpdateSaves(const std::vector<std::unique_ptr<FPlayerData>>& datas);
    void HandleSaveButton(ui2d::FUIButton* button, ui2d::FTouch touch);
    void Exit();

    const std::vector<engine::Ref<FSaveRecoveryNode>>& Buttons() const { return mButtons; }
    ui2d::FNodeStack* ButtonStack() const { return mButtonStack.Get(); }

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit FPageSaveRecovery(std::string name);
    void OnMade() override;
    void TapOutside() override { Exit(); }
    void EscapeAction() override { Exit(); }
    void LayoutContent() override;
    void RefillContent() override;

private:
    std::vector<engine::Ref<FSaveRecoveryNode>> mButtons;
    engine::Ref<text::FLabel> mResetText;
    engine::Ref<ui2d::FNodeStack> mButtonStack;
};

}  // namespace game
