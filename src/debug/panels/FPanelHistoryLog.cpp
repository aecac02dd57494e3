/*
 * Keeps the log's lines as records and rebuilds the on-screen list from them, so the list itself
 * holds nothing that must last. AddHistoryItem stores a record, then PopulateHistory empties the
 * list, makes an item for each record and scrolls to the newest. TurnOn attaches the panel and
 * sets the timeout, which HandleUpdate counts down on stage until it detaches the panel again. The
 * chat line has no flag of its own: it counts as on while mCommandLineBackground has a parent,
 * which TurnOn sets or removes.
 */
#include "debug/panels/FPanelHistoryLog.h"

#include <limits>

#include "anim/actions/FEntityActionDelay.h"
#include "debug/panels/FPanelHistoryItem.h"
#include "engine/Time.h"
#include "ui2d/Tessera.h"

namespace game {

namespace {
constexpr std::string_view cBoxElement = "UIBox001.png";
constexpr std::string_view cBorderElement = "UIBorder001.png";
constexpr std::string_view cWellElement = "BlackSquare.png";
constexpr float cOwnBorder = -1.0f;
constexpr const char* cChatFont = "DefaultStyle";
/// A page of the log: the panel's height less one line, so that a line of the last page stays in view.
constexpr float cPageScroll = FPanelHistoryLog::cDefaultSize.y - FPanelHistoryItem::cHeight;
}  // namespace

// The parent is only remembered here, through a weak reference; the panel is not attached until
// TurnOn.
FPanelHistoryLog::FPanelHistoryLog(ui2d::FNode* parentNode) : FNode(cNodeName), mPanelHistoryLogParent(parentNode) {}

void FPanelHistoryLog::OnMade() {
    FNode::OnMade();
    mBackground = engine::Make<ui2d::FSlicedSprite>(std::string(), cBoxElement, cOwnBorder);
    mBackground->SetParent(this);
    mBackground->DockInside(this, ui2d::InnerDock::Center, cDefaultSize);
    mBackgroundBorder = engine::Make<ui2d::FSlicedSprite>(std::string(), cBorderElement, cOwnBorder);
    mBackgroundBorder->SetParent(mBackground.Get());
    mBackgroundBorder->ExpandToFill(mBackground.Get());

    mHistoryList =
        engine::Make<FUIScrollListVertical>("PanelHistoryLogHistoryList", cHistorySize, cHistoryItemHeight, true);
    mHistoryList->SetParent(mBackground.Get());
    mHistoryList->DockInside(mBackground.Get(), ui2d::InnerDock::Top, cHistorySize, {0.0f, -cDefaultMargin.y});

    mCommandLineBackground = engine::Make<ui2d::FSlicedSprite>(std::string(), cWellElement, cOwnBorder);
    mCommandLineBackground->SetParent(mBackground.Get());
    mCommandLineBackground->DockInside(mBackground.Get(), ui2d::InnerDock::Bottom, cCommandLineSize,
                                       {0.0f, cDefaultMargin.y});
    mCommandLineBackground->SetAlpha(cCommandLineAlpha);
    mCommandLineEntry =
        engine::Make<text::FTextEntry>("PanelHistoryLogCommandLineEntry", cChatFont, cCommandLinePointSize,
                                       ui2d::HorizSide::Left, ui2d::VertSide::CenterY, cMaxChatLength, false, true);
    mCommandLineEntry->SetParent(mCommandLineBackground.Get());
    mCommandLineEntry->DockInside(mCommandLineBackground.Get(), ui2d::InnerDock::Center, cCommandLineEntrySize);
    mCommandLineEntry->AddHandleEnter(this, &FPanelHistoryLog::HandleCommandLineEnter);
    mCommandLineEntry->AddHandleEscape(this, &FPanelHistoryLog::HandleCommandLineEscape);
    mCommandLineEntry->AddHandleBackquote(this, &FPanelHistoryLog::HandleCommandLineBackquote);

    mHistoryList->LayoutListContents();
    mHistoryList->MarkDirtyRecursive();
    // Lines scrolled past the list's 452 units of height must not show over the chat line and the
    // border.
    mHistoryList->ClipToExtents = true;
}

// Each call restarts the countdown, even when the panel is already up. If the remembered parent is
// gone, the panel stays detached, though the timeout and the chat line are still set.
void FPanelHistoryLog::TurnOn(bool chat, bool showBackground, float timeout) {
    mTimeout = timeout;
    // Only a panel that was off stage jumps to the newest line; one already showing keeps its
    // scroll position.
    if (!OnStage()) {
        if (ui2d::FNode* parent = mPanelHistoryLogParent.Get()) SetParent(parent);
        mHistoryList->ScrollToBottom();
        ClearCommandLine();
    }
    if (chat) {
        ClearCommandLine();
        mCommandLineBackground->SetParent(mBackground.Get());
    } else {
        // Detaching the chat line is what makes IsChatOn false. The member reference keeps the
        // node for the next TurnOn with chat.
        mCommandLineBackground->Unparent();
    }
    // The chat line is a child of the background, so chat shows the background even when
    // showBackground is false.
    mBackground->SetVisible(chat || showBackground);
}

bool FPanelHistoryLog::ChatHoldsText() const {
    return IsChatOn() && !mCommandLineEntry->PlainText().empty();
}

void FPanelHistoryLog::TurnOnLeaveChatOpen() {
    const bool keep = ChatHoldsText();
    TurnOn(keep, keep, cDefaultTimeout);
}

void FPanelHistoryLog::TurnOff() {
    // While WaitForChat is set this does nothing, and the remaining timeout is kept too.
    if (WaitForChat) return;
    mTimeout = 0.0f;
    Unparent();
}

void FPanelHistoryLog::HandleUpdate() {
    FNode::HandleUpdate();
    // A timeout of 0 or less never counts down, which is how a panel stays up until TurnOff. Typed
    // text or WaitForChat only holds the countdown: it goes on from the same value afterwards.
    if (mTimeout <= 0.0f || ChatHoldsText() || !OnStage() || WaitForChat) return;
    mTimeout -= engine::Time::DeltaTime();
    // With 0.01 s left and a frame of 0.016 s, the timeout falls to -0.006, so it is set to 0 and
    // the panel detaches.
    if (mTimeout < std::numeric_limits<float>::denorm_min() && !WaitForChat) {
        mTimeout = 0.0f;
        Unparent();
    }
}

void FPanelHistoryLog::HandleAddedToStage() {
    FNode::HandleAddedToStage();
    // Removing first keeps a single subscription; a second one would run the countdown twice as
    // fast.
    ui2d::Tessera::RemoveSignalUpdate(this, &FPanelHistoryLog::HandleUpdate);
    ui2d::Tessera::AddSignalUpdate(this, &FPanelHistoryLog::HandleUpdate);
    // Entering the stage rebuilds the list from the records, so lines shown through AddToList are
    // gone after it.
    PopulateHistory();
    mTurningOff = false;
}

void FPanelHistoryLog::HandleRemovedFromStage() {
    FNode::HandleRemovedFromStage();
    ui2d::Tessera::RemoveSignalUpdate(this, &FPanelHistoryLog::HandleUpdate);
    mTurningOff = false;
}

void FPanelHistoryLog::AddOutput(const std::string& text, engine::Color color, bool bold) {
    AddHistoryItem(text, FPanelHistoryItemType::Normal, color, false, bold);
}

void FPanelHistoryLog::AddChat(const std::string& text, engine::Color color) {
    AddHistoryItem(text, FPanelHistoryItemType::Chat, color, true, false);
}

void FPanelHistoryLog::AddHistoryItem(const std::string& text, FPanelHistoryItemType type, engine::Color color,
                                      bool indent, bool bold) {
    // Only the line just before counts, and only type and text are compared. Errors A, A keep one
    // line; A, B, A keep all three. A dropped error does not rebuild or scroll the list.
    const bool repeatedError = type == FPanelHistoryItemType::Error && !mHistoryItems.empty() &&
                               mHistoryItems.back().Type == FPanelHistoryItemType::Error &&
                               mHistoryItems.back().Text == text;
    if (repeatedError) return;
    mHistoryItems.emplace_back(text, type, color, indent, bold);
    PopulateHistory();
}

void FPanelHistoryLog::ClearList() {
    // An item's label is docked to the item, which holds the label: the docking goes first, or neither is freed.
    for (const auto& item : mHistoryList->ListItems())
        if (auto* line = dynamic_cast<FPanelHistoryItem*>(item.Get())) line->TextDisplay()->RemoveConstraints();
    mHistoryList->RemoveItems(true);
}

void FPanelHistoryLog::AddItemToList(const FPanelHistoryItemData& data) {
    auto item = engine::Make<FPanelHistoryItem>(cHistorySize, data);
    mHistoryList->AddItem(item.Get());
}

void FPanelHistoryLog::ShowNewestLine() {
    mHistoryList->LayoutListContents();
    mHistoryList->MarkDirtyRecursive();
    mHistoryList->ScrollToBottom();
}

// Remakes an item for each kept record, so the cost of adding a line grows with the history until
// ClearHistory empties it.
void FPanelHistoryLog::PopulateHistory() {
    ClearList();
    for (const FPanelHistoryItemData& data : mHistoryItems) AddItemToList(data);
    ShowNewestLine();
}

void FPanelHistoryLog::AddToList(const FPanelHistoryItemData& data) {
    AddItemToList(data);
    ShowNewestLine();
}

void FPanelHistoryLog::ClearHistory() {
    mHistoryItems.clear();
    ClearList();
    mHistoryList->MarkDirtyRecursive();
}

void FPanelHistoryLog::ClearCommandLine() {
    mCommandLineEntry->SetText(std::string(), false);
}

// Paging brings the background up even when the list is already at its top, and leaves the timeout
// as it is.
void FPanelHistoryLog::PageUp() {
    if (!mHistoryList->IsAtTop()) mHistoryList->ScrollUp(cPageScroll);
    mBackground->SetVisible(true);
}

void FPanelHistoryLog::PageDown() {
    if (!mHistoryList->IsAtBottom()) mHistoryList->ScrollDown(cPageScroll);
    mBackground->SetVisible(true);
}

// The pause is set by a static call, not held by this panel, so one left from an earlier game has
// to be lifted here.
void FPanelHistoryLog::StartGame() {
    StopAllActions(false);
    ClearHistory();
    anim::FEntityActionDelay::SetPaused(false);
}

void FPanelHistoryLog::DoPauseGameUI() {
    anim::FEntityActionDelay::SetPaused(true);
}

void FPanelHistoryLog::DoResumeGameUI() {
    anim::FEntityActionDelay::SetPaused(false);
}

// Enter with text clears the line and raises HackEnterHandled, but is ignored while the chat line
// is off. Enter without text opens the chat line for 5 seconds or, if it is already on, sets
// mTurningOff. That flag detaches nothing by itself and is reset when the panel enters or leaves
// the stage.
void FPanelHistoryLog::HandleCommandLineEnter(text::FTextEntry* /*node*/, std::string text) {
    if (!text.empty()) {
        if (!IsChatOn()) return;
        ClearCommandLine();
        HackEnterHandled = true;
        return;
    }
    if (IsChatOn())
        mTurningOff = true;
    else
        TurnOn(true, true, cDefaultTimeout);
}

void FPanelHistoryLog::HandleCommandLineEscape(text::FTextEntry* /*node*/, std::string /*text*/) {
    ClearCommandLine();
}

void FPanelHistoryLog::HandleCommandLineBackquote(text::FTextEntry* /*node*/, std::string /*text*/) {}

}  // namespace game
