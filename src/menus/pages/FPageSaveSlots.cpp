/*
 * Lists the save slots in a scrolling box where they can be switched, copied, deleted or added.
 * Each entry mirrors one position in FPlayerStats::SavedPlayerStates, and its index, also carried
 * as the name of its small buttons, is what the handlers pass back. Since those positions can
 * shift, a change to the set of slots is followed by Rebuild, which makes the entries anew, lays
 * out the page and marks the current slot. A switch of slot only moves the mark. Deleting the last
 * slot is refused while a world exists.
 */
#include "menus/pages/FPageSaveSlots.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "app/FApp.h"
#include "app/FAppWorld.h"
#include "app/FPlayerStats.h"
#include "core/FConsoleCore.h"
#include "hud/FHUD.h"
#include "menus/pages/FMenuDialogs.h"
#include "menus/pages/FSoundToggles.h"
#include "text/FLoc.h"

namespace game {

namespace {

constexpr std::string_view cStyle = "DefaultStyle";
constexpr std::string_view cBackground = "Button002.png";
constexpr std::string_view cSelectedBackground = "Button003.png";

/// The slot index a small button carries as its name; none for anything else.
std::optional<int> SlotIndexOf(const ui2d::FUIButton* button) {
    if (!button) return std::nullopt;
    const std::string& name = button->Name;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    // The whole name must be a number that is not negative: "12" gives 12, while "12a" stops
    // early, "-1" is below zero and an empty name fails to parse, so all three give none.
    if (error != std::errc() || end != name.data() + name.size() || value < 0) return std::nullopt;
    return value;
}

}  // namespace

FPageSaveSlots::FPageSaveSlots(std::string name)
    : FPageModalMenu(std::move(name), {"DialogPause", "SelectSave", {600.0f, 700.0f}, {500.0f, 116.0f}, false}) {}

void FPageSaveSlots::OnMade() {
    FPageModalMenu::OnMade();
    mButtonlist = engine::Make<FUIScrollListVertical>(
        Name + ".SaveSlotButtons", engine::Vector2{TextButtonSize().x, BoxSize().y}, TextButtonSize().y, false);
    // Rows scrolled past the list's edge are cut off there instead of being drawn over the rest of
    // the box.
    mButtonlist->ClipToExtents = true;
    mButtonlist->SetParent(Box());
    mNewSaveButton = engine::Make<FUIScrollListItemButton>(Name + ".NewSaveButton");
    // Made once and kept outside mSaveSlots, so PopSaveSlots does not destroy it. The page is
    // captured weakly because it owns this button: a counted reference back would keep both alive.
    mNewSaveButton->Initialize(cNewSaveIndex, TextButtonSize(), {0.0f, 0.0f}, std::string(cBackground),
                               std::string(cSelectedBackground),
                               [page = engine::Weak<FPageSaveSlots>(this)](int index, ui2d::FTouch touch) {
                                   if (FPageSaveSlots* self = page.Get()) self->HandleNewSaveButton(index, touch);
                               });
    mNewSaveButton->Button()->SetText(text::FLoc::GetString("NewSaveSlotButton"), std::string(cStyle),
                                      cNewSavePointSize, 0.0f);
}

void FPageSaveSlots::HandleAddedToStage() {
    FPageModalMenu::HandleAddedToStage();
    // The entries are made first, then laid out, then marked: UpdateSaveSlots can only colour
    // entries that exist. They are rebuilt on each showing, as the slots may have changed while
    // the page was away.
    PopSaveSlots();
    LayoutPage();
    UpdateSaveSlots();
    // Opened from the console, the page takes its place: the console closes (nothing without the debug tools).
    if (FHUD* hud = FApp::HUD.Get()) hud->ToggleConsole();
}

// ---- Entries ----

std::string FPageSaveSlots::SlotText(const FPlayerState& slot) {
    // Any type other than CLASSIC is shown as "Normal".
    const bool classic = slot.SaveType == static_cast<int>(FPlayerStats::SaveTypes::CLASSIC);
    return fmt::format(
        "{}\n<image name='HUDHeartFull.png'/>x{} <image name='HUDCoin.png'/>x{} <image name='HUDKeyCard.png'/>x{}"
        "\nv{}, {}, {}",
        classic ? "Classic" : "Normal", slot.MaxHealth, slot.Coins, slot.KeyCards, slot.SaveVersion,
        text::FLoc::GetFormattedTime(slot.TotalGameTime), PercentText(slot.GetPercentComplete()));
}

// Gives at most one decimal and drops a final ".0": 12.34 becomes "12.3%" and 45 becomes "45%".
std::string FPageSaveSlots::PercentText(float percent) {
    constexpr float cTenths = 10.0f;
    constexpr float cWhole = 100.0f;
    constexpr float cLastTenthBelowWhole = 99.9f;
    float shown = std::round(percent * cTenths) / cTenths;
    // Keeps an unfinished save from reading as finished: 99.96 rounds to 100.0 and is shown as
    // 99.9, while a true 100 stays "100%".
    if (percent < cWhole && shown >= cWhole) shown = cLastTenthBelowWhole;
    std::string text = fmt::format("{:.1f}", shown);
    if (text.ends_with(".0")) text.resize(text.size() - 2);
    return text + "%";
}

void FPageSaveSlots::PopSaveSlots() {
    FPlayerStats* stats = FApp::PlayerStats.get();
    // Without stats the old entries stay and mSlotsBuilt is not set, so a first build is tried
    // again at the next RefillContent.
    if (!stats) return;
    // Cleaned up before the clear drops the references that lead to the nodes.
    for (const auto& entry : mSaveSlots) ui2d::FNode::Cleanup(entry.Get());
    mSaveSlots.clear();
    const auto& slots = stats->SavedPlayerStates();
    for (std::size_t i = 0; i < slots.size(); ++i) mSaveSlots.push_back(MakeSlotEntry(static_cast<int>(i), slots[i]));
    // Set even for an empty slot list: it means the entries match the stats as last read, not that
    // there are any.
    mSlotsBuilt = true;
}

engine::Ref<FUIScrollListItemButton> FPageSaveSlots::MakeSlotEntry(int index, const FPlayerState& slot) {
    auto entry = engine::Make<FUIScrollListItemButton>(Name + ".SaveSlot_" + std::to_string(index));
    // The entry hands its index back to the callback, so the same code serves every slot. The weak
    // capture avoids a cycle from page to entry to callback and back.
    entry->Initialize(index, TextButtonSize(), {0.0f, 0.0f}, std::string(cBackground), std::string(cSelectedBackground),
                      [page = engine::Weak<FPageSaveSlots>(this)](int i, ui2d::FTouch touch) {
                          if (FPageSaveSlots* self = page.Get()) self->HandleSaveSlotButton(i, touch);
                      });
    entry->Button()->SetText(SlotText(slot), std::string(cStyle), cSlotPointSize, 0.0f);
    // The inset is negative on the right and positive on the left, which moves both buttons inward
    // from their edges.
    AddSmallButton(*entry, index, "Delete_Button", "ButtonClose.png", ui2d::InnerDock::Right, -cSmallButtonInset,
                   &FPageSaveSlots::HandleDeleteSave);
    AddSmallButton(*entry, index, "Copy_Button", "UIButtonOptions.png", ui2d::InnerDock::Left, cSmallButtonInset,
                   &FPageSaveSlots::HandleCopySave);
    return entry;
}

void FPageSaveSlots::AddSmallButton(FUIScrollListItemButton& entry, int index, const char* madeAs,
                                    const char* background, ui2d::InnerDock dock, float offsetX,
                                    void (FPageSaveSlots::*handler)(ui2d::FUIButton*, ui2d::FTouch)) {
    // Made under a descriptive name that is then replaced, so afterwards the delete and copy
    // buttons of one entry have the same name; the bound handler tells them apart.
    auto button = engine::Make<ui2d::FUIButton>(madeAs);
    // The handlers read the slot back from the name.
    button->Name = std::to_string(index);
    button->SetBackground(background);
    button->AddHandleTap(this, handler);
    // Only through the list, as the entry's own button: a button scrolled out of the list's clip would otherwise
    // still take taps on the title above it or beside the box.
    button->Collider()->SetParentContainerCollider(mButtonlist->Collider());
    entry.AddChild(button.Get());
    // Docked after it joins the entry, whose bounds it is placed against.
    button->DockInside(&entry, dock, cSmallButtonSize, cSmallButtonSize, offsetX, 0.0f);
}

void FPageSaveSlots::LayoutContent() {
    mButtonlist->DockInside(Box(), ui2d::InnerDock::Bottom, BoxSize().x - cContentSideMargin,
                            BoxSize().y - cContentHeightTaken, 0.0f, cTitleInset);
}

void FPageSaveSlots::RefillContent() {
    // Takes the rows out before they are added again, so repeated layouts do not double them.
    mButtonlist->RemoveItems(false);
    // Covers a layout that runs before the page has first come on stage; later passes reuse the
    // entries.
    if (!mSlotsBuilt) PopSaveSlots();
    for (const auto& entry : mSaveSlots) mButtonlist->AddItem(entry.Get());
    // Added after the slots, so it is the last row however many there are.
    mButtonlist->AddItem(mNewSaveButton.Get());
    mButtonlist->LayoutListContents();
    mButtonlist->ScrollToTop();
}

void FPageSaveSlots::UpdateSaveSlots() {
    // With no stats the value is -1, which matches no entry, since entries count from 0; every row
    // then gets the plain background.
    const int current = FApp::PlayerStats ? FApp::PlayerStats->CurrentSaveSlot() : -1;
    for (const auto& entry : mSaveSlots)
        entry->Button()->SetBackground(entry->Index() == current ? cSelectedBackground : cBackground);
}

// Needed after each add, copy or delete. With slots 0, 1 and 2, deleting 1 leaves two, and an old
// entry still carrying index 2 would point past the end. The order is that of HandleAddedToStage.
void FPageSaveSlots::Rebuild() {
    PopSaveSlots();
    LayoutPage();
    UpdateSaveSlots();
}

// ---- Actions ----

void FPageSaveSlots::HandleSaveSlotButton(int index, ui2d::FTouch /*touch*/) {
    FPlayerStats* stats = FApp::PlayerStats.get();
    if (index < 0 || !stats) return;
    // A tap on the slot already in use means the choice is made and closes the page. A tap on
    // another slot switches and leaves the page open, so a second tap on it closes.
    if (index == stats->CurrentSaveSlot()) {
        Exit();
        return;
    }
    stats->SwitchSaveSlot(index);
    UpdateSaveSlots();
}

void FPageSaveSlots::HandleNewSaveButton(int /*index*/, ui2d::FTouch /*touch*/) {
    // A function that makes callbacks: called with a save type it returns the action for one
    // dialog button, holding that type and a weak link to the page. Both choices thus share one
    // body.
    auto create = [page = engine::Weak<FPageSaveSlots>(this)](FPlayerStats::SaveTypes type) {
        return [page, type] {
            if (FPageSaveSlots* self = page.Get()) self->CreateNewSaveOfType(static_cast<int>(type));
        };
    };
    FMenuDialogs::YesNoRequest request;
    request.title = text::FLoc::GetString("SaveType.Title");
    request.body = text::FLoc::GetString("SaveType.Details");
    request.buttonText0 = text::FLoc::GetString("NormalButton");
    request.press0 = create(FPlayerStats::SaveTypes::NORMAL);
    request.buttonText1 = text::FLoc::GetString("ClassicButton");
    request.press1 = create(FPlayerStats::SaveTypes::CLASSIC);
    // Nothing is created yet; the slot is added in CreateNewSaveOfType once a type is picked.
    FMenuDialogs::OpenYesNoDialog(std::move(request));
}

void FPageSaveSlots::CreateNewSaveOfType(int saveType) {
    if (!FApp::PlayerStats) return;
    FApp::PlayerStats->AddSaveSlot(saveType);
    Rebuild();
}

void FPageSaveSlots::HandleCopySave(ui2d::FUIButton* button, ui2d::FTouch /*touch*/) {
    // Read before Rebuild, which destroys the entry this button sits in.
    const std::optional<int> index = SlotIndexOf(button);
    if (!index || !FApp::PlayerStats) return;
    FApp::PlayerStats->DuplicateSave(*index);
    Rebuild();
}

// More than a test: when it refuses, it also plays the fail sound and logs the error, so call it
// only where a deletion is really being tried. Without a world even the last slot may go.
bool FPageSaveSlots::RefusesToDeleteLastSlot() const {
    const bool lastSlot = FApp::PlayerStats && FApp::PlayerStats->SavedPlayerStates().size() <= 1;
    if (!lastSlot || !FApp::World) return false;
    FSoundToggles::PlayInterfaceSound("UIFail");
    core::FConsoleCore::Error(cLastSlotRefused);
    return true;
}

void FPageSaveSlots::HandleDeleteSave(ui2d::FUIButton* button, ui2d::FTouch /*touch*/) {
    const std::optional<int> index = SlotIndexOf(button);
    // Asked before the dialog opens, so a deletion bound to be refused brings up no question.
    if (!index || RefusesToDeleteLastSlot()) return;
    FMenuDialogs::Confirm("ResetSave.Title", "ResetSave.Details",
                          [page = engine::Weak<FPageSaveSlots>(this), slot = *index] {
                              if (FPageSaveSlots* self = page.Get()) self->ActuallyDeleteSave(slot);
                          });
}

void FPageSaveSlots::ActuallyDeleteSave(int index) {
    // Asked again here: a world may have started while the question was up.
    if (!FApp::PlayerStats || RefusesToDeleteLastSlot()) return;
    FApp::PlayerStats->DeleteSaveSlot(index);
    Rebuild();
}

void FPageSaveSlots::HandleResumeButton(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    Exit();
}

void FPageSaveSlots::Exit() {
    PopAtOnce();
}

}  // namespace game
