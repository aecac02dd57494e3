/*
 * Makes and runs the title screen: a starry picture, a logo of letter plates in two rows, the
 * start and options buttons and the lines of small print. OnMade builds the nodes once and
 * LayoutPage places them for the current screen. Each arrival on the stage hides the menu,
 * schedules the intro for the next frame and starts the music; leaving fades the music out. A
 * press cuts the intro short as long as mIntroFinished is false, and HandleUpdate blinks the start
 * button by the time of its last switch.
 */
#include "menus/pages/FPageMeridianMainMenu.h"

#include <fmt/format.h>

#include "anim/audio/FSoundManager.h"
#include "app/FApp.h"
#include "app/FGameUtil.h"
#include "app/FPlayerData.h"
#include "app/FPlayerStats.h"
#include "core/FLog.h"
#include "engine/Time.h"
#include "hud/FHUD.h"
#include "hud/FUI.h"
#include "menus/pages/FMenuDialogs.h"
#include "menus/pages/FSoundToggles.h"
#include "services/sdk/HalcyonSdk.h"
#include "text/FLoc.h"
#include "ui2d/FScreen.h"
#include "ui2d/Tessera.h"

namespace game {

namespace {

using engine::Vector2;
using ui2d::InnerDock;
using ui2d::OuterDock;

constexpr std::string_view cStyle = "DefaultStyle";
// The height for which the background's size is given. LayoutPage scales only the picture by it;
// the other pieces keep their sizes on every screen.
constexpr float cReferenceScreenHeight = 1080.0f;
const Vector2 cBackgroundSize{1920.0f, 1080.0f};
const Vector2 cStarsSize{844.0f, 388.0f};
const Vector2 cLogoRowSize{1000.0f, 200.0f};
constexpr float cGloamRowOffsetY = -96.0f;
constexpr float cVesperRowOffsetY = 110.0f;
const Vector2 cSideBarSize{92.0f, 12.0f};
const Vector2 cSideBarOffset{200.0f, 8.0f};
const Vector2 cTopBarSize{592.0f, 12.0f};
constexpr float cTopBarOffsetY = -50.0f;
const Vector2 cSubtitleSize{1000.0f, 40.0f};
constexpr float cSubtitleOffsetY = 50.0f;
const Vector2 cNewGameSize{1000.0f, 128.0f};
constexpr float cNewGameOffsetY = -170.0f;
constexpr float cLegalLineHeight = 72.0f;
constexpr float cLegalLineOffsetY = 16.0f;
const Vector2 cOptionsSize{128.0f, 128.0f};
const Vector2 cOptionsOffset{-16.0f, -16.0f};
constexpr float cNewGamePointSize = 48.0f;
constexpr float cNewGameBorder = 14.0f;
constexpr float cLegalPointSize = 24.0f;
constexpr float cSubtitlePointSize = 32.0f;
// The plates' image numbers run on from the first row to the second: after the eight listed below,
// the second row starts at 9.
constexpr int cFirstVesperLetterNumber = FPageMeridianMainMenu::cGloamLetters + 1;

/// Where each letter plate sits in its row: its size and its offset from the plate before it.
struct LetterPlace {
    Vector2 size;
    Vector2 offset;
};

// The first and last plates are 104 high against 76 for the others and are shifted by 14, half the
// difference. A negative x pulls a plate closer to the one before it. Widths and offsets add up to
// 644 - 34 = 610, which leaves room in a row of 1000.
const std::array<LetterPlace, FPageMeridianMainMenu::cGloamLetters> cGloamPlaces{{
    {{92.0f, 104.0f}, {0.0f, -14.0f}},
    {{64.0f, 76.0f}, {-12.0f, 0.0f}},
    {{84.0f, 76.0f}, {0.0f, 0.0f}},
    {{72.0f, 76.0f}, {-12.0f, 0.0f}},
    {{76.0f, 76.0f}, {-4.0f, 0.0f}},
    {{80.0f, 76.0f}, {0.0f, 0.0f}},
    {{68.0f, 76.0f}, {0.0f, 0.0f}},
    {{108.0f, 104.0f}, {-6.0f, -14.0f}},
}};

// The widths and offsets add up to 396 + 8 = 404; the side bars are placed to fit this, so a wider
// word would run into them.
const std::array<LetterPlace, FPageMeridianMainMenu::cVesperLetters> cVesperPlaces{{
    {{64.0f, 76.0f}, {0.0f, 0.0f}},
    {{80.0f, 76.0f}, {0.0f, 0.0f}},
    {{36.0f, 76.0f}, {4.0f, 0.0f}},
    {{72.0f, 76.0f}, {4.0f, 0.0f}},
    {{76.0f, 76.0f}, {0.0f, 0.0f}},
    {{68.0f, 76.0f}, {0.0f, 0.0f}},
}};

// Pads the number to two digits: 1 gives "Letter01.png" and 14 gives "Letter14.png".
std::string LetterElement(int number) {
    return fmt::format("Letter{:02}.png", number);
}

// Emptying the stack first lets this run at every layout without stacking a plate twice; the
// arrays' references keep the sprites alive in between. The shared N makes the compiler reject a
// row whose plates and places differ in number.
template <std::size_t N>
void Restack(ui2d::FNodeStack& stack, const std::array<engine::Ref<ui2d::FSprite>, N>& sprites,
             const std::array<LetterPlace, N>& places) {
    stack.ClearStack(false);
    for (std::size_t i = 0; i < N; ++i) stack.StackChild(sprites[i].Get(), places[i].size, places[i].offset);
}

}  // namespace

FPageMeridianMainMenu::FPageMeridianMainMenu(std::string name) : FUIPage(std::move(name)) {}

void FPageMeridianMainMenu::OnMade() {
    FUIPage::OnMade();
    mUIContainer = engine::Make<ui2d::FNode>("UIContainer");
    mUIContainer->SetParent(this);
    mUIContainer->ExpandToFill(this);

    // Made as the first child, below the buttons; HandleAddedToStage adds it again at each arrival
    // to bring it to the top.
    mBGCollider = engine::Make<ui2d::FUICollider>(Name + ".BGCollider", true);
    mBGCollider->AddSignalPress(this, &FPageMeridianMainMenu::HandlePress);
    mBGCollider->SetParent(mUIContainer.Get());
    mBGBackdrop = engine::Make<ui2d::FSprite>(std::string(), "BlackSquare.png");
    mBGBackdrop->SetParent(mUIContainer.Get());
    mBG = engine::Make<ui2d::FSprite>(std::string(), "AppLoadHD.png");
    mBG->SetParent(mUIContainer.Get());
    mBGStars = engine::Make<ui2d::FSprite>(std::string(), "StaticStars.png");
    mBGStars->SetParent(mUIContainer.Get());

    mGloamStack = engine::Make<ui2d::FNodeStack>(Name + ".GloamStack", ui2d::FNodeStack::Modes::CenteredX, 0.0f);
    mGloamStack->SetParent(mUIContainer.Get());
    mVesperStack = engine::Make<ui2d::FNodeStack>(Name + ".VesperStack", ui2d::FNodeStack::Modes::CenteredX, 0.0f);
    mVesperStack->SetParent(mUIContainer.Get());

    mNewGameButton = engine::Make<ui2d::FUIButton>(Name + ".NewGameButton");
    mNewGameButton->SetText(text::FLoc::GetString("StartButton"), std::string(cStyle), cNewGamePointSize,
                            cNewGameBorder);
    mNewGameButton->AddHandleRelease(this, &FPageMeridianMainMenu::HandleNewGameButton);
    mNewGameButton->SetParent(mUIContainer.Get());
    mOptionsButton = engine::Make<ui2d::FUIButton>(Name + ".OptionsButton");
    mOptionsButton->SetBackground("ButtonMenu.png");
    mOptionsButton->AddHandleRelease(this, &FPageMeridianMainMenu::HandleOptionsButton);
    mOptionsButton->SetParent(mUIContainer.Get());

    mCopyrightInfo = MakeRedLine(".CopyrightInfo", "CopyrightInfo", cLegalPointSize);
    mSubtitle = MakeRedLine(".Subtitle", "TheGame", cSubtitlePointSize);
    mLeftBar = engine::Make<ui2d::FSprite>(Name + ".LeftBar", "SideBar.png");
    mLeftBar->SetParent(mUIContainer.Get());
    mRightBar = engine::Make<ui2d::FSprite>(Name + ".RightBar", "SideBar.png");
    mRightBar->SetParent(mUIContainer.Get());
    mTopBar = engine::Make<ui2d::FSprite>(Name + ".TopBar", "TopBar.png");
    mTopBar->SetParent(mUIContainer.Get());
    // Comes after both stacks are made, since the letters are stacked into them at once.
    MakeLetters();
}

// Hangs the label in mUIContainer, which must exist by then. The text is looked up once, here, and
// the layout does not look it up again.
engine::Ref<text::FLabel> FPageMeridianMainMenu::MakeRedLine(const std::string& suffix, const std::string& stringId,
                                                             float pointSize) {
    auto label = engine::Make<text::FLabel>(Name + suffix, std::string(cStyle), text::FLoc::GetString(stringId),
                                            pointSize, true, true, false);
    label->Justify(ui2d::Sides::CenterX, ui2d::Sides::CenterY);
    label->SetColor(FUI::Colors::MeridianRed());
    label->SetParent(mUIContainer.Get());
    return label;
}

// The sprites get no parent here; stacking them puts them into their rows. They are made only
// once, and later layouts just stack the same ones again.
void FPageMeridianMainMenu::MakeLetters() {
    for (int i = 0; i < cGloamLetters; ++i)
        mGloamSprites[static_cast<std::size_t>(i)] =
            engine::Make<ui2d::FSprite>(Name + ".Gloam" + std::to_string(i), LetterElement(i + 1));
    for (int i = 0; i < cVesperLetters; ++i)
        mVesperSprites[static_cast<std::size_t>(i)] = engine::Make<ui2d::FSprite>(
            Name + ".Vesper" + std::to_string(i), LetterElement(i + cFirstVesperLetterNumber));
    StackGloamSprites();
    StackVesperSprites();
}

void FPageMeridianMainMenu::StackGloamSprites() {
    Restack(*mGloamStack, mGloamSprites, cGloamPlaces);
}

void FPageMeridianMainMenu::StackVesperSprites() {
    Restack(*mVesperStack, mVesperSprites, cVesperPlaces);
}

// ---- Layout ----

void FPageMeridianMainMenu::LayoutPage() {
    FUIPage::LayoutPage();
    const ui2d::FScreen* screen = ui2d::Tessera::Screen();
    // Without a screen the size and the scale are zero, so the picture shrinks to nothing and the
    // layout still runs through.
    const Vector2 screenSize = screen ? screen->Size() : Vector2{0.0f, 0.0f};
    // The picture always fills the screen's height; wider screens see more of its sides.
    const float scale = screenSize.y / cReferenceScreenHeight;
    mUIContainer->ExpandToFill(this);
    mBGCollider->ExpandToFill(mUIContainer.Get());
    // The black behind the picture shows where a screen is wider than 16:9: at 2400 by 1080 the
    // picture is 1920 wide and leaves 240 on each side.
    mBGBackdrop->ExpandToFill(mUIContainer.Get());
    // A screen 1440 high gives a scale of 4/3 and a picture of 2560 by 1440.
    mBG->DockInside(mUIContainer.Get(), InnerDock::Center, cBackgroundSize * scale);
    mBGStars->DockInside(mBG.Get(), InnerDock::Top, cStarsSize);
    // From here on the order counts: the second row hangs on the first, and the bars and the
    // subtitle hang on the rows, so each node is placed after the one it is docked to.
    mGloamStack->DockInside(mUIContainer.Get(), InnerDock::Top, cLogoRowSize, {0.0f, cGloamRowOffsetY});
    StackGloamSprites();
    // The offset lifts the second row by 110 into the first one's box of 200, so the two rows lie
    // 90 apart.
    mVesperStack->DockOutside(mGloamStack.Get(), OuterDock::Bottom, cLogoRowSize, {0.0f, cVesperRowOffsetY});
    StackVesperSprites();
    // In a row of 1000 the left bar spans 200 to 292 and the centred letters, 404 wide, start at
    // 298. The right bar mirrors this, with the same gap of 6.
    mLeftBar->DockInside(mVesperStack.Get(), InnerDock::Left, cSideBarSize, cSideBarOffset);
    mRightBar->DockInside(mVesperStack.Get(), InnerDock::Right, cSideBarSize, {-cSideBarOffset.x, cSideBarOffset.y});
    mTopBar->DockOutside(mGloamStack.Get(), OuterDock::Top, cTopBarSize, {0.0f, cTopBarOffsetY});
    mSubtitle->DockOutside(mVesperStack.Get(), OuterDock::Bottom, cSubtitleSize, {0.0f, cSubtitleOffsetY});
    mNewGameButton->DockInside(mUIContainer.Get(), InnerDock::Center, cNewGameSize, {0.0f, cNewGameOffsetY});
    mCopyrightInfo->DockInside(mUIContainer.Get(), InnerDock::Bottom, screenSize.x, cLegalLineHeight, 0.0f,
                               cLegalLineOffsetY);
    mOptionsButton->DockInside(mUIContainer.Get(), InnerDock::TopRight, cOptionsSize, cOptionsOffset);
}

// ---- Arrival and leaving ----

void FPageMeridianMainMenu::HandleAddedToStage() {
    FUIPage::HandleAddedToStage();
    // Numbers this stay on the stage, so that a callback scheduled below can tell whether it still
    // belongs to it.
    ++mArrivals;
    if (FApp::SoundManager) FApp::SoundManager->PlayMusic(cMusicSet, cMusicFadeSeconds, cMusicFadeSeconds, true, 0.0f);
    mNewGameButton->SetVisible(false);
    // Restarts the blink interval, so time spent away from the page does not count towards the
    // first switch.
    mLastVisSwitch = engine::Time::Seconds();
    ShowOutOfDateNotice();
    // Ends whatever an earlier stay left of its intro. The hiding has to follow it, so that
    // nothing this call leaves visible shows before the new intro.
    FinalizeIntroAnim();
    ShowUntilIntro(false);
    // On top of everything, so that a press anywhere cuts the intro short.
    mUIContainer->AddChild(mBGCollider.Get());
    // If the page arrives as number 3, leaves and arrives again as number 4 before the next frame,
    // the first callback finds 4 instead of 3 and does nothing, so the intro starts only once. The
    // weak reference covers a page that is gone by then.
    FGameUtil::ExecuteNextFrame([page = engine::Weak<FPageMeridianMainMenu>(this), arrival = mArrivals] {
        FPageMeridianMainMenu* self = page.Get();
        // A page that left, or arrived again, meanwhile starts no stale intro.
        if (self && self->On && self->mArrivals == arrival) self->DoIntroAnim();
    });
    CheckPlayerDataOnArrival();
    HalcyonSdk::ShowHalcyonMenu(HalcyonSdk::BOTTOM_LEFT);
}

void FPageMeridianMainMenu::HandleRemovedFromStage() {
    FUIPage::HandleRemovedFromStage();
    HalcyonSdk::HideHalcyonMenu();
    if (FApp::SoundManager) FApp::SoundManager->FadeOutMusic(cMusicFadeOutOnLeaving);
}

// Names the nodes that wait for the intro; the backgrounds and the press collider are left out, so
// the picture stays and a press is still taken. It works recursively because the letter plates are
// children of their stacks. A new menu node that should wait must be added here.
void FPageMeridianMainMenu::ShowUntilIntro(bool show) {
    for (ui2d::FNode* node : std::initializer_list<ui2d::FNode*>{
             mGloamStack.Get(), mVesperStack.Get(), mSubtitle.Get(), mNewGameButton.Get(), mOptionsButton.Get(),
             mCopyrightInfo.Get(), mLeftBar.Get(), mRightBar.Get(), mTopBar.Get()})
        node->SetVisibleRecursive(show);
}

void FPageMeridianMainMenu::ShowOutOfDateNotice() {
    FPlayerStats* stats = FApp::PlayerStats.get();
    if (!stats || !stats->HadOutOfDateSaves) return;
    // Cleared before the dialog opens, so the notice comes once and not at every return to the
    // title.
    stats->HadOutOfDateSaves = false;
    FMenuDialogs::OkRequest notice;
    notice.title = text::FLoc::GetString("SaveOutOfDate.Title");
    notice.body = text::FLoc::GetString("SaveOutOfDate.Details");
    notice.transition = TransitionStyles::Right;
    notice.backButton = FMenuDialogs::BackButton::Button0;
    FMenuDialogs::OpenOkDialog(std::move(notice));
}

void FPageMeridianMainMenu::CheckPlayerDataOnArrival() {
    FPlayerData* data = FApp::PlayerData.get();
    if (!data) return;
    // The loading of the file has recovered from what damage it found; the player is not told.
    data->HadCorruptedSaveData = false;
    // The stored flag keeps the check from running again at later arrivals.
    if (data->HasCheckedForLostSaves)
        core::FLog::Log("Player has previously checked for lost saves, skipping step.");
    else
        Silent_CheckForLostSaves();
}

// ---- Blinking and buttons ----

void FPageMeridianMainMenu::HandleUpdate() {
    FUIPage::HandleUpdate();
    const double now = engine::Time::Seconds();
    // Takes the current time as the new start instead of adding the interval, so a long frame
    // causes one switch and not a burst of them to catch up.
    if (now - mLastVisSwitch <= cTimeBetweenAlphaSwitch) return;
    mNewGameButton->SetVisible(!mNewGameButton->Visible());
    mLastVisSwitch = now;
}

void FPageMeridianMainMenu::HandlePress(ui2d::FUICollider* /*collider*/, ui2d::FTouch /*touch*/) {
    TryClearIntro();
}

// Does nothing once the intro has finished, so every handler can call it without asking first.
void FPageMeridianMainMenu::TryClearIntro() {
    if (!mIntroFinished) FinalizeIntroAnim();
}

void FPageMeridianMainMenu::HandleNewGameButton(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    // The intro is ended before the next page is pushed, so that it does not run on underneath.
    TryClearIntro();
    FSoundToggles::PlayInterfaceSound("UISuccess");
    if (FHUD* hud = FApp::HUD.Get()) hud->PushPage(hud->PageGameModeChoice.Get(), true, false);
}

void FPageMeridianMainMenu::HandleOptionsButton(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    TryClearIntro();
    FSoundToggles::PlayInterfaceSound("UISuccess");
    if (FHUD* hud = FApp::HUD.Get()) hud->PushPage(hud->PagePregameOptions.Get(), true, false);
}

// Takes the button out of the tree instead of hiding it, so ShowUntilIntro, which only sets
// visibility, cannot bring it back. The page's own reference keeps it alive meanwhile. A call that
// asks for the present state changes nothing.
void FPageMeridianMainMenu::ShowMenuButton(bool show) {
    const bool shown = mOptionsButton->OnStage();
    if (show && !shown)
        mOptionsButton->SetParent(mUIContainer.Get());
    else if (!show && shown)
        mOptionsButton->Unparent();
}

}  // namespace game
