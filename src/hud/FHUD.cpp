/*
 * Keeps the interface's pages in a stack, bottom page first, and carries each change of it over to
 * the stage, the pages' images and the dimming of what lies below. MakeFromTemplate takes the HUD
 * object from a pool; Awake then installs the button hook, and Start finds the stages, builds the
 * standing pages and connects to the screen's resize signal and the touch manager. Pages are built
 * once and held by the HUD's members, so leaving the stack does not destroy them. The framework
 * hooks hold the HUD or its pages weakly, because they can outlive both. OnDestroy takes back the
 * keyboard hook and the resize signal.
 */
#include "hud/FHUD.h"

#include "menus/pages/FPageMeridianMainMenu.h"

#include <algorithm>

#include "app/FApp.h"
#include "app/FAppWorld.h"
#include "core/FLog.h"
#include "debug/console/FConsoleCommands.h"
#include "debug/pages/FPageDebug.h"
#include "engine/platform/Options.h"
#include "engine/scene/ComponentFactories.h"
#include "hud/FPageBlackScreen.h"
#include "hud/FPageLoadingScreen.h"
#include "hud/IPausableWorld.h"
#include "hud/pages/FOverWorldPages.h"
#include "hud/world/FPageMeridianWorld.h"
#include "menus/pages/FPageAbout.h"
#include "menus/pages/FPagePause.h"

#include "menus/pages/FPageMeridianMainMenu.h"
#include "ui2d/FScreen.h"
#include "ui2d/FStage.h"
#include "ui2d/FUIButton.h"
#include "ui2d/Tessera.h"
#include "world/FLazyPrefabPool.h"

