/*
 * Offers a choice between several loaded player-data files and puts the chosen one's stats in
 * place of the running ones. UpdateSaves turns each readable file into a button that owns its
 * stats; a tap moves them into FApp::PlayerStats and closes the page.
 */
#include "menus/pages/FPageSaveRecovery.h"

#include "app/FApp.h"
#include "app/FPlayerData.h"
#include "app/FPlayerStats.h"
#include "hud/FHUD.h"
#include "menus/pages/FLostSaves.h"

namespace game {

FPageSaveRecovery::FPageSaveRecovery(std::string name)
    : FPageModalMenu(std::move(name),
                     {"DialogGameModeChoice", "SaveRecovery.Title", {600.0f, 700.0f}, {500.0f, 128.0f}, false}) {}

void FPageSaveRecovery::OnMade() {
    FPageModalMenu::OnMade();
    mResetText = MakeNoteLabel("SaveRecovery.Warning");
    mButtonStack =
        engine::Make<ui2d::FNodeStack>(Name + ".SaveButtons", ui2d::FNodeStack::Modes::FromTop, cButtonMargin);
    mButtonStack->SetParent(Box());
}

void FPageSaveRecovery::HandleAddedToStage() {
    FPageModalMenu::HandleAddedToStage();
    LayoutPage();
}

void FPageSaveRecovery::UpdateSaves(const std::vector<std::unique_ptr<FPlayerData>>& datas) {
    // Counts the files handed in, before it is known whether they can be read.
    if (static_cast<int>(datas.size()) < cFewestFilesToChooseFrom) {
        Exit();
        return;
    }
    // Old nodes are cleaned up while mButtons still holds them; after the clear there would be no
    // pointer left to reach them by.
    for (const auto& button : mButtons) ui2d::FNode::Cleanup(button.Get());
    mButtons.clear();
    int number = 1;
    for (const auto& data : datas) {
        std::unique_ptr<FPlayerStats> stats = data ? FLostSaves::ReadStats(*data) : nullptr;
        // Skipped files use up no number: of three files with the second unreadable, the buttons
        // read 1 and 2.
        if (!stats) continue;
        auto button = engine::Make<FSaveRecoveryNode>(Name + ".Button_" + data->Filename(), std::to_string(number));
        button->SetBackground("Button002.png");
        button->AddHandleRelease(this, &FPageSaveRecovery::HandleSaveButton);
        button->SetParent(Box());
        // Ownership of the stats passes to the button, which keeps them until TakePlayerStats.
        button->SetSaveInfo(std::move(stats));
        mButtons.push_back(button);
        ++number;
    }
    LayoutPage();
}

void FPageSaveRecovery::LayoutContent() {
    DockNoteLabel(*mResetText);
    mButtonStack->DockOutside(TitleText(), ui2d::OuterDock::Bottom, BoxSize().x - cContentSideMargin,
                              BoxSize().y - cContentHeightTaken, 0.0f, -cTitleInset);
}

void FPageSaveRecovery::RefillContent() {
    mButtonStack->ClearStack(false);
    for (const auto& button : mButtons) mButtonStack->StackChild(button.Get(), TextButtonSize(), {0.0f, 0.0f});
}

void FPageSaveRecovery::HandleSaveButton(ui2d::FUIButton* button, ui2d::FTouch /*touch*/) {
    for (const auto& held : mButtons) {
        // The tapped button is found by identity, so a pointer that is not in mButtons changes
        // nothing.
        if (held.Get() != button) continue;
        // Nothing is written here: the next save of the profile's file takes these slots.
        if (std::unique_ptr<FPlayerStats> chosen = held->TakePlayerStats()) FApp::PlayerStats = std::move(chosen);
        // Closes even when no stats could be taken; the present ones then stay.
        Exit();
        return;
    }
}

void FPageSaveRecovery::Exit() {
    PopAtOnce();
}

}  // namespace game
