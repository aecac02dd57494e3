#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "hud/FUIPage.h"
#include "menus/widgets/FUIScrollListVertical.h"
#include "text/FLabel.h"
#include "ui2d/FSlicedSprite.h"
#include "ui2d/FUIButton.h"
#include "ui2d/FUICollider.h"

namespace game {

class FStringPickerEntry;

/// One choice of a picker: the name it reports, what the card shows and whether it can be picked.
struct FPageStringPickerString {
    std::string Name;
    std::string VisibleName;
    std::string Details;
    std::string Icon;
    bool Selectable = true;
};

/// A modal page on which the player picks one name from a column of cards (a map before a game, by default), with
/// a "Random" card on top when offered. The HUD makes a fresh one for each use; the caller fills it and hands it
/// back to be shown. A pick is reported through the choice-changed action and closes the page; closing it any other
/// way reports nothing.
class FPageStringPicker final : public FUIPage {
public:
    using ChoiceChanged = std::function<void(const std::string&)>;

    static constexpr std::string_view cPageName = "StringPickerDialog";
    static constexpr std::string_view cRandomChoice = "Random";
    static constexpr engine::Vector2 mScrollSize{640.0f, 544.0f};
    static constexpr float cItemHeight = 160.0f;
    static constexpr float cDialogWidth = 800.0f;
    static constexpr float cDialogHeightInset = 200.0f;
    static constexpr engine::Vector2 cTitleSize{480.0f, 72.0f};
    static constexpr engine::Vector2 cTitleOffset{0.0f, -32.0f};
    static constexpr float cTitlePointSize = 72.0f;
    static constexpr float cListSideInset = 32.0f;
    static constexpr float cListTopInset = 160.0f;
    static constexpr float cListBottomInset = 64.0f;
    static constexpr engine::Vector2 cBackButtonSize{72.0f, 72.0f};
    static constexpr engine::Vector2 cBackButtonOffset{32.0f, -32.0f};
    static constexpr engine::Vector2 cBackButtonTouchScale{1.5f, 1.5f};

    std::string_view ClassName() const override { return "FPageStringPicker"; }

    void AddChoice(std::string name, std::string visibleName, std::string details, std::string icon,
                   bool selectable = true);
    void ClearChoices() { mChoices.clear(); }
    const std::vector<FPageStringPickerString>& Choices() const { return mChoices; }
    /// Held once: adding it again replaces it.
    void AddChoiceChangedEvent(ChoiceChanged action) { mChoiceChangedEvent = std::move(action); }

    /// A card was picked: the choice at the index, or the default choice for the random card.
    void SelectEntry(int index, const std::string& name);
    void CloseDialog();
    /// Makes the cards again from the choices; on every arrival.
    void FillLevelEntries();

    engine::Vector2 EntrySize() const { return mEntrySize; }
    void SetEntrySize(engine::Vector2 size) { mEntrySize = size; }
    engine::Vector2 EntryMargin() const { return mEntryMargin; }
    void SetEntryMargin(engine::Vector2 margin) { mEntryMargin = margin; }
    bool AddRandomChoice() const { return mAddRandomChoice; }
    void SetAddRandomChoice(bool add) { mAddRandomChoice = add; }
    const std::string& DefaultChoice() const { return mDefaultChoice; }
    void SetDefaultChoice(std::string choice) { mDefaultChoice = std::move(choice); }
    const std::string& CurrentChoice() const { return mCurrentChoice; }
    void SetCurrentChoice(std::string choice) { mCurrentChoice = std::move(choice); }
    const std::string& TitleText() const { return mTitleText; }
    void SetTitleText(std::string title);

    FUIScrollListVertical* EntryList() const { return mEntryList.Get(); }
    const std::vector<engine::Ref<FStringPickerEntry>>& Entries() const { return mEntries; }
    ui2d::FUIButton* BackButton() const { return mBackButton.Get(); }
    ui2d::FNode* Dialog() const { return mDialog.Get(); }
    text::FLabel* Title() const { return mTitle.Get(); }

    void HandleAddedToStage() override;
    void LayoutPage() override;
    bool HandleInput(float deltaTime) override;

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    FPageStringPicker();
    void OnMade() override;

private:
    void HandleBackButton(ui2d::FUIButton* button, ui2d::FTouch touch);
    void AddEntry(const engine::Ref<FStringPickerEntry>& entry);
    void ScrollToStart();

    engine::Ref<ui2d::FUICollider> mBackground;
    engine::Vector2 mDialogSize{0.0f, 0.0f};
    engine::Ref<ui2d::FNode> mDialog;
    engine::Ref<ui2d::FSlicedSprite> mDialogBackground;
    engine::Ref<ui2d::FSlicedSprite> mDialogBackgroundBorder;
    engine::Ref<FUIScrollListVertical> mEntryList;
    std::vector<engine::Ref<FStringPickerEntry>> mEntries;
    engine::Ref<text::FLabel> mTitle;
    engine::Ref<ui2d::FUIButton> mBackButton;
    std::string mTitleText;
    std::string mDefaultChoice{cRandomChoice};
    bool mAddRandomChoice = true;
    std::string mCurrentChoice;
    std::vector<FPageStringPickerString> mChoices;
    ChoiceChanged mChoiceChangedEvent;
    engine::Vector2 mEntrySize;
    engine::Vector2 mEntryMargin{12.0f, 8.0f};
};

}  // namespace game
