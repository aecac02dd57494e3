/*
 * Shows the console's history above a command field, with a row of buttons for recalling and
 * running commands. While on the stage the panel listens to the console's events and rebuilds its
 * list from the stored history at each of them; off the stage it listens to nothing and catches up
 * when it is shown again. Entered text runs through the console and is then added to the player's
 * saved commands, which the previous and next buttons step through. Sizes are worked out in
 * MeasureParts and applied in DockParts, always in that order.
 */
#include "debug/pages/FPanelConsole.h"

#include <algorithm>

#include "anim/audio/FSoundManager.h"
#include "app/FApp.h"
#include "app/FPlayerData.h"
#include "debug/console/FConsole.h"
#include "debug/pages/FConsoleHistoryItem.h"
#include "debug/pages/FPageDebug.h"
#include "hud/FHUD.h"
#include "text/FLoc.h"
#include "ui2d/FScreen.h"
#include "ui2d/Tessera.h"

namespace game {

namespace {
constexpr std::string_view cPressSound = "UIButton";
constexpr std::string_view cButtonElement = "UIBox001.png";
constexpr std::string_view cPanelElement = "WhiteSquare.png";
constexpr std::string_view cWellElement = "BlackSquare.png";
constexpr float cOwnBorder = -1.0f;
constexpr float cButtonTextBorder = 0.0f;
constexpr engine::Color cPanelGrey{0.3f, 0.3f, 0.3f, 1.0f};
constexpr std::string_view cListenKey = "PanelConsole";

void PlayPressSound() {
    // The sound is optional: without a sound manager the buttons still work.
    if (FApp::SoundManager) FApp::SoundManager->PlaySoundSet(cPressSound);
}
}  // namespace

FPanelConsole::FPanelConsole() : FNode(cNodeName) {}

// Needs mButtonStack to exist already. Buttons join the row as they are made, so the order of the
// calls in OnMade sets their order from the left.
engine::Ref<ui2d::FUIButton> FPanelConsole::MakeButton(std::string_view suffix, const std::string& textId) {
    auto button = engine::Make<ui2d::FUIButton>(Name + std::string(suffix));
    button->SetBackground(cButtonElement);
    button->SetText(text::FLoc::GetString(textId, false), FConsoleHistoryItem::cFontStyle, cButtonPointSize,
                    cButtonTextBorder);
    button->SetParent(mButtonStack.Get());
    mButtonStack->StackChild(button.Get(), cButtonSize, {0.0f, 0.0f});
    return button;
}

void FPanelConsole::OnMade() {
    FNode::OnMade();
    const engine::Vector2 screen = ui2d::Tessera::Screen()->Size();
    // Measured before any part is made, because the history list takes mHistorySize in its
    // constructor.
    MeasureParts({screen.x, cDefaultHeight * screen.y});

    mBackground = engine::Make<ui2d::FSlicedSprite>(std::string(), cPanelElement, cOwnBorder);
    mBackground->SetColor(cPanelGrey);
    mBackground->SetParent(this);
    mButtonStack = engine::Make<ui2d::FNodeStack>("ConsoleButtonStack", ui2d::FNodeStack::Modes::FromLeft, cButtonGap);
    mButtonStack->SetParent(this);
    mCloseButton = MakeButton(".CloseButton", "CloseButton");
    mCloseButton->AddHandleRelease(this, &FPanelConsole::HandleCloseButton);
    mNextCommandButton = MakeButton(".NextCommandButton", "NextButton");
    mNextCommandButton->AddHandleRelease(this, &FPanelConsole::HandleNextCommandButton);
    mPreviousCommandButton = MakeButton(".PrevCommandButton", "PrevButton");
    mPreviousCommandButton->AddHandleRelease(this, &FPanelConsole::HandlePreviousCommandButton);
    mExecuteCommandButton = MakeButton(".ExecuteCommandButton", "ExecuteButton");
    mExecuteCommandButton->AddHandleRelease(this, &FPanelConsole::HandleExecuteCommandButton);
    mResetSaveButton = MakeButton(".EditConfig", "EditConfigButton");
    mResetSaveButton->AddHandleRelease(this, &FPanelConsole::HandleEditConfigButton);
    mSaveSlotsButton = MakeButton(".ResetSaveButton", "SaveSlotsButton");
    mSaveSlotsButton->AddHandleRelease(this, &FPanelConsole::HandleSaveSlotsButton);

    mHistoryBackground = engine::Make<ui2d::FSlicedSprite>(std::string(), cWellElement, cOwnBorder);
    mHistoryBackground->SetParent(this);
    mHistoryList = engine::Make<FUIScrollListVertical>("ServerListList", mHistorySize, cHistoryItemHeight, true);
    mHistoryList->SetParent(mHistoryBackground.Get());

    mCommandLineBackground = engine::Make<ui2d::FSlicedSprite>(std::string(), cWellElement, cOwnBorder);
    mCommandLineBackground->SetParent(this);
    mCommandLineEntry = engine::Make<text::FTextEntry>("PanelConsoleCommandLineEntry", FConsoleHistoryItem::cFontStyle,
                                                       cCommandPointSize, ui2d::HorizSide::Left,
                                                       ui2d::VertSide::CenterY, cMaxCommandLength, false, false);
    // Enter, Escape and backquote arrive as separate callbacks from the field, so each key's
    // effect is decided in its own handler below.
    mCommandLineEntry->AddHandleEnter(this, &FPanelConsole::HandleCommandLineEnter);
    mCommandLineEntry->AddHandleEscape(this, &FPanelConsole::HandleCommandLineEscape);
    mCommandLineEntry->AddHandleBackquote(this, &FPanelConsole::HandleCommandLineBackquote);
    mCommandLineEntry->SetParent(mCommandLineBackground.Get());

    // Docking waits until every part exists, since DockParts uses them all without checks.
    DockParts();
    mHistoryList->ClipToExtents = true;
}

void FPanelConsole::MeasureParts(engine::Vector2 size) {
    const float m = cDefaultMargin;
    mSize = size;
    mButtonStackSize = {size.x - 2.0f * m, cButtonRowHeight};
    // Four margins are taken off: above the buttons, between buttons and history, between history
    // and field, and below the field. With margins of 10 and both rows 50 high, a panel of 300
    // would leave 300 - 50 - 50 - 40 = 160. The clamp keeps a very low panel from giving the list
    // a negative height.
    mHistorySize = {size.x - 2.0f * m, std::max(0.0f, size.y - cButtonRowHeight - cCommandLineHeight - 4.0f * m)};
    mCommandLineSize = {size.x - 2.0f * m, cCommandLineHeight};
}

void FPanelConsole::DockParts() {
    const float m = cDefaultMargin;
    mBackground->DockInside(this, ui2d::InnerDock::Center, mSize);
    mButtonStack->DockInside(this, ui2d::InnerDock::Top, mButtonStackSize, {m, -m});
    // The history starts below one margin, the button row and a second margin, matching the sum in
    // MeasureParts; a change to one needs the same change in the other.
    mHistoryBackground->DockInside(this, ui2d::InnerDock::Top, mHistorySize, {0.0f, -(2.0f * m + cButtonRowHeight)});
    mHistoryList->ExpandToFill(mHistoryBackground.Get());
    mCommandLineBackground->DockInside(this, ui2d::InnerDock::Bottom, mCommandLineSize, {0.0f, m});
    mCommandLineEntry->ExpandToFill(mCommandLineBackground.Get());
    // The list's contents are laid out after the list has been fitted to its new background.
    mHistoryList->LayoutListContents();
    mHistoryList->MarkDirtyRecursive();
}

void FPanelConsole::SetSize(engine::Vector2 size) {
    // The scrollbar's width is the difference between the list's width and its items' width. It
    // has to be read before UpdateSizes replaces both, and is then taken off the new width so the
    // bar keeps its room.
    const float scrollbar = mHistoryList->DefaultListSize().x - mHistoryList->DefaultListItemSize().x;
    MeasureParts(size);
    // The history grows or shrinks with the panel, so the grey box, the list and the field stay one panel.
    mHistoryList->UpdateSizes(mHistorySize, {mHistorySize.x - scrollbar, cHistoryItemHeight});
    DockParts();
    // A new height moves the visible range, so the view is put back on the latest lines.
    mHistoryList->ScrollToBottom();
}

// Removes this panel's handlers first in either case, so calling it twice with true still leaves
// one handler per event, and calling it with false when not listening does no harm to the flow.
void FPanelConsole::Listen(bool listen) {
    for (auto* event : {&core::FConsoleCore::OutputEvent, &core::FConsoleCore::WarningEvent,
                        &core::FConsoleCore::ErrorEvent, &core::FConsoleCore::CommandExecutedEvent})
        event->Remove(this, cListenKey);
    if (!listen) return;
    // Output, warnings and errors share one handler, because the text is ignored and the kind of
    // each line is read from the history.
    auto output = [this](std::string_view text) { HandleOutput(text); };
    core::FConsoleCore::OutputEvent.Add(this, cListenKey, output);
    core::FConsoleCore::WarningEvent.Add(this, cListenKey, output);
    core::FConsoleCore::ErrorEvent.Add(this, cListenKey, output);
    core::FConsoleCore::CommandExecutedEvent.Add(this, cListenKey,
                                                 [this](std::string_view text) { HandleCommandExecuted(text); });
}

void FPanelConsole::HandleAddedToStage() {
    FNode::HandleAddedToStage();
    // Unfinished text and the recall position do not survive hiding the panel.
    ClearCommandLine();
    // Events were not heard while the panel was hidden, so the list is rebuilt from the history
    // before listening begins.
    PopulateHistory();
    Listen(true);
    // The console is for typing: its field takes the keyboard while it is shown.
    if (ui2d::Tessera* driver = ui2d::Tessera::Instance()) driver->AddFocusNode(mCommandLineEntry.Get());
}

void FPanelConsole::HandleRemovedFromStage() {
    FNode::HandleRemovedFromStage();
    Listen(false);
    // Gives the keyboard back, or the hidden field would stay registered for focus.
    if (ui2d::Tessera* driver = ui2d::Tessera::Instance()) driver->RemoveFocusNode(mCommandLineEntry.Get());
}

void FPanelConsole::HandleOutput(std::string_view /*text*/) {
    // Rebuilding the list may itself print something, which would come back here and rebuild again
    // without end. The flag drops such nested calls.
    if (IsOutputting) return;
    IsOutputting = true;
    PopulateHistory();
    IsOutputting = false;
}

void FPanelConsole::HandleCommandExecuted(std::string_view /*text*/) {
    PopulateHistory();
}

void FPanelConsole::ClearHistoryList() {
    // A line's label is docked to the line, which holds the label: the docking goes first, or neither is freed.
    for (const auto& item : mHistoryList->ListItems())
        if (auto* line = dynamic_cast<FConsoleHistoryItem*>(item.Get())) line->TextDisplay()->RemoveConstraints();
    mHistoryList->RemoveItems(true);
}

// Rebuilds the list from nothing, so the shown lines cannot drift from the stored ones, including
// after the history was cleared or shortened. The cost grows with the history's length and is paid
// at each event. Without a history the list is simply left empty.
void FPanelConsole::PopulateHistory() {
    ClearHistoryList();
    if (const core::FConsoleHistory* history = core::FConsoleCore::History()) {
        for (int i = 0; i < history->Count(); ++i) {
            const core::FConsoleHistoryEntry& entry = history->Peek(i);
            auto item = engine::Make<FConsoleHistoryItem>(mSize, entry.Text, entry.TextType);
            // The local reference ends with this pass of the loop; from then on the list's own
            // reference keeps the line alive.
            mHistoryList->AddItem(item.Get());
        }
    }
    mHistoryList->LayoutListContents();
    mHistoryList->MarkDirtyRecursive();
    // Scrolling comes after the layout, because the bottom is known only once the lines have their
    // heights and places.
    mHistoryList->ScrollToBottom();
}

void FPanelConsole::ClearCommandLine() {
    mCommandLineEntry->SetText(std::string(), false);
    // Minus one means that no saved command is being recalled, so the next step starts from an end
    // of the list.
    mHistoryIndex = -1;
}

void FPanelConsole::HandleCommandLineEnter(text::FTextEntry* /*node*/, std::string text) {
    // An empty entry is neither run nor saved, and leaves the recall position as it was.
    if (text.empty()) return;
    core::FConsoleCore::Execute(text, true);
    // Player data is looked up after the command has run, so the text goes to whatever data is
    // current by then. Without any, the command still runs but is not remembered.
    if (FApp::PlayerData) {
        FApp::PlayerData->AddConsoleCommand(text);
        FApp::PlayerData->NeedSave = true;
    }
    ClearCommandLine();
}

// Escape empties the field and ends the recall; it does not hide the panel.
void FPanelConsole::HandleCommandLineEscape(text::FTextEntry* /*node*/, std::string /*text*/) {
    ClearCommandLine();
}

void FPanelConsole::HandleCommandLineBackquote(text::FTextEntry* /*node*/, std::string /*text*/) {}

// Callers must make sure that player data exists and that the index lies within its command list;
// nothing is checked here.
void FPanelConsole::Recall(int index) {
    mHistoryIndex = index;
    mCommandLineEntry->SetText(FApp::PlayerData->ConsoleCommands()[static_cast<std::size_t>(index)], false);
}

void FPanelConsole::ForgetStaleRecall(int count) {
    // Another profile's shorter list may have come in since the last recall: start afresh from its end.
    if (mHistoryIndex >= count) mHistoryIndex = -1;
}

void FPanelConsole::SelectPreviousCommand() {
    const int count = FApp::PlayerData ? static_cast<int>(FApp::PlayerData->ConsoleCommands().size()) : 0;
    // With nothing to recall, the button clears whatever was typed.
    if (count == 0) return ClearCommandLine();
    ForgetStaleRecall(count);
    // Steps back and wraps at the start: with three commands, repeated presses give 2, 1, 0 and
    // then 2 again.
    Recall(mHistoryIndex == -1 || mHistoryIndex == 0 ? count - 1 : mHistoryIndex - 1);
}

void FPanelConsole::SelectNextCommand() {
    const int count = FApp::PlayerData ? static_cast<int>(FApp::PlayerData->ConsoleCommands().size()) : 0;
    if (count == 0) return ClearCommandLine();
    ForgetStaleRecall(count);
    // Steps forward and wraps at the end: with three commands, a fresh start gives 0, then 1, 2
    // and 0 again.
    Recall(mHistoryIndex == -1 || mHistoryIndex >= count - 1 ? 0 : mHistoryIndex + 1);
}

void FPanelConsole::HandleCloseButton(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    PlayPressSound();
    FHUD* hud = FApp::HUD.Get();
    // Closing goes through the page's toggle, which detaches the panel but keeps its reference, so
    // the panel outlives the handler of its own button.
    if (hud && hud->PageDebug) hud->PageDebug->ToggleConsole();
}

void FPanelConsole::HandleNextCommandButton(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    PlayPressSound();
    SelectNextCommand();
}

void FPanelConsole::HandlePreviousCommandButton(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    PlayPressSound();
    SelectPreviousCommand();
}

void FPanelConsole::HandleExecuteCommandButton(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    PlayPressSound();
    // Takes the same path as the Enter key, so a command run by button is also saved and cleared,
    // and an empty field does nothing.
    HandleCommandLineEnter(mCommandLineEntry.Get(), mCommandLineEntry->Text());
}

void FPanelConsole::HandleEditConfigButton(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {}

void FPanelConsole::HandleSaveSlotsButton(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    FHUD* hud = FApp::HUD.Get();
    if (hud && hud->PageSaveSlots) hud->PushPage(hud->PageSaveSlots.Get(), true, false);
}

}  // namespace game
