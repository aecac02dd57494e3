/*
 * Drives the interface's frame. Update hands keys, screen changes and touches on before raising
 * the update signal; Render then redraws the stages in list order, raises the late signal and does
 * the upkeep of layers and atlases. The screen model and touch manager are shared statics that
 * Init builds on this driver's platform, so they must be released before that platform goes.
 * Stages are held by counted references, while focus entries are weak and may outlive their nodes.
 */
#include "ui2d/Tessera.h"

#include <typeinfo>

#include "core/FAssert.h"
#include "core/FConfigCore.h"
#include "core/FLog.h"
#include "engine/Time.h"
#include "engine/tween/TweenEngine.h"
#include "text/FFont.h"
#include "ui2d/FAtlasManager.h"
#include "ui2d/FCameraBatch.h"
#include "ui2d/FNode.h"
#include "ui2d/FRenderer.h"
#include "ui2d/FStage.h"
#include "ui2d/FTouchManager.h"
#include "ui2d/TesseraEnginePlatform.h"

namespace ui2d {

FKeyboardOptions FKeyboardOptions::Default{FKeyboardOptions::cDefaultLayout, false, false, true};
FKeyboardOptions FKeyboardOptions::DefaultNoAutocorrect{FKeyboardOptions::cDefaultLayout, false, false, true};
FKeyboardOptions FKeyboardOptions::DefaultEmail{FKeyboardOptions::cEmailLayout, false, false, false};
// The values are layout, secure, multiline and autocorrect, so the password form is secure and
// uncorrected.
FKeyboardOptions FKeyboardOptions::DefaultPassword{FKeyboardOptions::cDefaultLayout, true, false, false};

namespace {
/// A copy runs, since a hook may replace itself.
void RunHook(const Tessera::FrameHook& hook) {
    // Calling an empty std::function would throw, so a hook that is not installed is skipped.
    if (!hook) return;
    auto copy = hook;
    copy();
}
}  // namespace

Tessera::Tessera(std::unique_ptr<ITesseraPlatform> platform) : mPlatform(std::move(platform)) {}

Tessera::~Tessera() {
    ReleasePlatformReaders();
}

// Runs from both OnDestroy and the destructor; a repeat finds nothing to release. The ReadsFrom
// test spares the models of a newer driver that has already replaced this one's.
void Tessera::ReleasePlatformReaders() {
    // The screen model and the touch manager read this driver's platform: they go with it.
    if (sScreen && sScreen->ReadsFrom(mPlatform.get())) {
        sScreen.reset();
        sTouchManager.reset();
    }
}

Tessera* Tessera::Create(std::unique_ptr<ITesseraPlatform> platform) {
    auto object = engine::GameObject::Create("Tessera");
    object->DontDestroyOnLoad();
    return object->AddComponent<Tessera>(std::move(platform));
}

Tessera* Tessera::Create() {
    return Create(std::make_unique<TesseraEnginePlatform>());
}

void Tessera::Awake() {
    // The driver that wakes last becomes the one Instance returns.
    sInstance = this;
    engine::TweenEngine::SetDefaultEase(engine::Ease::Linear);
}

void Tessera::Init(const TesseraParams& params) {
    // Once this is set, Initialised is true and Update begins to do its work.
    sScreen = std::make_unique<FScreen>(params, *mPlatform);
    sTouchManager = std::make_unique<FTouchManager>(*mPlatform);
    BuildCameraRig(params);
    UpdateCameraPosition();
}

void Tessera::OnDestroy() {
    // A newer driver may have taken the instance over; then it stays in place.
    if (!sInstance || sInstance.Get() == this) sInstance = nullptr;
    ReleasePlatformReaders();
    for (const auto& stage : mStages) stage->Renderer().Clear();
    mStages.clear();
    mFocusStack.clear();
    FCameraBatch::Shutdown();
}

// Renderers are told which atlases were unloaded before any collection runs, so that they can drop
// their links to them. When no atlas was unloaded, no collection is asked for.
void Tessera::ReleaseUnusedLayersAndAtlases() {
    for (const auto& stage : mStages) stage->Renderer().CleanUnRenderedLayers();
    const std::vector<FAtlas*> unloaded = FAtlasManager::Shared().UnloadUnusedAtlases(
        static_cast<int>(engine::Time::FrameCount()), static_cast<float>(engine::Time::Seconds()));
    if (unloaded.empty()) return;
    for (const auto& stage : mStages) stage->Renderer().UnlinkAtlases(unloaded);
    if (core::FConfigCore::GCFix1)
        QueueGCCollect(false, cCollectAfterUnloadSeconds);
    else
        RunHook(CollectGarbage);
}

void Tessera::FollowDynamicFontCounter() {
    if (mLastDFGlobalCounter == text::FFont::DF_GlobalCounter) return;
    // Steps the shared counter and remembers the stepped value, so the next pass does not answer
    // its own step: last 3 and counter 4 leave both at 5.
    mLastDFGlobalCounter = ++text::FFont::DF_GlobalCounter;
}

void Tessera::Update() {
    if (!Initialised()) return;
    RunQueuedCollection();
    DeliverKeyInput();
    // The screen model is refreshed before touches are dispatched, so pixel conversions made by
    // their receivers work from the refreshed model.
    sScreen->Update();
    DispatchTouches();
    mSignalUpdate.RaiseIncludingAdded();
}

void Tessera::DispatchTouches() {
    for (const engine::PointerEvent& event : mPlatform->PointerEvents()) sTouchManager->ProcessEvent(event);
    sTouchManager->Update();
}

void Tessera::Render() {
    const std::int64_t frame = engine::Time::FrameCount();
    // A repeated call in the same frame does nothing; the stored frame starts at -1, so frame 0 is
    // still drawn.
    if (frame == mLastFrameUpdate) return;
    mLastFrameUpdate = frame;
    // The copy keeps the loops valid and the stages alive if a redraw or late update adds or
    // removes one.
    const auto stages = mStages;
    FCameraBatch::BeginDraw();
    for (const auto& stage : stages) stage->Redraw(false, mDepthChangeNeeded);
    FCameraBatch::EndDraw();
    RunHook(RenderPendingCamera);
    // Cleared before the late updates, so a reordering of stages they cause stays marked for the
    // next frame's redraw.
    mDepthChangeNeeded = false;
    for (const auto& stage : stages) stage->LateUpdate();
    mSignalLateUpdate.RaiseIncludingAdded();
    FollowDynamicFontCounter();
    ReleaseUnusedLayersAndAtlases();
    RunHook(AfterStagesDrawn);
}

// A single request never lowers a pending double one. The time is overwritten, though: a 10 second
// delay asked for at second 40 and again at 45 makes the collection due at 55.
void Tessera::QueueGCCollect(bool doubleCollect, float delay) {
    mCollectCount = doubleCollect ? 2 : std::max(mCollectCount, 1);
    mNextCollectTime = engine::Time::Seconds() + delay;
}

// Runs at most one collection per call; the second of a double request waits at least
// cCollectSpacingSeconds more.
void Tessera::RunQueuedCollection() {
    if (mCollectCount <= 0 || engine::Time::Seconds() < mNextCollectTime) return;
    --mCollectCount;
    mNextCollectTime = engine::Time::Seconds() + cCollectSpacingSeconds;
    RunHook(CollectGarbage);
}

// Drops typed characters in the private-use range, both ends included, then appends Tab and
// Escape. Shift+Tab has a character of its own, so handlers need no modifier state: "ab" with
// Shift+Tab gives "ab\v".
std::u16string Tessera::BuildKeyInput() const {
    std::u16string input;
    for (char16_t c : mPlatform->TypedText())
        if (c < cFirstPrivateUse || c > cLastPrivateUse) input.push_back(c);
    if (mPlatform->TabWentDown()) input.push_back(mPlatform->ShiftHeldWithTab() ? cShiftTabCharacter : cTabCharacter);
    if (mPlatform->EscapeWentDown()) input.push_back(cEscapeCharacter);
    return input;
}

void Tessera::DeliverKeyInput() {
    // Without handlers the platform's typed text is not even read.
    if (mSignalKeyInput.Empty()) return;
    const std::u16string input = BuildKeyInput();
    if (!input.empty()) mSignalKeyInput.Raise(input);
}

// ---- Stages ----

void Tessera::AddStage(FStage* stage) {
    if (!stage) return;
    auto it = std::find(mStages.begin(), mStages.end(), engine::Ref<FStage>(stage));
    if (it == mStages.end()) {
        mStages.emplace_back(stage);
        stage->HandleAddedToTessera();
    } else if (it + 1 == mStages.end()) {
        // Already last, so the order holds and no depth change is marked.
        return;
    } else {
        // Holds the stage while the list briefly has no reference to it; otherwise the erase could
        // destroy it.
        engine::Ref<FStage> keep(stage);
        mStages.erase(it);
        mStages.push_back(keep);
    }
    UpdateStageIndices();
}

void Tessera::AddStageAtIndex(FStage* stage, int newIndex) {
    if (!stage) return;
    // An index equal to the count is allowed and means the end of the list.
    newIndex = std::clamp(newIndex, 0, GetStageCount());
    auto it = std::find(mStages.begin(), mStages.end(), engine::Ref<FStage>(stage));
    if (it == mStages.end()) {
        mStages.insert(mStages.begin() + newIndex, engine::Ref<FStage>(stage));
        stage->HandleAddedToTessera();
    } else {
        const int oldIndex = static_cast<int>(it - mStages.begin());
        if (oldIndex == newIndex) return;
        engine::Ref<FStage> keep(stage);
        mStages.erase(it);
        // newIndex counts positions before the removal, so a move towards the end shifts down by
        // one: in [A, B, C], moving A to 2 gives [B, A, C], and to 3 gives [B, C, A].
        mStages.insert(mStages.begin() + (oldIndex < newIndex ? newIndex - 1 : newIndex), keep);
    }
    UpdateStageIndices();
}

void Tessera::RemoveStage(FStage* stage) {
    if (!stage) return;
    auto it = std::find(mStages.begin(), mStages.end(), engine::Ref<FStage>(stage));
    if (it == mStages.end()) return;
    engine::Ref<FStage> keep(stage);
    stage->HandleRemovedFromTessera();
    stage->Index = -1;
    // Searched for again because HandleRemovedFromTessera may have changed the list, which would
    // make the earlier iterator stale.
    mStages.erase(std::find(mStages.begin(), mStages.end(), keep));
    UpdateStageIndices();
}

void Tessera::UpdateStageIndices() {
    for (std::size_t i = 0; i < mStages.size(); ++i) mStages[i]->Index = static_cast<int>(i);
    // The next Render passes this flag to each stage's Redraw.
    mDepthChangeNeeded = true;
}

// When names repeat, the stage drawn first wins; an unknown name gives null.
FStage* Tessera::GetStage(std::string_view name) const {
    for (const auto& stage : mStages)
        if (stage->Name == name) return stage.Get();
    return nullptr;
}

FStage* Tessera::GetStageAt(int index) const {
    // An index out of range throws std::out_of_range, a negative one included, since the cast
    // makes it huge.
    return mStages.at(static_cast<std::size_t>(index)).Get();
}

void Tessera::HandleUpdateTextures() {
    for (const auto& stage : mStages) stage->HandleUpdateTextures();
}

void Tessera::DestroyOldRenderLayers() {
    for (const auto& stage : mStages) stage->Renderer().DestroyOldLayers();
}

// ---- Focus ----

FNode* Tessera::FocusedNode() const {
    return mFocusStack.empty() ? nullptr : mFocusStack.back().Get();
}

// Moves the node to the top, keeping it in the stack once. With [A, B], adding A makes B lose
// focus, leaves [B, A] and gives A the focus; removing A later hands it back to B.
bool Tessera::AddFocusNode(FNode* node) {
    if (!node) return false;
    // Entries of vanished nodes go first, so that the top is a live node when it is compared and
    // told of its loss.
    std::erase_if(mFocusStack, [](const engine::Weak<FNode>& entry) { return !entry; });
    if (FocusedNode() == node) return true;
    std::erase_if(mFocusStack, [node](const engine::Weak<FNode>& entry) { return entry.Get() == node; });
    if (FNode* top = FocusedNode()) top->HandleLoseFocus();
    mFocusStack.emplace_back(node);
    node->HandleGainFocus();
    return true;
}

bool Tessera::RemoveFocusNode(FNode* node) {
    if (!node) return false;
    auto it = std::find_if(mFocusStack.begin(), mFocusStack.end(),
                           [node](const engine::Weak<FNode>& entry) { return entry.Get() == node; });
    if (it == mFocusStack.end()) return false;
    // A node below the top leaves without callbacks, since it did not have the focus.
    const bool wasTop = it + 1 == mFocusStack.end();
    if (wasTop) node->HandleLoseFocus();
    mFocusStack.erase(it);
    if (wasTop)
        if (FNode* top = FocusedNode()) top->HandleGainFocus();
    return true;
}

void Tessera::DumpTesseraFocusStack() const {
    // The count includes entries whose node has gone, though these get no line below.
    core::FLog::Log("Tessera Focus Stack: " + std::to_string(mFocusStack.size()) + " entries:");
    for (const auto& entry : mFocusStack)
        if (FNode* node = entry.Get()) core::FLog::Log("  " + node->ToString());
}

void Tessera::DumpTesseraUpdateDelegates() const {
    for (engine::Object* owner : mSignalUpdate.OwnerObjects()) {
        const auto* node = dynamic_cast<const FNode*>(owner);
        core::FLog::Log(node ? node->ToString() : std::string(typeid(*owner).name()));
    }
}

// ---- Conversions ----

engine::Vector2 Tessera::GlobalPosToScreen(engine::Vector2 point) {
    const FScreen* screen = Screen();
    if (!screen) return point;
    // The origin is a fraction of the screen size: at scale 2, origin 0.5 and width 800, x = 10
    // gives 10 * 2 + 400 = 420. PixelsToPoints undoes this.
    return point * DisplayScale +
           engine::Vector2(screen->OriginX() * screen->PixelWidth, screen->OriginY() * screen->PixelHeight);
}

engine::Vector2 Tessera::GetMousePosition() {
    Tessera* driver = Instance();
    if (!driver || !Screen()) return {};
    return PixelsToPoints(driver->Platform().MousePosition());
}

float Tessera::MouseWheel() {
    Tessera* driver = Instance();
    return driver ? driver->Platform().MouseWheel() : 0.0f;
}

engine::Vector2 Tessera::PixelsToPoints(engine::Vector2 pixels) {
    const FScreen* screen = Screen();
    if (!screen) return pixels;
    const engine::Vector2 origin(screen->OriginX() * screen->PixelWidth, screen->OriginY() * screen->PixelHeight);
    return (pixels - origin) / DisplayScale;
}

engine::Vector3 Tessera::UIPositionToScreen(engine::Vector3 p) {
    const FScreen* screen = Screen();
    if (!screen) return p;
    // Measured from the screen centre whatever the configured origin is; z is dropped.
    return {p.x * DisplayScale + screen->PixelWidth / 2, p.y * DisplayScale + screen->PixelHeight / 2, 0.0f};
}

// Undoes UIPositionToScreen for x and y, provided DisplayScaleInverse is kept at 1 / DisplayScale.
engine::Vector3 Tessera::ScreenPositionToUI(engine::Vector3 p) {
    const FScreen* screen = Screen();
    if (!screen) return p;
    return {(p.x - screen->PixelWidth / 2) * DisplayScaleInverse, (p.y - screen->PixelHeight / 2) * DisplayScaleInverse,
            p.z * DisplayScaleInverse};
}

}  // namespace ui2d
