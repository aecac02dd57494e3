#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Signal.h"
#include "ui2d/FScreen.h"
#include "ui2d/FTouchManager.h"
#include "ui2d/ITesseraPlatform.h"

namespace engine {
class Camera;
}

namespace ui2d {

class FNode;
class FStage;
class FUISepiaCameraHelper;

/// How the on-screen keyboard a text field opens should behave.
struct FKeyboardOptions {
    static constexpr int cDefaultLayout = 0;
    static constexpr int cEmailLayout = 7;

    int KeyboardType = cDefaultLayout;
    bool Secure = false;
    bool Multiline = false;
    bool Autocorrect = true;

    static FKeyboardOptions Default;
    static FKeyboardOptions DefaultNoAutocorrect;
    static FKeyboardOptions DefaultEmail;
    static FKeyboardOptions DefaultPassword;
};

/// The driver of the interface: the component that keeps the stages in drawing order, runs the per-frame pass
/// (key input, screen changes, touches, update signals) and the render pass, and holds the keyboard-focus stack.
/// One lives on a persistent scene object for the whole run.
class Tessera final : public engine::Component {
public:
    using KeyboardFinished = std::function<void(bool didFinish, std::string text)>;
    using OpenKeyboardHook = std::function<void(KeyboardFinished onFinish, FKeyboardOptions options, std::string text,
                                                std::string placeholder)>;
    using FrameHook = std::function<void()>;

    static constexpr int cActiveCameraLayer = 30;
    static constexpr int cInactiveCameraLayer = 31;
    static constexpr float cCollectSpacingSeconds = 1.0f;
    static constexpr float cCollectAfterUnloadSeconds = 10.0f;
    static constexpr int cStageDepthSpan = 10000;
    static constexpr char16_t cFirstPrivateUse = u'\uE000';
    static constexpr char16_t cLastPrivateUse = u'\uF8FF';
    static constexpr char16_t cTabCharacter = u'\t';
    static constexpr char16_t cShiftTabCharacter = u'\v';
    static constexpr char16_t cEscapeCharacter = u'\x1B';

    static Tessera* Instance() { return sInstance.Get(); }
    /// Makes the driver on a new persistent scene object named "Tessera", fed by the platform.
    static Tessera* Create(std::unique_ptr<ITesseraPlatform> platform);
    /// The same, fed by the engine's own window and input.
    static Tessera* Create();
    static FScreen* Screen() { return sScreen.get(); }
    /// The dispatcher of touches, made with the screen model.
    static FTouchManager* TouchManager() { return sTouchManager.get(); }

    static inline float DisplayScale = 1.0f;
    static inline float DisplayScaleInverse = 1.0f;
    static inline float ResourceScale = 1.0f;
    static inline float ResourceScaleInverse = 1.0f;
    static inline std::string ResourceSuffix;
    static inline bool OnSmallScreen = false;
    static inline bool IsInAGame = false;

