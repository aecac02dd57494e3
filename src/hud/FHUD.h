#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "debug/pages/FPageDebug.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Signal.h"
#include "engine/Task.h"
#include "hud/FPageBlackScreen.h"
#include "hud/FPageLoad.h"
#include "hud/FPageLoadingScreen.h"
#include "hud/FUIPage.h"
#include "hud/pages/FPageCharacterPicker.h"
#include "hud/pages/FPageDungeonComplete.h"
#include "hud/pages/FPageInventory.h"
#include "hud/pages/FPageTheaterWorld.h"
#include "hud/pages/FPageWorldMap.h"
#include "menus/pages/FPageGameModeChoice.h"
#include "menus/pages/FPageOkDialog.h"
#include "menus/pages/FPagePregameOptions.h"
#include "menus/pages/FPageSaveRecovery.h"
#include "menus/pages/FPageSaveSlots.h"

#include "menus/dialogs/FPageKeyboard.h"
#include "services/reports/FPageBugReport.h"
#include "ui2d/FTouchManager.h"

namespace ui2d {
class FInputHandlerInterface;
class FStage;
class ITouchReceiver;
}  // namespace ui2d

namespace anim {
class FEntityAction;
}

namespace game {

class FGameStartData;
class FPageStringPicker;
class FLazyPrefabPool;
class FVisualDefinition;

/// The one owner of the interface's "UI" stage and of the page stack through which every screen is shown: menus,
/// the play HUD, dialogs, the map. It decides each frame which page hears the keys and in which order touches are
/// offered, keeps covered pages greyed and the world dimmed in step with the stack, passes the back key to the top
/// page and runs level loads one at a time. It lives on the persistent engine object "HUD", reached as `FApp::HUD`.
class FHUD final : public engine::Component {
public:
    using Action = std::function<void()>;
    using InputAction = std::function<void(float deltaTime)>;
    /// Makes the world of a map; the load has failed when no world exists once it ends.
    using WorldCreator = std::function<engine::Task(std::string mapName)>;

    static constexpr std::string_view cComponentName = "FHUD";
    static constexpr std::string_view cObjectName = "HUD";
    static constexpr std::size_t cScratchListCapacity = 64;
    static constexpr std::size_t cScratchStackCapacity = 32;

    /// The world creation that level loads run while no world exists; the application installs it.
    static inline WorldCreator CreateWorld;

    /// Lets object templates name the HUD component "FHUD".
    static void RegisterFactory();

    // A change of profile rebuilds the HUD.
    /// Empties the current HUD's stack at once and destroys its object (`FApp::HUD`'s, else the scene object
    /// "HUD"); true when that HUD had built its pages, so that the new one should show the main menu.
    static bool DestroyForProfileChange();
    /// Makes the HUD from the object template "HUD" of the pool, kept across scene loads, as `FApp::HUD`; without
    /// the template there is no HUD.
    static FHUD* MakeFromTemplate(FLazyPrefabPool* pool);
    /// Without a profile: the main menu, when shown, gives way to the black page.
    static void ShowBlackScreenForMissingProfile();

    // Stack queries.
    FUIPage* TopPage() const;
    ui2d::FNode* GetTopPageAsNode() const { return TopPage(); }
    bool PageOpen(const FUIPage* page) const;
    const std::vector<engine::Ref<FUIPage>>& PageStack() const { return mPageStack; }
    ui2d::FStage* UIStage() const { return mUIStage.Get(); }
    bool Initialized() const { return mInitialized; }
    bool IsLoading() const { return mIsLoading; }
    static bool Landscape();
    static bool Portrait();

    // Stack changes; misuse answers false.
    bool PushPage(FUIPage* page, bool doTransition, bool alreadyInStackOk);
    bool PushPageUnder(FUIPage* page, FUIPage* oldPage, bool doTransition);
    bool PopPage(FUIPage* page, bool popDown);
    bool RemovePage(FUIPage* page);
    bool RemovePagesOver(FUIPage* page, bool playTransition);
    bool RemovePagesUnder(FUIPage* page, FUIPage* ignorePage);
    void RemoveAllUIPages();
    void SyncDarken();
    /// Whether the last SyncDarken dimmed the world.
    bool WorldDimmed() const { return mWorldDimmed; }
    void RelayoutStackedPages();
    void RefreshPages();

