// The play page's widgets and its two layouts: a panel at the right edge of a wide screen, a bar along the top
// otherwise.

#include "hud/world/FPageMeridianWorld.h"

#include "anim/audio/FLoopingSoundHelper.h"
#include "hud/world/FHealthBar.h"
#include "hud/world/FProximityLightsNode.h"
#include "menus/widgets/FUIPinballText.h"
#include "text/FLabel.h"
#include "text/FLabelDropshadow.h"
#include "ui2d/FScreen.h"
#include "ui2d/FSlicedSprite.h"
#include "ui2d/FSprite.h"
#include "ui2d/FUIButton.h"
#include "ui2d/FUICollider.h"
#include "ui2d/Tessera.h"
#include "world/FWorld.h"

namespace game {

namespace {

using ui2d::InnerDock;
using ui2d::OuterDock;
using ui2d::Sides;
using V2 = engine::Vector2;

constexpr std::string_view cFont = "DefaultStyle";
constexpr std::string_view cBlackSquare = "BlackSquare.png";
constexpr float cAtlasBorder = -1.0f;
constexpr float cSmallPointSize = 24.0f;
constexpr float cPointSize = 32.0f;
constexpr float cDoneButtonBorder = 14.0f;
constexpr engine::Color cSpeakerRed{1.0f, 0.0f, 0.0f, 1.0f};

// Wide screens: the panel's widgets, in points.
constexpr V2 cWideButton{96.0f, 96.0f};
constexpr V2 cWideIcon{64.0f, 64.0f};
constexpr V2 cWideCycleButton{80.0f, 80.0f};
// Taken off the panel's width to size the coin and key card counts, so they stretch with the
// panel: a panel of 512 gives 424.
constexpr float cWideCountInset = 88.0f;
constexpr float cDialogueMargin = 100.0f;
constexpr float cDialogueHeight = 400.0f;
constexpr float cDialogueGap = 32.0f;
constexpr V2 cGameSpeedLabel{400.0f, 128.0f};
constexpr V2 cBossBar{512.0f, 64.0f};
constexpr V2 cBossName{448.0f, 64.0f};
constexpr float cBossBarDrop = 8.0f;
constexpr V2 cLightsTall{64.0f, 256.0f};
constexpr V2 cLightsWide{256.0f, 64.0f};
constexpr float cLightsGap = 8.0f;
constexpr V2 cAreaBanner{256.0f, 64.0f};
constexpr float cWideAreaBannerRise = 32.0f;
constexpr V2 cHealthNumberOffset{2.0f, -4.0f};

// The top bar: sizes are shares of its height, as a 100-point bar has them.
constexpr float cBarButtonShare = 0.96f;
// The margin is also the unit for the count drop and the heart gap below, which are multiples of
// it and not of the bar's height. In a 100-point bar the margin is 8, the drop 0.75 * 8 = 6 and
// the heart gap 4 * 8 = 32.
constexpr float cBarMarginShare = 0.08f;
constexpr float cBarIconShare = 0.72f;
constexpr float cBarCountShare = 1.2f;
constexpr float cBarCountDrop = 0.75f;
constexpr float cBarHeartGap = 4.0f;
// This and the two gaps after it are plain points, so they stay the same however high the bar is.
constexpr float cBarCycleShrink = 16.0f;
constexpr float cBarCycleGap = 24.0f;
constexpr float cBarArrowGap = 6.0f;
constexpr float cBarArrowRotation = 90.0f;

}  // namespace

FPageMeridianWorld::FPageMeridianWorld(std::string name) : FUIPage(std::move(name)) {}

// Defined here, where FLoopingSoundHelper's header is included: a std::unique_ptr can only destroy
// an object whose type is complete.
FPageMeridianWorld::~FPageMeridianWorld() = default;

void FPageMeridianWorld::OnMade() {
    FUIPage::OnMade();
    mUIContainer = engine::Make<ui2d::FNode>(Name + ".UIContainer");
    mUIContainer->SetParent(this);
    mUIContainer->ExpandToFill(this);
    // The containers come before everything else because MakeButton and MakeHUDSprite parent their
    // widgets to this one.
    mHUDContainer = engine::Make<ui2d::FNode>(Name + ".HUDContainer");
    mHUDContainer->SetParent(mUIContainer.Get());
    mWorldCollider = engine::Make<ui2d::FUICollider>(Name + ".WorldCollider", true);
    mWorldCollider->SetParent(mUIContainer.Get());
    mWorldCollider->AddSignalPress(this, &FPageMeridianWorld::HandleWorldPress);
    mWorldCollider->AddSignalMove(this, &FPageMeridianWorld::HandleWorldMove);
    mWorldCollider->AddSignalRelease(this, &FPageMeridianWorld::HandleWorldRelease, cReleaseDistance);
    mWorldCollider->AddSignalCancel(this, &FPageMeridianWorld::HandleWorldCancel);
    mWorldCollider->AddSignalAdditionalTouch(this, &FPageMeridianWorld::HandleWorldAdditionalTouch);
    mWorldDimmer = engine::Make<ui2d::FSprite>(Name + ".WorldDimmer", cBlackSquare);
    // The first child of the HUD container, made ahead of MakeHUDWidgets so that the buttons and
    // icons come after it and are not covered by the black square.
    mHUDBackground = MakeHUDSprite(".HUDBackground", cBlackSquare);
    mHUDBackground->ExpandToFill(mHUDContainer.Get());
    MakeHUDWidgets();
    MakeDialogueBox();
    mLoopingSoundHelper = std::make_unique<FLoopingSoundHelper>();
    MakeOverlays();
    // Every HUD widget is offered a touch before the world is.
    mWorldCollider->MoveToBottom();
}

engine::Ref<ui2d::FUIButton> FPageMeridianWorld::MakeButton(std::string_view suffix, std::string_view background) {
    auto button = engine::Make<ui2d::FUIButton>(Name + std::string(suffix));
    // An empty name leaves the button without a background of its own; the weapon button is made
    // that way.
    if (!background.empty()) button->SetBackground(background);
    button->SetParent(mHUDContainer.Get());
    return button;
}

engine::Ref<ui2d::FSprite> FPageMeridianWorld::MakeHUDSprite(std::string_view suffix, std::string_view element) {
    auto sprite = engine::Make<ui2d::FSprite>(Name + std::string(suffix), element);
    sprite->SetParent(mHUDContainer.Get());
    return sprite;
}

// Unlike the two makers above, this one sets no parent. The caller does, because the area name
// goes into the UI container while the other shadow labels go into the HUD.
engine::Ref<text::FLabelDropshadow> FPageMeridianWorld::MakeShadowLabel(std::string_view suffix, float pointSize) {
    return engine::Make<text::FLabelDropshadow>(Name + std::string(suffix), std::string(cFont), "0", pointSize, false,
                                                true, false);
}

void FPageMeridianWorld::MakeHUDWidgets() {
    mMenuButton = MakeButton(".MenuButton", "ButtonMenu.png");
    mMenuButton->AddHandleRelease(this, &FPageMeridianWorld::HandleMenuButton);
    mCurrencySprite = MakeHUDSprite(".CurrencySprite", "HUDCoin.png");
    mKeyCardSprite = MakeHUDSprite(".KeyCardSprite", "HUDKeyCard.png");
    mInventoryButton = MakeButton(".InventoryButton", "ButtonInventory.png");
    mInventoryButton->AddHandleRelease(this, &FPageMeridianWorld::HandleInventoryButton);
    mMapButton = MakeButton(".MapButton", "ButtonMap.png");
    mMapButton->AddHandleRelease(this, &FPageMeridianWorld::HandleMapButton);
    mCycleCharacterButton = MakeButton(".CycleCharButton", "CharacterSwap_button.png");
    mCycleCharacterButton->AddHandleRelease(this, &FPageMeridianWorld::HandleCycleCharacterButton);
    mCycleCharacterArrow = MakeHUDSprite(".CycleCharArrow", "CharacterSwap_Arrow.png");
    mChangeCharacterButton = MakeButton(".ChangeCharButton", "Button001.png");
    mChangeCharacterButton->AddHandleRelease(this, &FPageMeridianWorld::HandleChangeCharacterButton);
    // The weapon answers the finger going down, so that it fires without waiting for the lift.
    mCharacterWeapon = MakeButton(".CharacterWeapon", "");
    mCharacterWeapon->AddHandleTap(this, &FPageMeridianWorld::HandleSpecialWeaponButton);
    mCharacterAmmo = MakeShadowLabel(".CharacterAmmo", cSmallPointSize);
    // The ammunition label is laid over the whole weapon button in both layouts, so this
    // justification is what puts the count in the button's lower right corner.
    mCharacterAmmo->Justify(Sides::Right, Sides::Bottom);
    mCharacterAmmo->SetParent(mHUDContainer.Get());
    mHealthSprite = MakeHUDSprite(".HealthSprite", "HUDHeartFull.png");
    mHealthLabel = MakeShadowLabel(".HealthLabel", cPointSize);
    mHealthLabel->Justify(Sides::CenterX, Sides::CenterY);
    mHealthLabel->SetParent(mHUDContainer.Get());
    mCurrencyLabel = engine::Make<FUIPinballText>(Name + ".CurrencyLabel", std::string(cFont), "0", cPointSize, false);
    mCurrencyLabel->Justify(Sides::Left, Sides::CenterY);
    mCurrencyLabel->SetParent(mHUDContainer.Get());
    mKeyCardLabel = MakeShadowLabel(".KeyCardLabel", cPointSize);
    mKeyCardLabel->Justify(Sides::Left, Sides::CenterY);
    mKeyCardLabel->SetParent(mHUDContainer.Get());
    mAreaNameLabel = MakeShadowLabel(".AreaName", cSmallPointSize);
    mAreaNameLabel->Justify(Sides::CenterX, Sides::CenterY);
    mAreaNameLabel->SetParent(mUIContainer.Get());
}

void FPageMeridianWorld::MakeDialogueBox() {
    // The speaker's name, the picture and the text are children of this box and move with it. The
    // box itself and the done button get no parent here, yet DockDialogueBox places the box at
    // every page layout.
    mDialogueBG = engine::Make<ui2d::FSlicedSprite>(Name + ".DialogBG", "Dialog002.png", cAtlasBorder);
    mDialogueSpeakerLabel =
        engine::Make<text::FLabel>(Name + ".DialogSpeakerLabel", std::string(cFont), "", cPointSize, true, true, false);
    mDialogueSpeakerLabel->Justify(Sides::CenterX, Sides::CenterY);
    mDialogueSpeakerLabel->SetWrap(true);
    mDialogueSpeakerLabel->SetColor(cSpeakerRed);
    mDialogueSpeakerLabel->SetParent(mDialogueBG.Get());
    mDialogueSpeakerImage = engine::Make<ui2d::FSprite>(Name + ".DialogSpeakerImage", cBlackSquare);
    mDialogueSpeakerImage->SetParent(mDialogueBG.Get());
    mDialogueLabel =
        engine::Make<text::FLabel>(Name + ".DialogLabel", std::string(cFont), "", cPointSize, true, true, false);
    mDialogueLabel->Justify(Sides::Left, Sides::Top);
    mDialogueLabel->SetWrap(true);
    mDialogueLabel->SetParent(mDialogueBG.Get());
    mDialogueDoneButton = engine::Make<ui2d::FUIButton>(Name + ".DialogDoneButton");
    mDialogueDoneButton->SetText("", std::string(cFont), cPointSize, cDoneButtonBorder);
    mDialogueDoneButton->AddHandleRelease(this, &FPageMeridianWorld::HandleDialogueDone);
}

void FPageMeridianWorld::MakeOverlays() {
    // None of these overlays is given a parent here, but both layouts dock them all the same. They
    // must therefore exist before the first LayoutPage, whether or not they are showing.
    mDebugGameSpeedLabel = engine::Make<text::FLabel>(Name + ".DebugGameSpeedLabel", std::string(cFont), "",
                                                      cSmallPointSize, true, true, false);
    mBossHealthBar = engine::Make<FHealthBar>(Name + ".BossHealth");
    mBossName =
        engine::Make<text::FLabelDropshadow>(Name + ".BossName", std::string(cFont), "", cPointSize, true, true, false);
    mProximityNode = engine::Make<FProximityLightsNode>(Name + ".ProximityLightsNode");
}

// ---- Layout ----

void FPageMeridianWorld::LayoutPage() {
    FUIPage::LayoutPage();
    const ui2d::FScreen* screen = ui2d::Tessera::Screen();
    // Without a screen the size is zero and the layout falls to the top bar, the same choice
    // DockDialogueBox makes for a missing screen.
    const V2 size = screen ? screen->Size() : V2{0.0f, 0.0f};
    if (screen && screen->IsWidescreen())
        LayoutWidescreen(size);
    else
        LayoutNormal(size);
    // Has to follow the layout chosen above, which sets mHUDSize and mDialogueBGSize and docks the
    // HUD that the box is placed against.
    DockDialogueBox();
    LayoutDialogueBits();
    MarkDirtyRecursive();
}

// Splits the screen into the world at the left and the panel at the right, then chains the widgets
// from the panel's top left corner. Most are docked to an earlier one, so moving one moves its
// followers, and a widget must be docked before anything that hangs on it. In the offsets,
// positive x is right and positive y is up.
void FPageMeridianWorld::LayoutWidescreen(V2 screen) {
    const FWorld* world = FWorld::Current();
    // The panel takes the width the camera leaves free: 2048 points at a factor of 0.75 give 2048
    // - 1536 = 512. Without a world there is no factor to ask, so a fixed width stands in.
    const float w = world ? screen.x - screen.x * world->CameraFactor().x : cFallbackHUDWidth;
    mHUDSize = {w, screen.y};
    mWorldSize = {screen.x - w, screen.y};
    ui2d::FNode* hud = mHUDContainer.Get();
    hud->DockInside(mUIContainer.Get(), InnerDock::Right, mHUDSize);
    mWorldCollider->DockInside(mUIContainer.Get(), InnerDock::Left, mWorldSize);
    mWorldDimmer->DockInside(mUIContainer.Get(), InnerDock::Left, mWorldSize);
    mMenuButton->DockInside(hud, InnerDock::TopLeft, cWideButton, {104.0f, -8.0f});
    mCurrencySprite->DockInside(hud, InnerDock::TopLeft, cWideIcon, {16.0f, -114.0f});
    mCurrencyLabel->DockOutside(mCurrencySprite.Get(), OuterDock::Right, {w - cWideCountInset, cWideIcon.y},
                                {16.0f, -6.0f});
    mKeyCardSprite->DockOutside(mCurrencySprite.Get(), OuterDock::BottomAlignLeft, cWideIcon, {0.0f, -8.0f});
    mKeyCardLabel->DockOutside(mKeyCardSprite.Get(), OuterDock::Right, {w - cWideCountInset, cWideIcon.y},
                               {16.0f, -6.0f});
    // The key card count starts 16 + 64 + 16 = 96 points into the panel, so the 8 here brings the
    // map button to 104, in line with the menu button. The change button hangs under it and keeps
    // the same column.
    mMapButton->DockOutside(mKeyCardLabel.Get(), OuterDock::BottomAlignLeft, cWideButton, {8.0f, -72.0f});
    mInventoryButton->DockOutside(mMapButton.Get(), OuterDock::Left, cWideButton, {-4.0f, 0.0f});
    mChangeCharacterButton->DockOutside(mMapButton.Get(), OuterDock::Bottom, cWideButton, {0.0f, -120.0f});
    // Fits into the 120 points left between the map and change buttons: 24 above the change button
    // plus its own 80 leaves 16 free under the map button.
    mCycleCharacterButton->DockOutside(mChangeCharacterButton.Get(), OuterDock::Top, cWideCycleButton, {0.0f, 24.0f});
    // LayoutNormal turns the arrow, so it must be turned back here for a page that goes from the
    // top bar to the panel.
    mCycleCharacterArrow->SetRotation(0.0f);
    mCycleCharacterArrow->DockOutside(mCycleCharacterButton.Get(), OuterDock::Bottom, cWideCycleButton, {0.0f, 6.0f});
    mCharacterWeapon->DockOutside(mChangeCharacterButton.Get(), OuterDock::Left, cWideButton, {-8.0f, 0.0f});
    mCharacterAmmo->DockInside(mCharacterWeapon.Get(), InnerDock::Center, cWideButton);
    mHealthSprite->DockOutside(mChangeCharacterButton.Get(), OuterDock::Bottom, cWideButton, {0.0f, -4.0f});
    mHealthLabel->DockInside(mHealthSprite.Get(), InnerDock::Center, cWideButton, cHealthNumberOffset);
    // The box is 100 narrower than the world area. DockDialogueBox keeps 32 of that next to the
    // panel, which leaves 68 at the screen's left edge.
    mDialogueBGSize = {screen.x - w - cDialogueMargin, cDialogueHeight};
    mDebugGameSpeedLabel->DockOutside(hud, OuterDock::LeftAlignTop, cGameSpeedLabel);
    // Docking centres the bar on the whole screen, and half the panel's width to the left centres
    // it on the world instead: with 2048 and 512, 1024 - 256 = 768, the middle of a world 1536
    // wide. The area name is shifted the same way.
    mBossHealthBar->DockInside(mUIContainer.Get(), InnerDock::Top, cBossBar, {-w / 2.0f, -cBossBarDrop});
    mBossName->DockInside(mBossHealthBar.Get(), InnerDock::Center, cBossName);
    mProximityNode->DockOutside(hud, OuterDock::LeftAlignTop, cLightsTall, {-cLightsGap, -cLightsGap});
    mAreaNameLabel->DockInside(mUIContainer.Get(), InnerDock::Bottom, cAreaBanner, {-w / 2.0f, cWideAreaBannerRise});
}

// Puts the bar across the top and the world below it, with two runs of widgets: menu, map and
// inventory leftwards from the right edge, and the rest rightwards from the left edge. In a
// 100-point bar the left run ends at 856 and the right run starts 312 from the right edge, so
// wider widgets or gaps use up the space between them.
void FPageMeridianWorld::LayoutNormal(V2 screen) {
    const FWorld* world = FWorld::Current();
    // The bar takes the height the camera leaves free: 2000 points at a factor of 0.95 give a bar
    // of 100, with buttons of 96, icons of 72 and counts 120 wide.
    const float h = world ? screen.y - screen.y * world->CameraFactor().y : cFallbackHUDHeight;
    mHUDSize = {screen.x, h};
    mWorldSize = {screen.x, screen.y - h};
    const float s = h * cBarButtonShare;
    const float m = h * cBarMarginShare;
    const float c = h * cBarIconShare;
    const float l = h * cBarCountShare;
    const V2 button{s, s};
    const V2 icon{c, c};
    const V2 count{l, c};
    const V2 cycle{s - cBarCycleShrink, s - cBarCycleShrink};
    ui2d::FNode* hud = mHUDContainer.Get();
    hud->DockInside(mUIContainer.Get(), InnerDock::Top, mHUDSize);
    mWorldCollider->DockInside(mUIContainer.Get(), InnerDock::Bottom, mWorldSize);
    mWorldDimmer->DockInside(mUIContainer.Get(), InnerDock::Bottom, mWorldSize);
    mMenuButton->DockInside(hud, InnerDock::Right, button, {-m, 0.0f});
    mMapButton->DockOutside(mMenuButton.Get(), OuterDock::Left, button, {-m, 0.0f});
    mInventoryButton->DockOutside(mMapButton.Get(), OuterDock::Left, button, {-m, 0.0f});
    mCurrencySprite->DockInside(hud, InnerDock::Left, icon, {m, 0.0f});
    mCurrencyLabel->DockOutside(mCurrencySprite.Get(), OuterDock::Right, count, {m, -cBarCountDrop * m});
    // The count before it sits 6 points low in a 100-point bar, and docking to it passes that drop
    // on. Adding the same amount brings the icon back to the bar's middle line; the heart does
    // this after the key card count.
    mKeyCardSprite->DockOutside(mCurrencyLabel.Get(), OuterDock::Right, icon, {m, cBarCountDrop * m});
    mKeyCardLabel->DockOutside(mKeyCardSprite.Get(), OuterDock::Right, count, {m, -cBarCountDrop * m});
    mHealthSprite->DockOutside(mKeyCardLabel.Get(), OuterDock::Right, button, {cBarHeartGap * m, cBarCountDrop * m});
    mHealthLabel->DockInside(mHealthSprite.Get(), InnerDock::Center, button, cHealthNumberOffset);
    mCharacterWeapon->DockOutside(mHealthSprite.Get(), OuterDock::Right, button, {m, 0.0f});
    mChangeCharacterButton->DockOutside(mCharacterWeapon.Get(), OuterDock::Right, button, {m, 0.0f});
    mCycleCharacterButton->DockOutside(mChangeCharacterButton.Get(), OuterDock::Right, cycle, {cBarCycleGap, 0.0f});
    mCycleCharacterArrow->SetRotation(cBarArrowRotation);
    // The arrow lies beside the cycle button here, not under it as on the panel, which is why it
    // is turned. The positive offset pushes it 6 points over the button's edge.
    mCycleCharacterArrow->DockOutside(mCycleCharacterButton.Get(), OuterDock::Left, cycle, {cBarArrowGap, 0.0f});
    mCharacterAmmo->DockInside(mCharacterWeapon.Get(), InnerDock::Center, button);
    mDialogueBGSize = {screen.x - cDialogueMargin, cDialogueHeight};
    mDebugGameSpeedLabel->DockOutside(hud, OuterDock::BottomAlignRight, cGameSpeedLabel, {0.0f, -cLightsGap});
    // The bar is docked to the top of the whole page, so the HUD's height is added to the drop to
    // clear it: 108 points down with a HUD of 100. No sideways shift is needed, as the world spans
    // the full width.
    mBossHealthBar->DockInside(mUIContainer.Get(), InnerDock::Top, cBossBar, {0.0f, -cBossBarDrop - h});
    mBossName->DockInside(mBossHealthBar.Get(), InnerDock::Center, cBossName);
    mProximityNode->DockOutside(hud, OuterDock::BottomAlignRight, cLightsWide, {-cLightsGap, -cLightsGap});
    mAreaNameLabel->DockInside(mUIContainer.Get(), InnerDock::Bottom, cAreaBanner);
}

void FPageMeridianWorld::DockDialogueBox() {
    const ui2d::FScreen* screen = ui2d::Tessera::Screen();
    const bool wide = screen && screen->IsWidescreen();
    // The bottom placement counts only while the dialogue is on screen; otherwise the box waits in
    // the top position.
    const bool bottom = mDialogueOnScreen && mDialoguePlacement == DialoguePlacement::BOTTOM;
    ui2d::FNode* hud = mHUDContainer.Get();
    if (wide) {
        // On a wide screen the box stands left of the panel, 32 points away, with its top or
        // bottom edge 32 points inside the panel's.
        if (bottom)
            mDialogueBG->DockOutside(hud, OuterDock::LeftAlignBottom, mDialogueBGSize, {-cDialogueGap, cDialogueGap});
        else
            mDialogueBG->DockOutside(hud, OuterDock::LeftAlignTop, mDialogueBGSize, {-cDialogueGap, -cDialogueGap});
        return;
    }
    // Below the bar, or with its bottom edge the gap above the screen's.
    const float screenHeight = screen ? screen->Size().y : 0.0f;
    // Offsets are measured from the bar's lower edge, and a negative one moves the box down. On a
    // screen 2000 high with a bar of 100 and a box of 400, the bottom placement gives 400 - 1900 +
    // 32 = -1468: the box runs from 1568 to 1968, 32 above the screen's end.
    const float rise = bottom ? mDialogueBGSize.y - (screenHeight - mHUDSize.y) + cDialogueGap : -cDialogueGap;
    mDialogueBG->DockOutside(hud, OuterDock::Bottom, mDialogueBGSize, {0.0f, rise});
}

}  // namespace game