    /// Builds the screen model from the parameters; the driver does nothing per frame before this.
    void Init(const TesseraParams& params);
    bool Initialised() const { return sScreen != nullptr; }
    ITesseraPlatform& Platform() { return *mPlatform; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    /// The render pass, at most once per engine frame.
    void Render();

    // Signals. The update signals also call handlers added while they run; the key signal calls only those
    // present when it began, so that a Tab that moves focus is not delivered to the new holder as well.
    engine::Signal<>& SignalUpdate() { return mSignalUpdate; }
    engine::Signal<>& SignalLateUpdate() { return mSignalLateUpdate; }
    engine::Signal<std::u16string>& SignalKeyInput() { return mSignalKeyInput; }
    template <class T, class C>
    static void AddSignalUpdate(T* owner, void (C::*method)()) {
        if (auto* driver = Instance()) driver->mSignalUpdate.Add(owner, method);
    }
    template <class T, class C>
    static void RemoveSignalUpdate(T* owner, void (C::*method)()) {
        if (auto* driver = Instance()) driver->mSignalUpdate.Remove(owner, method);
    }
    template <class T, class C>
    static void AddSignalLateUpdate(T* owner, void (C::*method)()) {
        if (auto* driver = Instance()) driver->mSignalLateUpdate.Add(owner, method);
    }
    template <class T, class C>
    static void RemoveSignalLateUpdate(T* owner, void (C::*method)()) {
        if (auto* driver = Instance()) driver->mSignalLateUpdate.Remove(owner, method);
    }
    template <class T, class C>
    static void AddSignalKeyInput(T* owner, void (C::*method)(std::u16string)) {
        if (auto* driver = Instance()) driver->mSignalKeyInput.Add(owner, method);
    }
    template <class T, class C>
    static void RemoveSignalKeyInput(T* owner, void (C::*method)(std::u16string)) {
        if (auto* driver = Instance()) driver->mSignalKeyInput.Remove(owner, method);
    }

    // Stages, in drawing order: index 0 first.
    void AddStage(FStage* stage);
    void AddStageAtIndex(FStage* stage, int newIndex);
    void RemoveStage(FStage* stage);
    void UpdateStageIndices();
    FStage* GetStage(std::string_view name) const;
    FStage* GetStageAt(int index) const;
    int GetStageCount() const { return static_cast<int>(mStages.size()); }
    const std::vector<engine::Ref<FStage>>& Stages() const { return mStages; }
    void HandleUpdateTextures();
    /// Destroys the layers every stage keeps for reuse.
    void DestroyOldRenderLayers();
    bool DepthChangeNeeded() const { return mDepthChangeNeeded; }

    // Keyboard focus: the top of the stack has it.
    bool AddFocusNode(FNode* node);
    bool RemoveFocusNode(FNode* node);
    FNode* FocusedNode() const;
    int FocusStackSize() const { return static_cast<int>(mFocusStack.size()); }
    void DumpTesseraFocusStack() const;

    /// Memory is reclaimed at every frame's end, so a queued collection only paces the release of cached
    /// resources: it runs the collection hook when its time has come.
    void QueueGCCollect(bool doubleCollect, float delay);
    int QueuedCollections() const { return mCollectCount; }
    static inline FrameHook CollectGarbage;

    /// Renders the camera batch the stage redraws left pending; the render-layer code installs it.
    static inline FrameHook RenderPendingCamera;
    /// Font, layer and atlas upkeep after the late-update signal; the atlas and render-layer code install it.
    static inline FrameHook AfterStagesDrawn;
    /// A text field opens the application's keyboard through this; the keyboard page installs it.
    static inline OpenKeyboardHook OpenAppKeyboard;

    void AddSepiaCameraHelper(FUISepiaCameraHelper* helper);
    void RemoveSepiaCameraHelper(FUISepiaCameraHelper* helper);
    int SepiaCameraHelperCount() const { return static_cast<int>(mSepiaCameraHelpers.size()); }

    /// The main 2D camera, which renders only when the render pass asks it to, and the helper camera whose
    /// drawing after the world's camera starts that pass.
    engine::Camera* MainCamera() const;
    engine::Camera* HelperCamera() const;
    /// Places the main 2D camera so that one world unit is one point and the origin lies where the screen says.
    static void UpdateCameraPosition();
    /// The helper camera clears depth only, whatever is asked: the world's picture stays below the interface.
    void EnableCameraClearing(bool enable);

    // Conversions between points, pixels and the 2D origin.
    static engine::Vector2 GlobalPosToScreen(engine::Vector2 point);
    static engine::Vector2 GlobalTouchToScreen(const FTouch& touch) { return GlobalPosToScreen(touch.Position); }
    static engine::Vector2 GetMousePosition();
    /// This frame's turn of the mouse wheel (positive away from the user); 0 without a driver.
    static float MouseWheel();
    /// Pixels from the bottom left to points from the screen origin; unchanged before the screen exists.
    static engine::Vector2 PixelsToPoints(engine::Vector2 pixels);
    static engine::Vector3 UIPositionToScreen(engine::Vector3 position);
    static engine::Vector3 ScreenPositionToUI(engine::Vector3 position);
    /// A world point as points from the screen centre, z the distance in points; zero without a camera.
    static engine::Vector3 WorldPositionToScreen(const engine::Camera* camera, engine::Vector3 position);
    /// The world point under a 2D global point, at a distance from the camera; zero without a camera.
    static engine::Vector3 ScreenToWorldPosition(const engine::Camera* camera, engine::Vector3 position,
                                                 float distance);
    static engine::Vector3 FNodePositionToWorldPosition(const engine::Camera* worldCamera, FNode& node,
                                                        engine::Vector2 nodeSpaceExtraOffset,
                                                        float worldCameraDistance);
    /// Logs the text form of each object registered for the per-frame update.
    void DumpTesseraUpdateDelegates() const;

private:
    friend class engine::GameObject;
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit Tessera(std::unique_ptr<ITesseraPlatform> platform);
    ~Tessera() override;

    void BuildCameraRig(const TesseraParams& params);
    void ReleasePlatformReaders();
    /// Layers out of use return to their stage's pool; atlases nothing drew lately let their textures go.
    void ReleaseUnusedLayersAndAtlases();
    void RunQueuedCollection();
    void DeliverKeyInput();
    /// The engine's mouse events of this frame go to the touch manager, then it dispatches the frame's touches.
    void DispatchTouches();
    std::u16string BuildKeyInput() const;
    /// A change of the dynamic fonts' shared counter since the last pass is answered by one more step of it.
    void FollowDynamicFontCounter();

    static inline engine::Weak<Tessera> sInstance;
    static inline std::unique_ptr<FScreen> sScreen;
    static inline std::unique_ptr<FTouchManager> sTouchManager;

    std::unique_ptr<ITesseraPlatform> mPlatform;
    std::vector<engine::Ref<FStage>> mStages;
    bool mDepthChangeNeeded = false;
    std::vector<engine::Weak<FNode>> mFocusStack;
    int mCollectCount = 0;
    double mNextCollectTime = 0.0;
    engine::Signal<> mSignalUpdate;
    engine::Signal<> mSignalLateUpdate;
    engine::Signal<std::u16string> mSignalKeyInput;
    std::int64_t mLastFrameUpdate = -1;
    int mLastDFGlobalCounter = 0;
    engine::Weak<engine::Camera> mMainCamera;
    engine::Weak<engine::Camera> mHelperCamera;
    std::vector<engine::Weak<FUISepiaCameraHelper>> mSepiaCameraHelpers;
};

}  // namespace ui2d