    // Input.
    void HandleInput(float deltaTime);
    void HandleBackKey();
    /// An extra handler run after the page walk each frame, held once: adding it again under the same owner and
    /// key replaces it. It ends with its owner.
    template <class T>
    void AddHandleInputEvent(T* owner, std::string_view key, InputAction action) {
        mHandleInputAction.Remove(owner, key);
        mHandleInputAction.Add(owner, key, std::move(action));
    }
    void RemoveHandleInputEvent(const void* owner, std::string_view key) { mHandleInputAction.Remove(owner, key); }
    /// The receivers in offer order: top page first, within a page the last drawn first.
    void GetOrderedList(ui2d::FTouchManager::ReceiverList& orderedList);
    void GetPriorityOrderListForPage(FUIPage* page, std::vector<ui2d::FNode*>& stack,
                                     std::vector<ui2d::ITouchReceiver*>& list) const;
    /// The input handlers in the same order, ending with the first modal page.
    void GetOrderedList(std::vector<ui2d::FInputHandlerInterface*>& orderedList);
    void GetPriorityOrderListForPage(FUIPage* page, std::vector<ui2d::FNode*>& stack,
                                     std::vector<ui2d::FInputHandlerInterface*>& list) const;
    static void RecursiveNodeDepthList(ui2d::FNode* node, std::vector<ui2d::ITouchReceiver*>& list);
    static void RecursiveNodeDepthList(ui2d::FNode* node, std::vector<ui2d::FInputHandlerInterface*>& list);
    static bool IsShiftDown();
    static bool IsLeftShiftDown();
    static bool IsRightShiftDown();
    static bool IsControlDown();
    static bool IsLeftControlDown();
    static bool IsRightControlDown();
    static bool IsAltDown();
    static bool IsCommandDown();
    static bool IsMultiSelectModifierDown();
    /// While the bug-report page is on stage, keys belong to its fields and not to the game's shortcuts.
    bool IsTextEntryOn() const;

    // Level loading.
    /// One load at a time; `onFailure` runs, and the main menu comes back, when no world could be made.
    void LoadLevel(std::string mapName, Action onSuccess, Action onFailure, bool editorStart);
    /// The pages a started game would show over its first page; none so far.
    void PushPagesAfterLoad(const FGameStartData& /*startData*/, FUIPage* /*page*/) {}
    void ShowLoadScreen(const std::string& title, const std::string& body, Action onFullyVisible);
    void ShowLoadScreen(const std::string& title, const std::string& body, engine::Task coroutineToWaitFor);
    const std::vector<std::string>& ShownDialogs() const { return mShownDialogs; }
    const std::vector<std::string>& ClosedDialogs() const { return mClosedDialogs; }
    const std::vector<std::string>& CompletedCameraMoves() const { return mCompletedCameraMoves; }

    // Dialogs (FHUDDialogs.cpp): each builds a new dialog, pushes it with a transition and returns it. A press runs
    // its action, when given, and closes the dialog; Return and Escape do so only when their action is given.
    using DialogAction = FPageOkDialog::Action;
    using BackButton = FPageOkDialog::AndroidBackButtonType;
    static constexpr float cDialogButtonWidth = 192.0f;
    static constexpr float cDialogBodyPointSize = 24.0f;
    FPageOkDialog* OpenOkDialog(const std::string& titleText, const std::string& bodyText, DialogAction okPress,
                                DialogAction returnPress, DialogAction escapePress,
                                FUIPage::TransitionStyles transition, BackButton androidBackButton);
    FPageOkDialog* OpenOkDialogNoMarkup(const std::string& titleText, const std::string& bodyText, DialogAction okPress,
                                        DialogAction returnPress, DialogAction escapePress,
                                        FUIPage::TransitionStyles transition, BackButton androidBackButton);
    FPageOkDialog* OpenYesNoDialog(const std::string& titleText, const std::string& bodyText,
                                   const std::string& buttonText0, DialogAction press0, const std::string& buttonText1,
                                   DialogAction press1, DialogAction returnPress, DialogAction escapePress,
                                   FUIPage::TransitionStyles transition, BackButton androidBackButton);
    /// Without a cancel button the dialog shows none and only waits until it is closed.
    FPageOkDialog* OpenWaitDialog(const std::string& titleText, const std::string& bodyText, DialogAction cancelPress,
                                  DialogAction returnPress, DialogAction escapePress,
                                  FUIPage::TransitionStyles transition, bool cancelButton);
    FPageOkDialog* OpenVisualOkDialog(const FVisualDefinition* visualDefinition, const std::string& animName,
                                      const std::string& titleText, const std::string& bodyText,
                                      const std::string& buttonText, int buttonWidth, DialogAction okPress,
                                      DialogAction returnPress, DialogAction escapePress,
                                      FUIPage::TransitionStyles transition, BackButton androidBackButton);
    FPageOkDialog* OpenSpriteOkDialog(const std::string& sprite, const std::string& backSprite,
                                      const std::string& foreSprite, engine::Vector2 spriteSize,
                                      const std::string& titleText, const std::string& bodyText,
                                      const std::string& buttonText, int buttonWidth, DialogAction okPress,
                                      DialogAction returnPress, DialogAction escapePress,
                                      FUIPage::TransitionStyles transition, BackButton androidBackButton);
    /// Pops the dialogs on top of the stack at once, without their actions, down to the first other page.
    void CloseOkDialogs();
    /// The same for the conversation panels and speech bubbles on top.
    void CloseBubbles();
    /// A new picker, not yet shown, for the caller to fill; FinishStringPicker lays it out and pushes it.
    static engine::Ref<FPageStringPicker> StartStringPicker();
    void FinishStringPicker(FPageStringPicker& picker);

