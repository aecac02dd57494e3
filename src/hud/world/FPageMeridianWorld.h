#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Signal.h"
#include "engine/Task.h"
#include "hud/FUIPage.h"
#include "ui2d/FTouch.h"
#include "world/IWorldPage.h"

namespace text {
class FLabel;
class FLabelDropshadow;
}  // namespace text

namespace ui2d {
class FSlicedSprite;
class FSprite;
class FUIButton;
class FUICollider;
}  // namespace ui2d

namespace game {

class FDialogueLine;
class FHealthBar;
class FLoopingSoundHelper;
class FPlayerState;
class FProximityLightsNode;
class FUIPinballText;
class FUnit;

/// The heads-up display over the game world: the world's share of the screen, where taps and holds go to the
/// world, and the HUD panel beside or above it with the player's hearts, coins and key cards, the character and
/// special-weapon buttons, and the map, inventory and menu buttons. Over the world it shows what the world and its
/// units ask for: the boss's bar and name, the area's name, the dialogue box, the black fade and the low-health
/// warning. One of the HUD's standing pages; the world pushes it when it has loaded.
class FPageMeridianWorld final : public FUIPage, public IWorldPage {
public:
    enum class DialoguePlacement { TOP = 0, BOTTOM = 1 };

    static constexpr std::string_view cPageName = "PageMeridianWorld";
    static constexpr float cDefaultTouchHoldInterval = 0.2f;
    static constexpr float cBikeRaceTouchHoldInterval = 0.0f;
    /// Points: a finger lifted farther than this outside the world area cancels instead of releasing.
    static constexpr float cReleaseDistance = 40.0f;
    /// The HUD's size while there is no world to share the screen with.
    static constexpr float cFallbackHUDWidth = 214.0f;
    static constexpr float cFallbackHUDHeight = 100.0f;
    /// The collectible whose holder sees the secret lights.
    static constexpr int cProximityCollectibleDBID = 699;

    // Dialogue.
    static constexpr float cTypeGlyphSeconds = 0.02f;
    static constexpr float cTypeStartWait = 0.2f;
    static constexpr float cDialogueScaleSeconds = 0.25f;

    std::string_view ClassName() const override { return "FPageMeridianWorld"; }

    // What other pages read.
    engine::Vector2 HUDSize() const override { return mHUDSize; }
    bool DialogueOnScreen() const override { return mDialogueOnScreen; }
    /// A world exists, takes input and shows no dialogue.
    bool MenuButtonsEnabled() const;

    // Player values and characters.
    void UpdatePlayerInfo(FPlayerState& stats);
    void SyncCurrentCharacter(const std::string& character);
    void ResetQuestMarkers() override;
    void SyncQuestMarkers();
    void SyncSpecialWeaponButton() override;
    void PlayerFigureChanged() override;
    void ResetSpecialWeaponButton() override;
    void DoSpecialWeaponButton(bool force);
    void EnableCharacterSwitching(bool enable) override;
    bool CharacterSwitchingEnabled() const { return mCharacterSwitchingEnabled; }
    void FlashButton(std::string_view name) override;

    // Pause menu.
    void ShowPauseMenu() override;
    void HidePauseMenu() override;

    // Overlays over the world.
    void ShowBossHealth(bool show) override;
    void SetBossHealth(int current, int max) override;
    void FlashBossHealth() override;
    void SetBossName(const std::string& name) override;
    void RoomChanged() override;
    void DimWorld(float alpha, float duration) override;
    void SetLowHP(bool flashHearts, bool playSound) override;
    void BounceHealth() override;

    // Dialogue.
    void DisplayDialogue(const std::vector<const FDialogueLine*>& lines, FUnit* unit, int placement) override;
    void DisplayDialogue(const std::vector<const FDialogueLine*>& lines, FUnit* unit, DialoguePlacement placement);
    /// A press on the world while a line types shows it whole; otherwise the next line, or the end.
    void AdvanceDialogue();
    /// Handlers run once when the shown dialogue ends, then are dropped; adding one again keeps it once.
    engine::Signal<>& DialogueCompleteAction() override { return mDialogueCompleteAction; }
    bool DialogueTyping() const { return static_cast<bool>(mDialogueTypeRoutine); }
    int DialogueIndex() const { return mDialogueIndex; }
    bool DialogueOnLeft() const { return mDialogueOnLeft; }

    // Pinch tracking, which nothing uses yet.
    void AddTouch(const ui2d::FTouch& touch);
    void RemoveTouch(const ui2d::FTouch& touch);
    bool PinchZoomMode() const { return mPinchZoomMode; }
    /// The time-scale readout, shown while the game runs at another speed than 1.
    void SyncDebugGameSpeed();

