/*
 * Lists the save slots and the new games still open to the player, and starts the world of the one
 * chosen. Each arrival on the stage rebuilds mSaveButtons from FPlayerStats, and RefillContent
 * moves those entries into the scrolling list. A press first makes a slot current, creating it if
 * need be, and only then calls LoadGame, which reads the world from the current slot. That order
 * matters, because building the list also switches slots.
 */
#include "menus/pages/FPageGameModeChoice.h"

#include "app/FApp.h"
#include "app/FPlayerStats.h"
#include "core/FCoreUtil.h"
#include "core/FLog.h"
#include "data/FWorldManager.h"
#include "hud/FHUD.h"
#include "text/FLoc.h"

namespace game {

namespace {

constexpr std::string_view cBackground = "Button002.png";
constexpr std::string_view cSelectedBackground = "Button003.png";

}  // namespace

FPageGameModeChoice::FPageGameModeChoice(std::string name)
    : FPageModalMenu(std::move(name),
                     {"DialogGameModeChoice", "SelectGameMode.Title", {600.0f, 730.0f}, {500.0f, 256.0f}, false}) {}

void FPageGameModeChoice::OnMade() {
    FPageModalMenu::OnMade();
    mButtonStack = engine::Make<FUIScrollListVertical>(
        Name + ".SaveSlotButtons", engine::Vector2{TextButtonSize().x, BoxSize().y - cListHeightTaken},
        TextButtonSize().y, false);
    mButtonStack->ClipToExtents = true;
    mButtonStack->SetParent(Box());
    mResetText = MakeNoteLabel("SelectGameMode.Reset");
}

// Slots may have been added or played since the last visit, so the entries are made anew each
// time, and the layout follows so that it works on the new ones.
void FPageGameModeChoice::HandleAddedToStage() {
    FPageModalMenu::HandleAddedToStage();
    UpdateSlots();
    LayoutPage();
}

// The callback holds the page weakly, so an entry that outlives the page calls nothing. The
// handler is a member pointer, which lets all kinds of entry share this code.
engine::Ref<FGameModeNode> FPageGameModeChoice::MakeEntry(const std::string& name, const std::string& titleId,
                                                          int index, Handler handler) {
    auto entry = engine::Make<FGameModeNode>(name, text::FLoc::GetString(titleId));
    entry->Initialize(index, TextButtonSize(), {0.0f, 0.0f}, std::string(cBackground), std::string(cSelectedBackground),
                      [page = engine::Weak<FPageGameModeChoice>(this), handler](int i, ui2d::FTouch touch) {
                          if (FPageGameModeChoice* self = page.Get()) (self->*handler)(i, touch);
                      });
    return entry;
}

// Classic entries go to the back and others to the front, so the others end up in reverse slot
// order: slots 0 normal, 1 classic and 2 normal give the list 2, 0, 1. An entry's index is
// therefore its slot number and not its place in the list.
void FPageGameModeChoice::UpdateSlots() {
    for (const auto& entry : mSaveButtons) ui2d::FNode::Cleanup(entry.Get());
    mSaveButtons.clear();
    FPlayerStats* stats = FApp::PlayerStats.get();
    // Without statistics there is nothing to play.
    if (!stats) return;
    const int slotCount = static_cast<int>(stats->SavedPlayerStates().size());
    for (int i = 0; i < slotCount; ++i) {
        const int type = stats->SavedPlayerStates()[static_cast<std::size_t>(i)].SaveType;
        const bool classic = type == static_cast<int>(FPlayerStats::SaveTypes::CLASSIC);
        auto entry = MakeEntry(Name + ".SaveButton_" + std::to_string(i), classic ? "ClassicButton" : "NormalButton", i,
                               &FPageGameModeChoice::HandleSaveButton);
        // The characters' unlocks are judged on the slot, so it is made current first.
        stats->SwitchSaveSlot(i);
        entry->SetSaveSlotInfo(stats->CurrentPlayerState(), type);
        if (classic)
            mSaveButtons.push_back(entry);
        else
            mSaveButtons.insert(mSaveButtons.begin(), entry);
    }
    int count = slotCount;
    // The search for a slot of a mode also switches to it, so the order of these two calls decides
    // which slot stays current: the classic one, searched for last, wins.
    AddNewGameEntry(FPlayerStats::SaveTypes::NORMAL, count);
    AddNewGameEntry(FPlayerStats::SaveTypes::CLASSIC, count);
}

// Relies on UpdateSlots having checked that the statistics exist. The count gives each added entry
// the next free index: without any slots, normal gets 0 and classic gets 1.
void FPageGameModeChoice::AddNewGameEntry(FPlayerStats::SaveTypes type, int& count) {
    const int saveType = static_cast<int>(type);
    if (FApp::PlayerStats->SwitchToFirstSaveSlotOfType(saveType)) return;
    const bool classic = type == FPlayerStats::SaveTypes::CLASSIC;
    auto entry = MakeEntry(
        Name + (classic ? ".ClassicButton" : ".NormalButton"), classic ? "ClassicButton" : "NormalButton", count,
        classic ? &FPageGameModeChoice::HandleClassicButton : &FPageGameModeChoice::HandleNormalButton);
    entry->Name = std::to_string(count);
    // There is no slot yet and so no player state to show; the entry gets only its mode.
    entry->SetSaveSlotInfo(nullptr, saveType);
    if (classic)
        mSaveButtons.push_back(entry);
    else
        mSaveButtons.insert(mSaveButtons.begin(), entry);
    ++count;
}

void FPageGameModeChoice::LayoutContent() {
    mButtonStack->DockOutside(TitleText(), ui2d::OuterDock::Bottom, BoxSize().x - cContentSideMargin,
                              BoxSize().y - cContentHeightTaken - cListExtraHeightTaken, 0.0f, -cTitleInset);
    DockNoteLabel(*mResetText);
}

void FPageGameModeChoice::RefillContent() {
    // mSaveButtons holds its own references, so the entries outlast their removal and can be added
    // again in its order.
    mButtonStack->RemoveItems(false);
    for (const auto& entry : mSaveButtons) mButtonStack->AddItem(entry.Get());
    mButtonStack->LayoutListContents();
    mButtonStack->ScrollToTop();
}

void FPageGameModeChoice::HandleSaveButton(int buttonIndex, ui2d::FTouch /*touch*/) {
    if (buttonIndex < 0 || buttonIndex >= static_cast<int>(mSaveButtons.size())) {
        core::FLog::Warning("Save button index out of range: " + std::to_string(buttonIndex));
        return;
    }
    // When the switch fails the page stays open, so the player can choose another entry.
    if (FApp::PlayerStats && FApp::PlayerStats->SwitchSaveSlot(buttonIndex))
        LoadGame();
    else
        core::FLog::Warning("Could not switch to save slot index: " + std::to_string(buttonIndex));
}

void FPageGameModeChoice::HandleNormalButton(int /*buttonIndex*/, ui2d::FTouch /*touch*/) {
    SwitchToSaveOfType(static_cast<int>(FPlayerStats::SaveTypes::NORMAL));
    LoadGame();
}

void FPageGameModeChoice::HandleClassicButton(int /*buttonIndex*/, ui2d::FTouch /*touch*/) {
    SwitchToSaveOfType(static_cast<int>(FPlayerStats::SaveTypes::CLASSIC));
    LoadGame();
}

// Reuses the first slot of the mode if there is one, so a repeated call adds no second slot. After
// adding, it switches explicitly and does not count on AddSaveSlot to do so.
void FPageGameModeChoice::SwitchToSaveOfType(int saveType) {
    FPlayerStats* stats = FApp::PlayerStats.get();
    if (!stats || stats->SwitchToFirstSaveSlotOfType(saveType)) return;
    stats->AddSaveSlot(saveType);
    stats->SwitchToFirstSaveSlotOfType(saveType);
}

void FPageGameModeChoice::LoadGame() {
    std::string map = FApp::PlayerStats ? FApp::PlayerStats->CurrentWorld() : std::string();
    // A slot without a valid world name, such as one never played, starts in the catalogue's
    // default world.
    if (!core::FCoreUtil::Valid(map) && FApp::WorldManager && FApp::WorldManager->DefaultWorldName)
        map = *FApp::WorldManager->DefaultWorldName;
    if (map.empty()) core::FLog::Error("No world to load: the slot names none and the world catalogue has no default");
    // A load that makes no world goes back to the title page and says why there.
    if (FHUD* hud = FApp::HUD.Get()) hud->LoadLevel(map, nullptr, nullptr, false);
    Exit();
}

void FPageGameModeChoice::Exit() {
    PopAtOnce();
}

}  // namespace game