    // Effects (FHUDEffects.cpp).
    static anim::FEntityAction* CreateAndAddPunchScaleAction(ui2d::FNode* node, float amount, float duration,
                                                             int numberPunches);
    static anim::FEntityAction* CreateAndAddPunchPositionAction(ui2d::FNode* node, float amount, float duration,
                                                                int numberPunches);
    void CreateFirework(engine::Vector2 position, std::string_view templateName);
    ui2d::FNode* MakeItRain(float duration, bool addToUIStage);
    void StopRain();
    static engine::Color GetRankMedalColor(int rank);
    static std::string GetRankMedalIcon(int rank);
    static engine::Color GetRarityColor(int value);
    static bool IsOnScreen(engine::Vector2 point);
    ui2d::FNode* GetNodeByName(std::string_view /*name*/) const { return nullptr; }
    void UpdateUnitUINodes() {}
    static void TestYes(int number);
    static void TestNo(int number);
    void TestFoo(int number) const;
    static void TestACharacterDialogAction(float flt, const std::string& str);

    // The standing pages.
    /// The title page (an `FPageMeridianMainMenu`), or whatever page a test puts in its place.
    engine::Ref<FUIPage> PageMeridianMainMenu;
    /// The play page over the world (an `FPageMeridianWorld`).
    engine::Ref<FUIPage> PageMeridianWorld;
    /// The pages that the play page's buttons open.
    engine::Ref<FPageCharacterPicker> PageCharacterPicker;
    engine::Ref<FPageInventory> PageInventory;
    engine::Ref<FPageWorldMap> PageWorldMap;
    engine::Ref<FPageSaveSlots> PageSaveSlots;
    engine::Ref<FPageDungeonComplete> PageDungeonComplete;
    engine::Ref<FPageGameModeChoice> PageGameModeChoice;
    /// The page over the theater's film (and the cinematic's scene).
    engine::Ref<FPageTheaterWorld> PageTheaterWorld;
    engine::Ref<FPagePregameOptions> PagePregameOptions;
    engine::Ref<FPageSaveRecovery> PageSaveRecovery;
    engine::Ref<FPageLoadingScreen> PageLoadingScreen;
    engine::Ref<FPageBlackScreen> PageBlackScreen;
    /// The pause menu over the world ("Pause") and the about page of the options ("PageAbout").
    engine::Ref<FUIPage> PagePause;
    engine::Ref<FUIPage> PageAbout;

    engine::Ref<FPageBugReport> PageBugReport;
    /// The page through which text fields are edited; the framework's keyboard hook opens it.
    engine::Ref<FPageKeyboard> PageKeyboard;
    /// No standing page: set by whoever makes a load page.
    engine::Ref<FPageLoad> PageLoad;

    // The debug tools (FHUDDebug.cpp). Only with the debug tools on is there a debug stage and so a debug page;
    // without one each of these does nothing.
    engine::Ref<FPageDebug> PageDebug;
    ui2d::FStage* DebugStage() const { return mDebugStage.Get(); }
    /// Makes the debug page on the debug stage once and lays it out.
    void CreateDebugPages();
    void ShowFPS(bool show);
    void ToggleConsole();
    void SetConsoleAlpha(float alpha);
    void SetConsoleHeight(float height);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CreateUIPages();
    FPageOkDialog* OpenPlainOkDialog(const std::string& titleText, const std::string& bodyText, bool useMarkup,
                                     DialogAction okPress, DialogAction returnPress, DialogAction escapePress,
                                     FUIPage::TransitionStyles transition, BackButton androidBackButton);
    FPageOkDialog* PushDialog(FPageOkDialog& dialog, FUIPage::TransitionStyles transition,
                              BackButton androidBackButton);

    void DetachPage(FUIPage& page);
    void EraseFromStack(const FUIPage* page);
    int IndexOf(const FUIPage* page) const;
    engine::Task LoadLevelTask(std::string mapName, Action onSuccess, Action onFailure);
    void RecoverFromFailedLoad(const Action& onFailure);
    void RunInputHandlers(float deltaTime);
    void HandleDeveloperKeys();
    /// The names of what the player has not looked at yet, for the developer.
    void LogNewThings();

    engine::Weak<ui2d::FStage> mUIStage;
    engine::Weak<ui2d::FStage> mDebugStage;
    std::vector<engine::Ref<FUIPage>> mPageStack;
    bool mInitialized = false;
    engine::Ref<ui2d::FNode> mRainFX;
    engine::Signal<float> mHandleInputAction;
    bool mIsLoading = false;
    bool mWorldDimmed = false;
    std::vector<std::string> mShownDialogs;
    std::vector<std::string> mClosedDialogs;
    std::vector<std::string> mCompletedCameraMoves;
    std::vector<ui2d::ITouchReceiver*> mScratchpadListTouchableInterface;
    std::vector<ui2d::FInputHandlerInterface*> mScratchpadListInputHandler;
    std::vector<ui2d::FNode*> mScratchpadStack;
};

}  // namespace game