namespace game {

engine::Weak<FHUD> FApp::HUD;

namespace {
/// Which keyboard page the framework's keyboard hook opens; only compared, never followed.
const FPageKeyboard* sBoundKeyboard = nullptr;
}  // namespace

// Null both when there is no world and when the world cannot be paused, so callers need just one
// check.
IPausableWorld* CurrentPausableWorld() {
    return dynamic_cast<IPausableWorld*>(FApp::World.Get());
}

void FHUD::RegisterFactory() {
    engine::ComponentFactories::Add(std::string(cComponentName), [](const engine::ComponentFields&) {
        return engine::Ref<engine::Component>(engine::Make<FHUD>());
    });
}

// Returns false when no HUD object exists, or when it was destroyed before its Start had built the
// pages.
bool FHUD::DestroyForProfileChange() {
    // The lookup by name also finds a HUD object that FApp::HUD does not point to, such as one
    // whose template carried no FHUD component.
    engine::GameObject* object = FApp::HUD ? FApp::HUD->Owner() : engine::GameObject::FindGlobal(cObjectName);
    if (!object) return false;
    bool wasInitialized = false;
    if (FHUD* old = object->GetComponent<FHUD>()) {
        wasInitialized = old->Initialized();
        // The stack is emptied while the HUD is still whole, so its pages leave the stage before
        // the object goes.
        old->RemoveAllUIPages();
    }
    object->Destroy();
    FApp::HUD = nullptr;
    return wasInitialized;
}

FHUD* FHUD::MakeFromTemplate(FLazyPrefabPool* pool) {
    // The factory must be known before the pool makes the object, since the template names its
    // component by the registered string.
    RegisterFactory();
    engine::Ref<engine::GameObject> object = pool ? pool->GetObject(cObjectName) : nullptr;
    FHUD* hud = object ? object->GetComponent<FHUD>() : nullptr;
    if (object) {
        // The fixed name is what DestroyForProfileChange searches for when FApp::HUD is empty.
        object->SetName(std::string(cObjectName));
        object->DontDestroyOnLoad();
        if (!hud) core::FLog::KilnError("The object template \"HUD\" carries no FHUD component");
    }
    // Set on failure too: without a pool, a template or the component, FApp::HUD becomes null and
    // does not keep an earlier HUD.
    FApp::HUD = hud;
    return hud;
}

void FHUD::ShowBlackScreenForMissingProfile() {
    FHUD* hud = FApp::HUD.Get();
    if (!hud || !hud->PageMeridianMainMenu || !hud->PageMeridianMainMenu->On) return;
    hud->RemovePage(hud->PageMeridianMainMenu.Get());
    // The menu is removed first, so the black page does not cover a menu that is still in the
    // stack. A black page already in the stack makes this push log an error and change nothing.
    hud->PushPage(hud->PageBlackScreen.Get(), true, false);
}

// The lists get their room up front so that filling them again and again need not allocate until
// they outgrow it.
void FHUD::Awake() {
    mScratchpadListTouchableInterface.reserve(cScratchListCapacity);
    mScratchpadListInputHandler.reserve(cScratchListCapacity);
    mScratchpadStack.reserve(cScratchStackCapacity);
    // The hook is static and shared by the buttons, so it holds the HUD weakly and answers null
    // once that HUD is gone. The next HUD's Awake replaces it.
    ui2d::FUIButton::TopHudPage = [hud = engine::Weak<FHUD>(this)]() -> ui2d::FNode* {
        const FHUD* self = hud.Get();
        return self ? self->GetTopPageAsNode() : nullptr;
    };
}

void FHUD::Start() {
    core::FLog::KilnLog("FHUD.Start");
    if (ui2d::Tessera* driver = ui2d::Tessera::Instance()) {
        mUIStage = driver->GetStage("UI");
        // With the debug tools off, mDebugStage stays null, and the end of Start then makes no
        // debug page.
        if (engine::Options::Current().debugTools) mDebugStage = driver->GetStage("Debug");
    }
    CreateUIPages();
    if (ui2d::FScreen* screen = ui2d::Tessera::Screen()) screen->AddSignalResize(this, &FHUD::RelayoutStackedPages);
    // Set only after the pages exist: DestroyForProfileChange reports this flag, and its caller
    // takes it to mean that there was a built interface to replace.
    mInitialized = true;
    if (ui2d::FTouchManager* touches = ui2d::Tessera::TouchManager()) {
        // The touch manager asks for the receivers through this hook. When the HUD is gone the
        // list is emptied, so no receivers from an earlier call remain in it.
        touches->OnGetPriorityList = [hud = engine::Weak<FHUD>(this)](ui2d::FTouchManager::ReceiverList& list) {
            if (FHUD* self = hud.Get())
                self->GetOrderedList(list);
            else
                list.clear();
        };
    }
    if (mDebugStage) {
        CreateDebugPages();
        ShowFPS(true);
    }
}

void FHUD::OnDestroy() {
    // Only this HUD's binding: the next HUD may have bound its own page already.
    if (PageKeyboard && sBoundKeyboard == PageKeyboard.Get()) {
        ui2d::Tessera::OpenAppKeyboard = {};
        sBoundKeyboard = nullptr;
    }
    // The same object and method as in Start, so that a later resize does not call into a
    // destroyed HUD.
    if (ui2d::FScreen* screen = ui2d::Tessera::Screen()) screen->RemoveSignalResize(this, &FHUD::RelayoutStackedPages);
    if (PageDebug) {
        PageDebug->Cleanup();
        PageDebug = nullptr;
    }
}

void FHUD::CreateUIPages() {
    // Pages enter the stack only through the push methods, so a freshly built HUD shows nothing
    // until someone pushes a page.
    mPageStack.clear();
    // In the order of the game's page table, each laid out once; none is pushed.
    PageMeridianMainMenu = engine::Make<FPageMeridianMainMenu>("PageMainMenu").Get();
    // These members are held as the general page type, hence the Get(). The temporary reference
    // lives to the end of the statement, so the page is kept alive until the member holds it.
    PageMeridianMainMenu->LayoutPage();
    PageMeridianWorld = engine::Make<FPageMeridianWorld>("PageMeridianWorld").Get();
    PageMeridianWorld->LayoutPage();
    // The console's load command covers the world with this page's dimmer.
    FConsoleCommands::DimWorldPage = [page = engine::Weak<FUIPage>(PageMeridianWorld.Get())](float alpha,
                                                                                             float duration) {
        // The member may hold any FUIPage, so the page is asked whether it can dim the world; one
        // that cannot, or is gone, leaves the command without effect.
        if (auto* world = dynamic_cast<IWorldPage*>(page.Get())) world->DimWorld(alpha, duration);
    };
    PageCharacterPicker = engine::Make<FPageCharacterPicker>(std::string(FPageCharacterPicker::cPageName));
    PageCharacterPicker->LayoutPage();
    PageInventory = engine::Make<FPageInventory>(std::string(FPageInventory::cPageName));
    PageInventory->LayoutPage();
    // The pause page lays itself out as it is made.
    PagePause = engine::Ref<FUIPage>(engine::Make<FPagePause>("Pause").Get());
    PageBugReport = engine::Make<FPageBugReport>(std::string(FPageBugReport::cPageName));
    PageBugReport->LayoutPage();
    PageWorldMap = engine::Make<FPageWorldMap>(std::string(FPageWorldMap::cPageName));
    PageWorldMap->LayoutPage();
    PageSaveSlots = engine::Make<FPageSaveSlots>("PageSaveSlots");
    PageSaveSlots->LayoutPage();
    PageDungeonComplete = engine::Make<FPageDungeonComplete>(std::string(FPageDungeonComplete::cPageName));
    PageDungeonComplete->LayoutPage();
    FPageDungeonComplete::InstallWorldHook();
    // Laid out again at every arrival, when its entries are made.
    PageGameModeChoice = engine::Make<FPageGameModeChoice>("PageGameModeChoice");
    PageGameModeChoice->LayoutPage();
    PageTheaterWorld = engine::Make<FPageTheaterWorld>(std::string(FPageTheaterWorld::cPageName));
    PageTheaterWorld->LayoutPage();
    PagePregameOptions = engine::Make<FPagePregameOptions>("PagePregameOptions");
    PagePregameOptions->LayoutPage();
    PageAbout = engine::Ref<FUIPage>(engine::Make<FPageAbout>("PageAbout").Get());
    PageAbout->LayoutPage();
    PageLoadingScreen = engine::Make<FPageLoadingScreen>("PageLoadingScreen");
    PageLoadingScreen->LayoutPage();
    PageBlackScreen = engine::Make<FPageBlackScreen>("PageBlackScreen");
    PageBlackScreen->LayoutPage();
    PageSaveRecovery = engine::Make<FPageSaveRecovery>("PageSaveRecovery");
    PageSaveRecovery->LayoutPage();
    PageKeyboard = engine::Make<FPageKeyboard>(std::string(FPageKeyboard::cPageName));
    PageKeyboard->LayoutPage();

    // Remembers whose page the hook opens, so that OnDestroy can tell its own binding from that of
    // a newer HUD.
    sBoundKeyboard = PageKeyboard.Get();
    ui2d::Tessera::OpenAppKeyboard = [page = engine::Weak<FPageKeyboard>(PageKeyboard.Get())](
                                         ui2d::Tessera::KeyboardFinished onFinish, ui2d::FKeyboardOptions options,
                                         std::string text, std::string placeholder) {
        if (FPageKeyboard* keyboard = page.Get())
            keyboard->OpenKeyboard(std::move(onFinish), options, std::move(text), std::move(placeholder));
    };
}

// ---- Queries ----

FUIPage* FHUD::TopPage() const {
    return mPageStack.empty() ? nullptr : mPageStack.back().Get();
}

// Position counted from the bottom, 0 being the lowest page, or -1 when the page is not in the
// stack. The push methods refuse null pages, so null gives -1 as well.
int FHUD::IndexOf(const FUIPage* page) const {
    for (std::size_t i = 0; i < mPageStack.size(); ++i)
        if (mPageStack[i].Get() == page) return static_cast<int>(i);
    return -1;
}

bool FHUD::PageOpen(const FUIPage* page) const {
    return page && IndexOf(page) >= 0;
}

// Without a screen both this and Portrait answer false, so one must not be taken as the opposite
// of the other.
bool FHUD::Landscape() {
    const ui2d::FScreen* screen = ui2d::Tessera::Screen();
    return screen && screen->IsLandscape();
}

bool FHUD::Portrait() {
    const ui2d::FScreen* screen = ui2d::Tessera::Screen();
    return screen && screen->IsPortrait();
}

// ---- Changes ----

void FHUD::DetachPage(FUIPage& page) {
    // A page may sit on the stage, under another parent or nowhere, so only a direct child of the
    // UI stage is removed through the stage.
    if (ui2d::FStage* stage = mUIStage.Get(); stage && page.Parent() == stage)
        stage->RemoveChild(&page);
    else
        page.Unparent();
}

void FHUD::EraseFromStack(const FUIPage* page) {
    std::erase_if(mPageStack, [page](const engine::Ref<FUIPage>& entry) { return entry.Get() == page; });
}

// Puts the page on top. A page already in the stack keeps its place and is not raised: the call
// then fails with a log line, or succeeds when alreadyInStackOk is set.
bool FHUD::PushPage(FUIPage* page, bool doTransition, bool alreadyInStackOk) {
    if (!page) return false;
    if (PageOpen(page)) {
        if (!alreadyInStackOk) {
            core::FLog::KilnError("Trying to push page '" + page->Name + "', that is already in stack.");
            return false;
        }
        // The page is already in the stack, so a transition asked for now is not played again; one
        // still running is brought to its end.
        if (doTransition) page->ForceTransitionComplete();
        return true;
    }
    page->SetDoTransition(doTransition);
    page->PreloadImages();
    mPageStack.emplace_back(page);
    // Laid out at every push, because RelayoutStackedPages skips pages outside the stack and the
    // screen may have changed size since this one was last shown.
    page->LayoutPage();
    if (ui2d::FStage* stage = mUIStage.Get()) page->SetParent(stage);
    // A new page can darken those below it, so the tints are worked out again after each push.
    SyncDarken();
    return true;
}

bool FHUD::PushPageUnder(FUIPage* page, FUIPage* oldPage, bool doTransition) {
    if (!page || !oldPage) return false;
    if (PageOpen(page)) {
        core::FLog::KilnError("Trying to push page '" + page->Name + "', that is already in stack.");
        return false;
    }
    // The old page must be in the stack, as its index is the place where the new page goes in.
    const int oldIndex = IndexOf(oldPage);
    if (oldIndex < 0) {
        core::FLog::KilnError("Trying to push page '" + page->Name + "' under page '" + oldPage->Name +
                              "' that is NOT in stack.");
        return false;
    }
    page->SetDoTransition(doTransition);
    page->PreloadImages();
    // Inserting at the old page's index moves that page up by one: with A, B, C and C as the old
    // page, index 2 gives A, B, page, C.
    mPageStack.insert(mPageStack.begin() + oldIndex, engine::Ref<FUIPage>(page));
    page->LayoutPage();
    // The stage gets the same order as the stack, so the page is drawn beneath the old one.
    if (ui2d::FStage* stage = mUIStage.Get()) stage->AddChildBefore(page, oldPage);
    SyncDarken();
    return true;
}

// Takes the page off the top. With popDown, the pages above it go first, at once and without
// transitions; without it, a page that is not on top is refused and the stack stays as it was.
bool FHUD::PopPage(FUIPage* page, bool popDown) {
    if (!PageOpen(page)) return false;
    if (popDown) {
        // PageOpen has shown that the page is in the stack, so this loop stops before the stack is
        // empty.
        while (TopPage() != page) {
            // Holds the page until it is detached; the stack's entry may be the last reference to
            // it.
            engine::Ref<FUIPage> top = mPageStack.back();
            mPageStack.pop_back();
            DetachPage(*top);
        }
    } else if (TopPage() != page) {
        core::FLog::KilnError("Trying to pop page '" + page->Name + "', but not top page.");
        return false;
    }
    // RemovePage also brings the tints up to date, once for the whole pop.
    return RemovePage(page);
}

// Takes a page out from any depth; the pages above it stay.
bool FHUD::RemovePage(FUIPage* page) {
    if (!PageOpen(page)) return false;
    // The stack may hold the last reference, and the page is still used after its entry is erased.
    engine::Ref<FUIPage> keep(page);
    page->UnloadImages();
    EraseFromStack(page);
    DetachPage(*page);
    SyncDarken();
    return true;
}

// Closes what lies above the page, topmost first. With playTransition the pages only start to
// leave, so they may still be in the stack when this returns.
bool FHUD::RemovePagesOver(FUIPage* page, bool playTransition) {
    const int index = IndexOf(page);
    if (!page || index < 0) return false;
    // A copy: pages that close at once leave the stack while it is walked.
    const std::vector<engine::Ref<FUIPage>> above(mPageStack.begin() + index + 1, mPageStack.end());
    for (auto it = above.rbegin(); it != above.rend(); ++it) {
        FUIPage& over = **it;
        if (playTransition) {
            over.TransitionOut();
            continue;
        }
        DetachPage(over);
        over.UnloadImages();
        EraseFromStack(&over);
    }
    SyncDarken();
    return true;
}

// Removes what lies below the page, except ignorePage; with null for ignorePage everything below
// goes. With A, B, C, D, page D and B ignored, the stack ends as B, D.
bool FHUD::RemovePagesUnder(FUIPage* page, FUIPage* ignorePage) {
    const int index = IndexOf(page);
    if (!page || index < 0) return false;
    // The copy keeps both the walk and the pages valid while entries are erased from the real
    // stack.
    const std::vector<engine::Ref<FUIPage>> below(mPageStack.begin(), mPageStack.begin() + index);
    for (const auto& under : below) {
        if (under.Get() == ignorePage) continue;
        DetachPage(*under);
        under->UnloadImages();
        EraseFromStack(under.Get());
    }
    return true;
}

void FHUD::RemoveAllUIPages() {
    while (!mPageStack.empty()) {
        engine::Ref<FUIPage> top = mPageStack.back();
        // Transitions are stopped before the page is detached, so none is left running on a page
        // that has already gone.
        top->StopAllTransitions();
        DetachPage(*top);
        top->UnloadImages();
        // Erasing the top entry shortens the stack on each pass, which is what ends the loop.
        EraseFromStack(top.Get());
    }
}

// Walks from the top down, and once a page with DarkenLower is passed, everything beneath it is
// darkened, the world included. With a menu, a dialog that darkens and a hint on top, the hint and
// the dialog stay bright while the menu and the world go dark.
void FHUD::SyncDarken() {
    bool darken = false;
    // A copy: a page's tint hooks may change the stack.
    const std::vector<engine::Ref<FUIPage>> stack = mPageStack;
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        FUIPage& page = **it;
        if (darken)
            page.Darken();
        else
            page.UnDarken();
        // Tested after the page's own tint is set, so a page never darkens itself.
        if (page.DarkenLower) darken = true;
    }
    // After the walk the flag speaks for the world, which lies beneath the whole stack. An empty
    // stack leaves it false and so clears the dimming.
    mWorldDimmed = darken;
    if (IPausableWorld* world = CurrentPausableWorld()) world->DimWorld(darken);
}

void FHUD::RelayoutStackedPages() {
    // The copy lets a page change the stack from its own LayoutPage without upsetting the walk;
    // RefreshPages takes one for the same reason.
    const std::vector<engine::Ref<FUIPage>> stack = mPageStack;
    for (const auto& page : stack) page->LayoutPage();
}

void FHUD::RefreshPages() {
    const std::vector<engine::Ref<FUIPage>> stack = mPageStack;
    // Refreshed from the top down, so the page in front is brought up to date first.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) (*it)->Refresh();
}

}  // namespace game
