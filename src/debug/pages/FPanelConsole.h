#pragma once

#include <string>
#include <string_view>

#include "engine/Math.h"
#include "menus/widgets/FUIScrollListVertical.h"
#include "text/FTextEntry.h"
#include "ui2d/FNode.h"
#include "ui2d/FNodeStack.h"
#include "ui2d/FSlicedSprite.h"
#include "ui2d/FTouch.h"
#include "ui2d/FUIButton.h"

namespace game {

/// The on-screen face of the debug console: a strip across the top of the screen with a row of buttons, the
/// console's history line by line in colours by kind, and a one-line command field. Enter runs the typed command,
/// remembers it in the profile and clears the field; Prev and Next recall remembered commands. The debug page owns
/// one and shows it while it is parented.
class FPanelConsole final : public ui2d::FNode {
public:
    static constexpr float cDefaultHeight = 0.3f;
    static constexpr float cDefaultAlpha = 1.0f;
    static constexpr float cDefaultMargin = 8.0f;
    static constexpr float cCommandLineHeight = 36.0f;
    static constexpr float cButtonRowHeight = 64.0f;
    static constexpr engine::Vector2 cButtonSize{128.0f, 64.0f};
    static constexpr float cButtonGap = 32.0f;
    static constexpr float cButtonPointSize = 48.0f;
    static constexpr float cCommandPointSize = 20.0f;
    static constexpr float cHistoryItemHeight = 30.0f;
    static constexpr int cMaxCommandLength = 256;
    static constexpr const char* cNodeName = "PanelConsole";

    std::string_view ClassName() const override { return "FPanelConsole"; }

    engine::Vector2 Size() const { return mSize; }
    /// Lays the panel's parts out again for the new size: the buttons and the field keep their heights and the
    /// history takes the rest.
    void SetSize(engine::Vector2 size);
    float ConsoleHeight() const { return mConsoleHeight; }
    void SetConsoleHeight(float height) { mConsoleHeight = height; }
    float ConsoleAlpha() const { return mConsoleAlpha; }
    void SetConsoleAlpha(float alpha) { mConsoleAlpha = alpha; }
    int HistoryIndex() const { return mHistoryIndex; }
    bool IsOutputting = false;

    void HandleAddedToStage() override;
    void HandleRemovedFromStage() override;

    void HandleOutput(std::string_view text);
    void HandleCommandExecuted(std::string_view text);
    /// Rebuilds the list from the whole history, oldest first, and shows the newest line.
    void PopulateHistory();
    /// Empties the list and frees its lines.
    void ClearHistoryList();
    void ClearCommandLine();
    void HandleCommandLineEnter(text::FTextEntry* node, std::string text);
    void HandleCommandLineEscape(text::FTextEntry* node, std::string text);
    /// Registered only so that the back-quote, which opens and closes the console, is never typed into the field.
    void HandleCommandLineBackquote(text::FTextEntry* node, std::string text);
    void SelectPreviousCommand();
    void SelectNextCommand();

    void HandleCloseButton(ui2d::FUIButton* button, ui2d::FTouch touch);
    void HandleNextCommandButton(ui2d::FUIButton* button, ui2d::FTouch touch);
    void HandlePreviousCommandButton(ui2d::FUIButton* button, ui2d::FTouch touch);
    void HandleExecuteCommandButton(ui2d::FUIButton* button, ui2d::FTouch touch);
    void HandleEditConfigButton(ui2d::FUIButton* button, ui2d::FTouch touch);
    void HandleSaveSlotsButton(ui2d::FUIButton* button, ui2d::FTouch touch);

    FUIScrollListVertical* HistoryList() const { return mHistoryList.Get(); }
    text::FTextEntry* CommandLineEntry() const { return mCommandLineEntry.Get(); }
    ui2d::FUIButton* CloseButton() const { return mCloseButton.Get(); }
    ui2d::FUIButton* NextCommandButton() const { return mNextCommandButton.Get(); }
    ui2d::FUIButton* PreviousCommandButton() const { return mPreviousCommandButton.Get(); }
    ui2d::FUIButton* ExecuteCommandButton() const { return mExecuteCommandButton.Get(); }
    ui2d::FUIButton* EditConfigButton() const { return mResetSaveButton.Get(); }
    ui2d::FUIButton* SaveSlotsButton() const { return mSaveSlotsButton.Get(); }

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    FPanelConsole();
    void OnMade() override;

private:
    engine::Ref<ui2d::FUIButton> MakeButton(std::string_view suffix, const std::string& textId);
    /// The sizes of the parts for a panel of `size`.
    void MeasureParts(engine::Vector2 size);
    void DockParts();
    void Listen(bool listen);
    /// Puts remembered command `index` into the field as plain text.
    void Recall(int index);
    /// Drops a recall position that lies beyond the remembered list of `count` commands.
    void ForgetStaleRecall(int count);

    engine::Vector2 mSize;
    float mConsoleHeight = cDefaultHeight;
    float mConsoleAlpha = cDefaultAlpha;
    engine::Ref<ui2d::FSlicedSprite> mBackground;
    engine::Ref<ui2d::FNodeStack> mButtonStack;
    engine::Vector2 mButtonStackSize;
    engine::Ref<ui2d::FUIButton> mCloseButton;
    engine::Ref<ui2d::FUIButton> mNextCommandButton;
    engine::Ref<ui2d::FUIButton> mPreviousCommandButton;
    engine::Ref<ui2d::FUIButton> mExecuteCommandButton;
    engine::Ref<ui2d::FUIButton> mResetSaveButton;
    engine::Ref<ui2d::FUIButton> mSaveSlotsButton;
    engine::Ref<ui2d::FSlicedSprite> mHistoryBackground;
    engine::Vector2 mHistorySize;
    engine::Ref<FUIScrollListVertical> mHistoryList;
    engine::Ref<ui2d::FSlicedSprite> mCommandLineBackground;
    engine::Vector2 mCommandLineSize;
    engine::Ref<text::FTextEntry> mCommandLineEntry;
    int mHistoryIndex = -1;
};

}  // namespace game
