/*
 * Shows a dialog box with a title, a back button and a scrolling column of cards built from the
 * stored choices. The caller sets the choices and the current choice first; arrival on the stage
 * then builds the cards, scrolls to the start and begins the transition in. A picked card comes
 * back through SelectEntry, which updates the current choice, reports it and closes the page. The
 * back button and Escape go through CloseDialog, which leaves the choice alone. A transition out
 * in progress blocks both ways.
 */
#include "menus/pages/FPageStringPicker.h"

#include "engine/platform/Input.h"
#include "hud/FUI.h"
#include "menus/pages/FSoundToggles.h"
#include "menus/pages/FStringPickerEntry.h"
#include "menus/widgets/FUIScrollbar.h"
#include "text/FLoc.h"
#include "ui2d/FScreen.h"
#include "ui2d/Tessera.h"

namespace game {
namespace {

constexpr std::string_view cStyle = "DefaultStyle";
constexpr std::string_view cBoxElement = "UIBox001.png";
constexpr std::string_view cBorderElement = "UIBorder001.png";
constexpr std::string_view cBackElement = "ButtonClose.png";
/// The elements' own borders.
constexpr float cElementBorders = -1.0f;
constexpr float cInTime = 0.25f;
constexpr float cOutTime = 0.15f;
constexpr float cFadeTime = 0.1f;

}  // namespace

// Cards get the list's width less the scrollbar's, which leaves room for the bar. SetEntrySize can
// change this, but a card takes its size when it is added, so call it before the cards are filled.
FPageStringPicker::FPageStringPicker()
    : FUIPage(std::string(cPageName)),
      mTitleText(text::FLoc::GetString("LevelPicker.TitlePregame")),
      mEntrySize{mScrollSize.x - FUIScrollbar::cDefaultButtonSizeMobile.x, cItemHeight} {
    Modal = true;
    SepiaUnder = true;
    TransitionStyle = TransitionStyles::ScalePosition;
    TransitionDialogInEaseType = engine::Ease::BackOut;
    TransitionDialogInTime = cInTime;
    TransitionFadeInTime = cFadeTime;
    TransitionDialogOutEaseType = engine::Ease::QuadIn;
    TransitionDialogOutTime = cOutTime;
    TransitionFadeOutTime = cFadeTime;
}

void FPageStringPicker::OnMade() {
    FUIPage::OnMade();
    // Behind the box and answering nothing: a touch beside the box goes no further down.
    mBackground = engine::Make<ui2d::FUICollider>("StringPickerBackground", false);
    mBackground->SetParent(this);
    mDialog = engine::Make<ui2d::FNode>("StringPickerDialog");
    mDialog->SetParent(this);
    mDialogBackground = engine::Make<ui2d::FSlicedSprite>(std::string(), cBoxElement, cElementBorders);
    mDialogBackground->SetParent(mDialog.Get());
    mDialogBackgroundBorder = engine::Make<ui2d::FSlicedSprite>(std::string(), cBorderElement, cElementBorders);
    mDialogBackgroundBorder->SetParent(mDialog.Get());
    // The item height given here is the constant, so a later SetEntrySize changes the cards but
    // not this value.
    mEntryList = engine::Make<FUIScrollListVertical>("StringPickerEntryList", mScrollSize, cItemHeight, true);
    mEntryList->SetParent(mDialog.Get());
    mTitle = engine::Make<text::FLabel>(std::string(cStyle), mTitleText, cTitlePointSize, true, true, false);
    mTitle->SetParent(mDialog.Get());
    mBackButton = engine::Make<ui2d::FUIButton>("BackButton");
    mBackButton->SetBackground(cBackElement);
    mBackButton->AddHandleRelease(this, &FPageStringPicker::HandleBackButton);
    mBackButton->SetParent(mDialog.Get());
}

// Only stores the choice. Cards are made in FillLevelEntries, so a choice added while the page is
// showing appears at the next fill.
void FPageStringPicker::AddChoice(std::string name, std::string visibleName, std::string details, std::string icon,
                                  bool selectable) {
    mChoices.push_back({std::move(name), std::move(visibleName), std::move(details), std::move(icon), selectable});
}

void FPageStringPicker::SetTitleText(std::string title) {
    mTitleText = std::move(title);
    // The label does not exist until OnMade, which creates it from the stored text.
    if (mTitle) mTitle->SetText(mTitleText);
}

void FPageStringPicker::LayoutPage() {
    FUIPage::LayoutPage();
    const ui2d::FScreen* screen = ui2d::Tessera::Screen();
    const engine::Vector2 screenSize = screen ? screen->Size() : engine::Vector2{0.0f, 0.0f};
    mBackground->SetSize(screenSize);
    mBackground->DockInside(this, ui2d::InnerDock::Center, screenSize);

    // The width is fixed and the height follows the screen: at 1920 points high the box is 800 by
    // 1720.
    mDialogSize = {cDialogWidth, screenSize.y - cDialogHeightInset};
    mDialog->DockInside(this, ui2d::InnerDock::Center, mDialogSize);
    mDialogBackground->DockInside(mDialog.Get(), ui2d::InnerDock::Center, mDialogSize);
    mDialogBackgroundBorder->DockInside(mDialog.Get(), ui2d::InnerDock::Center, mDialogSize);

    mTitle->SetColor(FUI::Colors::UITitle());
    mTitle->DockInside(mDialog.Get(), ui2d::InnerDock::Top, cTitleSize, cTitleOffset);

    mEntryList->LayoutListContents();
    // A drag away from a card only scrolls; nothing is selected that would need letting go.
    mEntryList->AddSignalDeselect(
        this, "deselect", [] {}, mEntrySize.x / 2.0f);
    ui2d::FNode* box = mDialog.Get();
    // Vertical offsets count upwards, so insets from the top are negative. In a box of 800 by 1720
    // the list is 800 - 2 * 32 = 736 wide and 1720 - 160 - 64 = 1496 high, which leaves the strip
    // above it to the title and the back button.
    mEntryList->DockCustom(box, ui2d::HorizSide::Left, cListSideInset, box, ui2d::HorizSide::Right, -cListSideInset,
                           box, ui2d::VertSide::Top, -cListTopInset, box, ui2d::VertSide::Bottom, cListBottomInset);

    mBackButton->DockInside(box, ui2d::InnerDock::TopLeft, cBackButtonSize, cBackButtonOffset);
    mBackButton->SetColliderScale(cBackButtonTouchScale);

    mEntryList->LayoutListContents();
    mEntryList->MarkDirtyRecursive();
    ScrollToStart();
}

void FPageStringPicker::HandleAddedToStage() {
    FUIPage::HandleAddedToStage();
    FillLevelEntries();
    ScrollToStart();
    TransitionIn(mDialog.Get());
}

// Reads the list's limits at the moment of the call, so callers lay the contents out first.
void FPageStringPicker::ScrollToStart() {
    mEntryList->SetScrollPosition(mEntryList->GetMinScrollX(), mEntryList->GetMinScrollY());
}

void FPageStringPicker::AddEntry(const engine::Ref<FStringPickerEntry>& entry) {
    mEntryList->AddItem(entry.Get());
    entry->DockInside(mEntryList.Get(), ui2d::InnerDock::Center, mEntrySize);
    // Entries follow the order of the list. With the random card on top, the choice at index i is
    // therefore entry i + 1.
    mEntries.push_back(entry);
}

void FPageStringPicker::FillLevelEntries() {
    // The page's references and the list's items both go before refilling, so a second arrival
    // does not double the cards.
    mEntries.clear();
    mEntryList->RemoveItems(true);
    if (mAddRandomChoice) {
        const std::string random(cRandomChoice);
        // Index -1 matches no choice, which makes SelectEntry fall back to the default choice.
        // This card is marked current only when the current choice is the random name itself: with
        // a default of "Alpha", picking it stores "Alpha", and the next fill marks that choice's
        // card instead.
        AddEntry(engine::Make<FStringPickerEntry>(this, -1, random, text::FLoc::GetString("Map.Random.VisibleName"),
                                                  text::FLoc::GetString("Map.Random.Details"), std::string(),
                                                  mCurrentChoice == random, true));
    }
    for (std::size_t i = 0; i < mChoices.size(); ++i) {
        const FPageStringPickerString& choice = mChoices[i];
        // The index is the position in mChoices, where SelectEntry looks it up again, so changed
        // choices need a refill to stay in step with the cards. Marking goes by name, so two
        // choices of the same name would both be marked.
        AddEntry(engine::Make<FStringPickerEntry>(this, static_cast<int>(i), choice.Name, choice.VisibleName,
                                                  choice.Details, choice.Icon, choice.Name == mCurrentChoice,
                                                  choice.Selectable));
    }
    mEntryList->LayoutListContents();
    mEntryList->MarkDirtyRecursive();
    ScrollToStart();
}

void FPageStringPicker::SelectEntry(int index, const std::string& /*name*/) {
    // One pick per showing: taps on other cards while the box scales out do nothing.
    if (TransitionOutInProgress) return;
    // Played before the selectable check, so a card that cannot be picked still makes the sound.
    FSoundToggles::PlayInterfaceSound("UIButton");
    // With three choices, indices 0 to 2 find one, while -1 or 3 leaves the pointer null, which
    // stands for the default choice. The name argument is not consulted.
    const bool inChoices = index >= 0 && index < static_cast<int>(mChoices.size());
    const FPageStringPickerString* choice = inChoices ? &mChoices[static_cast<std::size_t>(index)] : nullptr;
    // A choice that cannot be picked changes nothing, not even the current choice.
    if (choice && !choice->Selectable) return;
    mCurrentChoice = choice ? choice->Name : mDefaultChoice;
    if (mChoiceChangedEvent) {
        // The name is already copied into mCurrentChoice and the action into a local, so the
        // callback may clear the choices or replace the action without disturbing this call.
        const ChoiceChanged report = mChoiceChangedEvent;
        report(mCurrentChoice);
    }
    TransitionOut(mDialog.Get());
}

void FPageStringPicker::CloseDialog() {
    // Keeps a second tap or Escape from replaying the sound and starting the transition again.
    if (TransitionOutInProgress) return;
    FSoundToggles::PlayInterfaceSound("UIButtonClose");
    TransitionOut(mDialog.Get());
}

void FPageStringPicker::HandleBackButton(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    CloseDialog();
}

// Escape counts as handled even while the box is already closing, when CloseDialog does nothing.
bool FPageStringPicker::HandleInput(float /*deltaTime*/) {
    if (!engine::Input::KeyDown(engine::Key::Escape)) return false;
    CloseDialog();
    return true;
}

}  // namespace game