    // Widgets, for tests and the pages that cover parts of this one.
    ui2d::FNode* HUDContainer() const { return mHUDContainer.Get(); }
    ui2d::FUICollider* WorldCollider() const { return mWorldCollider.Get(); }
    ui2d::FSprite* WorldDimmer() const { return mWorldDimmer.Get(); }
    ui2d::FUIButton* MenuButton() const { return mMenuButton.Get(); }
    ui2d::FUIButton* MapButton() const { return mMapButton.Get(); }
    ui2d::FUIButton* InventoryButton() const { return mInventoryButton.Get(); }
    ui2d::FUIButton* ChangeCharacterButton() const { return mChangeCharacterButton.Get(); }
    ui2d::FUIButton* CycleCharacterButton() const { return mCycleCharacterButton.Get(); }
    ui2d::FSprite* CycleCharacterArrow() const { return mCycleCharacterArrow.Get(); }
    ui2d::FUIButton* CharacterWeapon() const { return mCharacterWeapon.Get(); }
    text::FLabelDropshadow* CharacterAmmo() const { return mCharacterAmmo.Get(); }
    ui2d::FSprite* HealthSprite() const { return mHealthSprite.Get(); }
    text::FLabelDropshadow* HealthLabel() const { return mHealthLabel.Get(); }
    FUIPinballText* CurrencyLabel() const { return mCurrencyLabel.Get(); }
    text::FLabelDropshadow* KeyCardLabel() const { return mKeyCardLabel.Get(); }
    text::FLabelDropshadow* AreaNameLabel() const { return mAreaNameLabel.Get(); }
    ui2d::FSlicedSprite* DialogueBox() const { return mDialogueBG.Get(); }
    text::FLabel* DialogueLabel() const { return mDialogueLabel.Get(); }
    text::FLabel* DialogueSpeakerLabel() const { return mDialogueSpeakerLabel.Get(); }
    ui2d::FSprite* DialogueSpeakerImage() const { return mDialogueSpeakerImage.Get(); }
    ui2d::FUIButton* DialogueDoneButton() const { return mDialogueDoneButton.Get(); }
    FHealthBar* BossHealthBar() const { return mBossHealthBar.Get(); }
    text::FLabelDropshadow* BossName() const { return mBossName.Get(); }
    FProximityLightsNode* ProximityNode() const { return mProximityNode.Get(); }
    FLoopingSoundHelper& LoopingSounds() const { return *mLoopingSoundHelper; }
    text::FLabel* DebugGameSpeedLabel() const { return mDebugGameSpeedLabel.Get(); }

    void LayoutPage() override;
    bool HandleInput(float deltaTime) override;
    void HandleAddedToStage() override;
    void HandleRemovedFromStage() override;
    void HandleUpdate() override;

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit FPageMeridianWorld(std::string name);
    ~FPageMeridianWorld() override;
    void OnMade() override;

private:
    // Construction (FPageMeridianWorld.cpp).
    void MakeHUDWidgets();
    void MakeDialogueBox();
    void MakeOverlays();
    engine::Ref<ui2d::FUIButton> MakeButton(std::string_view suffix, std::string_view background);
    engine::Ref<ui2d::FSprite> MakeHUDSprite(std::string_view suffix, std::string_view element);
    engine::Ref<text::FLabelDropshadow> MakeShadowLabel(std::string_view suffix, float pointSize);

    // Layout.
    void LayoutWidescreen(engine::Vector2 screen);
    void LayoutNormal(engine::Vector2 screen);
    void DockDialogueBox();
    void LayoutDialogueBits();

    // Buttons and characters (FPageMeridianWorldPlayer.cpp).
    void HandleMenuButton(ui2d::FUIButton* button, ui2d::FTouch touch);
    void HandleMapButton(ui2d::FUIButton* button, ui2d::FTouch touch);
    void HandleInventoryButton(ui2d::FUIButton* button, ui2d::FTouch touch);
    void HandleChangeCharacterButton(ui2d::FUIButton* button, ui2d::FTouch touch);
    void HandleCycleCharacterButton(ui2d::FUIButton* button, ui2d::FTouch touch);
    void HandleSpecialWeaponButton(ui2d::FUIButton* button, ui2d::FTouch touch);
    void SyncHearts(const FPlayerState& stats);
    void SyncProximityLights(const FPlayerState& stats);
    void SyncAmmunition(const std::string& character);

