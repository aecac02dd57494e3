// The driver's camera rig: the main 2D camera and the helper camera that starts the render pass.
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "ui2d/FNode.h"
#include "ui2d/FUISepiaCameraHelper.h"
#include "ui2d/Tessera.h"
#include "ui2d/TesseraRender.h"

namespace ui2d {

namespace {
// The near plane can lie behind the camera because MakeCamera makes the camera orthographic; from
// cCameraZ, things up to 150 units behind it are still inside the clip range.
constexpr float cNearPlane = -150.0f;
constexpr float cFarPlane = 5000.0f;
constexpr float cCameraDepth = 90.0f;
constexpr float cCameraZ = -10.0f;
/// The helper draws nothing; a sliver off the viewport's edge keeps it from being treated as full screen.
constexpr float cHelperViewportX = 0.0001f;

// Both cameras of the rig start from these same settings on the parent's layer, and BuildCameraRig
// then overrides what differs. The depth-only clear leaves the colours already drawn beneath the
// interface in place.
engine::Camera* MakeCamera(engine::GameObject& parent, std::string name, const TesseraParams& params) {
    auto object = engine::GameObject::Create(std::move(name), &parent);
    object->SetLayer(parent.Layer());
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetClearFlags(engine::CameraClear::Depth);
    camera->SetNearClip(cNearPlane);
    camera->SetFarClip(cFarPlane);
    camera->SetDepth(cCameraDepth);
    camera->SetViewportRect({0.0f, 0.0f, 1.0f, 1.0f});
    camera->SetBackgroundColor(params.BackgroundColor);
    camera->SetOrthographic(true);
    return camera;
}
}  // namespace

void TesseraRender::Awake() {
    // The subscription goes to the camera on this same object, so that component has to be there
    // before this one wakes. Without it the render pass is never started from here.
    if (auto* camera = Go().GetComponent<engine::Camera>())
        camera->PostRender().Add(this, &TesseraRender::OnCameraRendered);
}

void TesseraRender::OnCameraRendered(engine::Camera*) {
    if (Tessera* driver = Tessera::Instance()) driver->Render();
}

void Tessera::BuildCameraRig(const TesseraParams& params) {
    auto cameras = engine::GameObject::Create("zzzzCameras", &Go());
    engine::Camera* main = MakeCamera(*cameras, "Camera0", params);
    // The shift turns a layer number into a mask with that one bit set: layer 5, for instance,
    // would give 32.
    main->SetCullingMask(1u << cActiveCameraLayer);
    mMainCamera = main;

    engine::Camera* helper = MakeCamera(*cameras, "TesseraHelperCam", params);
    // An empty mask matches no layer. The camera is kept for its post-render event, which
    // TesseraRender listens to.
    helper->SetCullingMask(0u);
    helper->SetViewportRect({cHelperViewportX, 0.0f, 1.0f, 1.0f});
    helper->Go().AddComponent<TesseraRender>();
    mHelperCamera = helper;
    // Comes after mHelperCamera is assigned, because the call finds the camera through
    // HelperCamera() and does nothing without one.
    EnableCameraClearing(false);

    // The main camera renders only inside the render pass, between clips.
    main->Go().SetActive(false);
    engine::Shader::SetGlobalFloat("_SEPIA_GLOBAL", 0.0f);
}

void Tessera::AddSepiaCameraHelper(FUISepiaCameraHelper* helper) {
    if (!helper) return;
    // A helper added twice is kept once. The entries are weak, so the list does not keep a helper
    // alive.
    for (const auto& existing : mSepiaCameraHelpers)
        if (existing.Get() == helper) return;
    mSepiaCameraHelpers.emplace_back(helper);
}

void Tessera::RemoveSepiaCameraHelper(FUISepiaCameraHelper* helper) {
    // Entries whose helper has died are swept out along with the one asked for.
    std::erase_if(mSepiaCameraHelpers, [helper](const engine::Weak<FUISepiaCameraHelper>& entry) {
        return !entry || entry.Get() == helper;
    });
}

engine::Camera* Tessera::MainCamera() const {
    return mMainCamera.Get();
}
engine::Camera* Tessera::HelperCamera() const {
    return mHelperCamera.Get();
}

void Tessera::EnableCameraClearing(bool) {
    if (engine::Camera* helper = HelperCamera()) helper->SetClearFlags(engine::CameraClear::Depth);
}

void Tessera::UpdateCameraPosition() {
    Tessera* driver = Instance();
    const FScreen* screen = Screen();
    engine::Camera* camera = driver ? driver->MainCamera() : nullptr;
    if (!camera || !screen) return;
    // The orthographic size is half the visible height: 1080 pixels at an inverse scale of 0.5
    // give 270 units.
    camera->SetOrthographicSize(screen->PixelHeight * 0.5f * DisplayScaleInverse);
    // An origin of 0.5 leaves the camera centred on zero. With OriginX 0, a width of 1920 and an
    // inverse scale of 1, x becomes 960, which puts the scene's zero at the left edge.
    camera->Go().SetLocalPosition({-(screen->PixelWidth * (screen->OriginX() - 0.5f)) * DisplayScaleInverse,
                                   -(screen->PixelHeight * (screen->OriginY() - 0.5f)) * DisplayScaleInverse,
                                   cCameraZ});
}

engine::Vector3 Tessera::WorldPositionToScreen(const engine::Camera* camera, engine::Vector3 position) {
    const FScreen* screen = Screen();
    if (!camera || !screen) return engine::Vector3(0.0f);
    const engine::Vector3 p = camera->WorldToScreenPoint(position);
    // Moves the zero point from the screen's corner to its centre, then scales to interface units:
    // pixel 1440 of 1920 at an inverse scale of 0.5 becomes 240. A missing camera or screen gives
    // the zero vector, which looks the same as a point at the centre.
    return {(p.x - screen->PixelWidth / 2) * DisplayScaleInverse, (p.y - screen->PixelHeight / 2) * DisplayScaleInverse,
            p.z * DisplayScaleInverse};
}

engine::Vector3 Tessera::ScreenToWorldPosition(const engine::Camera* camera, engine::Vector3 position, float distance) {
    const FScreen* screen = Screen();
    if (!camera || !screen) return engine::Vector3(0.0f);
    // Undoes the centring above: 240 at a scale of 2 on a 1920-pixel width is pixel 1440 again.
    // The depth is the distance argument, unscaled; position.z is not read.
    return camera->ScreenToWorldPoint({position.x * DisplayScale + screen->PixelWidth / 2,
                                       position.y * DisplayScale + screen->PixelHeight / 2, distance});
}

engine::Vector3 Tessera::FNodePositionToWorldPosition(const engine::Camera* worldCamera, FNode& node,
                                                      engine::Vector2 nodeSpaceExtraOffset, float worldCameraDistance) {
    const engine::Vector2 global = node.LocalToGlobal(nodeSpaceExtraOffset);
    return ScreenToWorldPosition(worldCamera, {global.x, global.y, 0.0f}, worldCameraDistance);
}

}  // namespace ui2d
