#pragma once

#include <string>
#include <vector>

#include "debug/panels/FPanelHistoryItemData.h"
#include "engine/Math.h"
#include "menus/widgets/FUIScrollListVertical.h"
#include "text/FTextEntry.h"
#include "ui2d/FNode.h"
#include "ui2d/FSlicedSprite.h"

namespace game {

/// A box of recent lines (plain output, errors, chat lines with their speaker) over the game, with a chat line
/// along its bottom when asked for. Turned on, it attaches itself under the node it was made for and counts a
/// timeout down; when the time is up it detaches itself again. Typing in the chat line holds the countdown. Its
/// owner reads the flags the chat line sets and decides what a chat message or an empty Enter means.
class FPanelHistoryLog final : public ui2d::FNode {
public:
    static constexpr float cCommandLineHeight = 36.0f;
    static constexpr float cDefaultTimeout = 5.0f;
    static constexpr engine::Vector2 cDefaultSize{900.0f, 536.0f};
    static constexpr engine::Vector2 cDefaultMargin{16.0f, 16.0f};
    static constexpr engine::Vector2 cHistorySize{cDefaultSize.x - 2.0f * cDefaultMargin.x,
                                                  cDefaultSize.y - cCommandLineHeight - 3.0f * cDefaultMargin.y};
    static constexpr engine::Vector2 cCommandLineSize{cDefaultSize.x - 2.0f * cDefaultMargin.x, cCommandLineHeight};
    static constexpr engine::Vector2 cCommandLineEntrySize{cCommandLineSize.x - 2.0f * cDefaultMargin.x,
                                                           cCommandLineHeight};
    static constexpr float cHistoryItemHeight = 30.0f;
    static constexpr float cCommandLineAlpha = 0.6f;
    static constexpr float cCommandLinePointSize = 36.0f;
    static constexpr int cMaxChatLength = 256;
    static constexpr const char* cNodeName = "PanelHistoryLog";

    std::string_view ClassName() const override { return "FPanelHistoryLog"; }

    /// Shown for the default timeout.
    void TurnOn(bool chat, bool showBackground) { TurnOn(chat, showBackground, cDefaultTimeout); }
    /// Attaches the panel when it is not on a stage; a timeout of 0 or less shows it until it is turned off.
    void TurnOn(bool chat, bool showBackground, float timeout);
    /// Shown again for the default timeout, keeping the chat line only while it holds text.
    void TurnOnLeaveChatOpen();
    /// Detaches the panel, unless it waits for chat.
    void TurnOff();

    void AddOutput(const std::string& text) { AddOutput(text, engine::Color::White(), false); }
    void AddOutput(const std::string& text, engine::Color color, bool bold);
    void AddChat(const std::string& text, engine::Color color);
    /// Appends a line and rebuilds the list; an error just like the last line is dropped.
    void AddHistoryItem(const std::string& text, FPanelHistoryItemType type, engine::Color color, bool indent,
                        bool bold);
    /// Shows one more item for the line without keeping it: the next rebuild drops it.
    void AddToList(const FPanelHistoryItemData& data);
    void ClearHistory();
    void ClearCommandLine();
    void PopulateHistory();
    void PageUp();
    void PageDown();

    /// A new game: no running actions on the panel, no lines, and waits no longer held.
    void StartGame();
    void DoPauseGameUI();
    void DoResumeGameUI();

    bool IsChatOn() const { return mCommandLineBackground->HasParent(); }
    bool IsTurningOff() const { return mTurningOff; }
    float Timeout() const { return mTimeout; }
    bool WaitForChat = false;
    /// Set by an Enter with text on the shown chat line; the owner acts on it and clears it.
    bool HackEnterHandled = false;

    void HandleAddedToStage() override;
    void HandleRemovedFromStage() override;
    void HandleUpdate() override;
    void HandleCommandLineEnter(text::FTextEntry* node, std::string text);
    void HandleCommandLineEscape(text::FTextEntry* node, std::string text);
    /// Registered only so that the back-quote is never typed into the chat line.
    void HandleCommandLineBackquote(text::FTextEntry* node, std::string text);

    const std::vector<FPanelHistoryItemData>& HistoryItems() const { return mHistoryItems; }
    FUIScrollListVertical* HistoryList() const { return mHistoryList.Get(); }
    ui2d::FSlicedSprite* Background() const { return mBackground.Get(); }
    text::FTextEntry* CommandLineEntry() const { return mCommandLineEntry.Get(); }

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit FPanelHistoryLog(ui2d::FNode* parentNode);
    void OnMade() override;

private:
    /// Empties the list and frees its items.
    void ClearList();
    void AddItemToList(const FPanelHistoryItemData& data);
    void ShowNewestLine();
    bool ChatHoldsText() const;

    engine::Weak<ui2d::FNode> mPanelHistoryLogParent;
    engine::Ref<ui2d::FSlicedSprite> mBackground;
    engine::Ref<ui2d::FSlicedSprite> mBackgroundBorder;
    engine::Ref<FUIScrollListVertical> mHistoryList;
    std::vector<FPanelHistoryItemData> mHistoryItems;
    float mTimeout = 0.0f;
    engine::Ref<ui2d::FSlicedSprite> mCommandLineBackground;
    engine::Ref<text::FTextEntry> mCommandLineEntry;
    bool mTurningOff = false;
};

}  // namespace game