    // Touches on the world (FPageMeridianWorldInput.cpp).
    void HandleWorldPress(ui2d::FUICollider* collider, ui2d::FTouch touch);
    void HandleWorldMove(ui2d::FUICollider* collider, ui2d::FTouch touch);
    void HandleWorldRelease(ui2d::FUICollider* collider, ui2d::FTouch touch);
    void HandleWorldCancel(ui2d::FUICollider* collider, ui2d::FTouch touch);
    void HandleWorldAdditionalTouch(ui2d::FUICollider* collider, ui2d::FTouch touch);
    void SendWorldTap(engine::Vector2 position, bool force) const;

    // Dialogue (FPageMeridianWorldDialogue.cpp).
    void StartDialogueLine();
    void FinalizeDialogue();
    void HandleDialogueDone(ui2d::FUIButton* button, ui2d::FTouch touch);
    void NextDialogueLine();
    void HideDialogue();
    void StopTyping();
    /// Drops a dialogue that is still shown when the page leaves, with its box and typing, firing nothing.
    void DropDialogue();
    const FDialogueLine* CurrentLine() const;
    static engine::Task TypeDialogue(engine::Weak<FPageMeridianWorld> page);

    engine::Ref<ui2d::FNode> mUIContainer;
    engine::Vector2 mWorldSize{0.0f, 0.0f};
    engine::Ref<ui2d::FUICollider> mWorldCollider;
    engine::Vector2 mHUDSize{0.0f, 0.0f};
    engine::Ref<ui2d::FNode> mHUDContainer;
    engine::Ref<ui2d::FSprite> mHUDBackground;
    engine::Ref<ui2d::FUIButton> mMenuButton;
    engine::Ref<ui2d::FSprite> mHealthSprite;
    engine::Ref<text::FLabelDropshadow> mHealthLabel;
    engine::Ref<ui2d::FSprite> mCurrencySprite;
    engine::Ref<FUIPinballText> mCurrencyLabel;
    engine::Ref<ui2d::FSprite> mKeyCardSprite;
    engine::Ref<text::FLabelDropshadow> mKeyCardLabel;
    bool mDialogueOnLeft = true;
    engine::Ref<ui2d::FSlicedSprite> mDialogueBG;
    engine::Ref<text::FLabel> mDialogueLabel;
    engine::Ref<text::FLabel> mDialogueSpeakerLabel;
    engine::Ref<ui2d::FSprite> mDialogueSpeakerImage;
    engine::Ref<ui2d::FUIButton> mDialogueDoneButton;
    engine::TaskHandle mDialogueTypeRoutine;
    bool mDialogueOnScreen = false;
    std::vector<const FDialogueLine*> mDialogueLines;
    int mDialogueIndex = 0;
    engine::Weak<FUnit> mDialogueTarget;
    engine::Vector2 mDialogueBGSize{0.0f, 0.0f};
    /// Where the shown dialogue's box stands; the top while none is shown.
    DialoguePlacement mDialoguePlacement = DialoguePlacement::TOP;
    /// The line whose portrait side has been chosen, so that laying the page out again does not flip it back.
    int mDialogueSideChosenFor = -1;
    engine::Ref<ui2d::FUIButton> mChangeCharacterButton;
    engine::Ref<ui2d::FUIButton> mCharacterWeapon;
    engine::Ref<text::FLabelDropshadow> mCharacterAmmo;
    engine::Ref<ui2d::FUIButton> mCycleCharacterButton;
    engine::Ref<ui2d::FSprite> mCycleCharacterArrow;
    engine::Ref<text::FLabelDropshadow> mAreaNameLabel;
    engine::Ref<ui2d::FUIButton> mInventoryButton;
    engine::Ref<ui2d::FUIButton> mMapButton;
    engine::Ref<ui2d::FSprite> mWorldDimmer;
    std::map<int, ui2d::FTouch> mTouches;
    bool mPinchZoomMode = false;
    float mInitialPinchDist = 0.0f;
    float mCurrPinchDist = 0.0f;
    std::unique_ptr<FLoopingSoundHelper> mLoopingSoundHelper;
    bool mTouchDown = false;
    engine::Vector2 mLastTouchPos{0.0f, 0.0f};
    float mLastTouchUpdate = 0.0f;
    bool mIsHolding = false;
    bool mCharacterSwitchingEnabled = true;
    engine::Ref<FProximityLightsNode> mProximityNode;
    engine::Ref<text::FLabelDropshadow> mBossName;
    engine::Ref<FHealthBar> mBossHealthBar;
    std::vector<int> mRevealedQuestMarkers;
    bool mQuestMarkersSynced = false;
    engine::Signal<> mDialogueCompleteAction;
    engine::Ref<text::FLabel> mDebugGameSpeedLabel;
};

}  // namespace game
