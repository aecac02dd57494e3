// The world camera: its set-up, its bounds in the current room, its glides and zooms, tint and cover.

#include <algorithm>

#include "anim/fx/FRefractHelper.h"
#include "anim/fx/Pixelate.h"
#include "app/FApp.h"
#include "data/FProtoRoom.h"
#include "data/FProtoWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/tween/TweenEngine.h"
#include "ui2d/FNode.h"
#include "ui2d/FScreen.h"
#include "ui2d/FStage.h"
#include "ui2d/FUtil.h"
#include "ui2d/Tessera.h"
#include "units/FUnit.h"
#include "world/FChapterTitleCamera.h"
#include "world/FWorld.h"
#include "world/FWorldShaders.h"
#include "world/FWorldTweens.h"
#include "world/IWorldPage.h"

namespace game {

namespace {

constexpr float cCameraDepth = 50.0f;
/// The camera looks along +z from behind the world's plane (z 0), beyond its near clip; the cover and the map
/// overlay sit between the two.
constexpr float cCameraDistance = -10.0f;
/// Layers 30 and 31 (the interface's), the chapter title's texts and refracting objects, which their own pass
/// draws, are never drawn by the world camera.
constexpr std::uint32_t cWorldCullingMask =
    0x3FFFFFFFu & ~(1u << FChapterTitleCamera::cLayer) & ~(1u << FRefractHelper::cRefractLayer);
/// Tile centres lie on whole coordinates, so a room's edge is half a tile out.
constexpr float cHalfTile = 0.5f;
/// The right limit of a map without rooms lies further out than the others.
constexpr float cRoomlessRightSlack = 2.0f;
// Used for the right limit in place of cHalfTile, so the camera stops a quarter of a unit sooner
// on that side.
constexpr float cRoomRightInset = 0.75f;
constexpr float cCameraBehindPlayer = 2.0f;
// DimWorld passes this to SetCoverAlpha, which fades the interface stage by the same share: cover
// 0.5 leaves the stage at 0.5.
constexpr float cDimmedCover = 0.5f;
constexpr float cUnitColorSeconds = 0.2f;
/// The cover sits in front of the camera, big enough to hide the whole view.
constexpr engine::Vector3 cCoverPosition{0.0f, 0.0f, 7.0f};
constexpr engine::Vector3 cCoverScale{20.0f, 20.0f, 1.0f};
/// The "Foreground" sorting layer, above the world's sprites.
constexpr int cCoverSortingLayer = 1;
constexpr int cCoverSortingOrder = 500;

engine::Vector4 ToVector(engine::Color color) {
    return {color.r, color.g, color.b, color.a};
}

// Width over height. Without a screen, or with a height of zero, it answers 1, so the division
// can't fail and the view counts as square.
float ScreenAspect() {
    const ui2d::FScreen* screen = ui2d::Tessera::Screen();
    if (!screen || screen->Height <= 0.0f) return 1.0f;
    return screen->Width / screen->Height;
}

}  // namespace

// Without a camera the default size stands in, so the extents and the scale can still be worked
// out.
float FWorld::CameraOrthographicSize() const {
    const engine::Camera* camera = mCamera.Get();
    return camera ? camera->OrthographicSize() : cDefaultCameraOrthographicSize;
}

void FWorld::SetCameraOrthographicSize(float size) {
    if (engine::Camera* camera = mCamera.Get()) camera->SetOrthographicSize(size);
}

// Shrinks interface nodes as the view widens: at twice the default size the result is 0.5. Without
// a render stage there is nothing to match, so it stays 1.
float FWorld::OrthographicBasedFNodeScale() const {
    return mRenderStage ? cDefaultCameraOrthographicSize / CameraOrthographicSize() : 1.0f;
}

// Takes over a camera that an earlier world left under the same global name, or makes one. Clear
// mode, depth, viewport and rotation are set on a new camera only; tweens, size, culling mask and
// pixelation are brought in line for both.
void FWorld::InitCamera() {
    const ui2d::FScreen* screen = ui2d::Tessera::Screen();
    mCameraFactor = {1.0f, 1.0f};
    // No screen counts as narrow. The factor gives a new camera its viewport, and
    // SyncCameraExtents falls back on its x while there is no camera.
    mCameraFactor = screen && screen->IsWidescreen() ? cWidescreenCameraFactor : cNarrowCameraFactor;
    engine::GameObject* go = engine::GameObject::FindGlobal(cCameraObjectName);
    engine::Camera* camera = go ? go->GetComponent<engine::Camera>() : nullptr;
    if (camera) {
        // MakeCover hangs the cover under the camera, so a camera taken over may already carry
        // one; MakeCover then leaves it alone.
        if (engine::GameObject* cover = go->Find(cCoverName)) mCover = cover->GetComponent<engine::SpriteRenderer>();
    } else {
        engine::Ref<engine::GameObject> made;
        if (engine::ObjectTemplate* prefab = ui2d::FUtil::LoadPrefab(cCameraTemplate)) made = prefab->Instantiate();
        // If no template can be loaded, a bare object takes its place and needs its distance from
        // the world's plane set here.
        if (!made) {
            made = engine::GameObject::Create();
            made->SetPosition({0.0f, 0.0f, cCameraDistance});
        }
        made->SetName(std::string(cCameraObjectName));
        // Keeps the object through scene loads, so that the FindGlobal above can find it for a
        // later world.
        made->DontDestroyOnLoad();
        camera = made->GetComponent<engine::Camera>();
        if (!camera) camera = made->AddComponent<engine::Camera>();
        camera->SetClearFlags(engine::CameraClear::SolidColor);
        camera->SetBackgroundColor(engine::Color::Black());
        camera->SetDepth(cCameraDepth);
        camera->SetViewportRect({0.0f, 0.0f, mCameraFactor.x, mCameraFactor.y});
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(cDefaultCameraOrthographicSize);
        made->SetLocalRotation({1.0f, 0.0f, 0.0f, 0.0f});
    }
    mCamera = camera;
    // A camera taken over may still be gliding for the previous world, which would drag it away
    // from this one's position.
    engine::TweenEngine::KillTweensOf(&camera->Go());
    ResetCameraSize();
    // Combining with the present mask can only take layers away; a layer the camera already leaves
    // out stays out.
    camera->SetCullingMask(camera->CullingMask() & cWorldCullingMask);
    // Called for its side effect: it makes sure that the component and its shader are in place
    // before the first PixelateCamera.
    CameraPixelate();
}

// Adds the component on first use and fills in the shader only if none is set, so repeated calls
// return the same component. It is const because the camera's object changes, not the world.
Pixelate* FWorld::CameraPixelate() const {
    engine::Camera* camera = mCamera.Get();
    if (!camera) return nullptr;
    auto* pixelate = camera->Go().GetComponent<Pixelate>();
    if (!pixelate) pixelate = camera->Go().AddComponent<Pixelate>();
    if (!pixelate->Shader) pixelate->Shader = FWorldShaders::Find(FWorldShaders::cPixelate);
    return pixelate;
}

void FWorld::PixelateCamera(int size) const {
    if (Pixelate* pixelate = CameraPixelate()) pixelate->TweenToBlockSize(size);
}

// The size has to come first: the extents, the input flag and the page's layout follow from it.
// The -1 tells SyncCameraExtents to use the camera's current size.
void FWorld::ResetCameraSize() {
    SetCameraOrthographicSize(cDefaultCameraOrthographicSize);
    SyncCameraExtents(-1.0f);
    SetInputFromOrthographicSize();
    if (IWorldPage* page = WorldPage()) page->LayoutPage();
}

// Input is on only at the default zoom. The exact comparison relies on the size having been set
// from that very constant, as ResetCameraSize does just before.
void FWorld::SetInputFromOrthographicSize() {
    mInputEnabled = CameraOrthographicSize() == cDefaultCameraOrthographicSize;
}

// Works out the size of the view and the limits for the camera's centre in the current room. A
// positive override gives the limits for a zoom that is still to be reached; any other value means
// the current size. Without a room the old limits stay.
void FWorld::SyncCameraExtents(float overrideOrthoSize) {
    FRoom* room = CurrentRoom();
    if (!room) return;
    const float s = overrideOrthoSize > 0.0f ? overrideOrthoSize : CameraOrthographicSize();
    const engine::Camera* camera = mCamera.Get();
    const float viewportShare = camera ? camera->ViewportRect().width : mCameraFactor.x;
    // The orthographic size is half the view's height. With size 5, aspect 1.6 and a full-width
    // viewport, hw is 8 and the view measures 16 by 10.
    const float hw = s * ScreenAspect() * viewportShare;
    mCameraRect = {0.0f, 0.0f, 2.0f * hw, 2.0f * s};
    const engine::Rect& r = room->ProtoRoom().Bounds();
    // Bounds of all zeros mean that the room sets none, and the whole map's width and height limit
    // the camera instead.
    const bool noBounds = r.x == 0.0f && r.y == 0.0f && r.width == 0.0f && r.height == 0.0f;
    if (noBounds) {
        mCameraMinX = hw - cHalfTile;
        mCameraMaxX = static_cast<float>(mProtoWorld->Width()) - hw + cRoomlessRightSlack;
        mCameraMinY = s - cHalfTile;
        mCameraMaxY = static_cast<float>(mProtoWorld->Height()) - s - cHalfTile;
        return;
    }
    // With the centre here, the view's left edge falls at r.x - 0.5, the outer edge of the room's
    // first column.
    mCameraMinX = r.x + hw - cHalfTile;
    // In a room narrower than the view the right limit would fall left of the left one; the max
    // folds both into one point, which the next step centres.
    mCameraMaxX = std::max(mCameraMinX, r.x + r.width - hw - cRoomRightInset);
    // Centres a room that is too narrow. With r.x 0, width 10 and hw 8, both limits start at 7.5;
    // centre is 3, which leaves both at 4.5, the middle of columns 0 to 9.
    if (2.0f * hw > r.width) {
        const float centre = (2.0f * hw - r.width) / 2.0f;
        mCameraMinX -= centre;
        mCameraMaxX -= centre;
    }
    mCameraMinY = r.y + s - cHalfTile;
    mCameraMaxY = std::max(mCameraMinY, r.y + r.height - s - cHalfTile);
    // The same for height: with r.y 0, height 8 and s 5, both limits move from 4.5 down to 3.5,
    // the middle of rows 0 to 7.
    if (2.0f * s > r.height) {
        const float centre = (2.0f * s - r.height) / 2.0f;
        mCameraMinY -= centre;
        mCameraMaxY -= centre;
    }
}

// Keeps a wanted centre within the limits from the last SyncCameraExtents, so that must have run
// for the right room and zoom. The camera's own z is added, so a start at z 0 ends at the camera's
// present depth.
engine::Vector3 FWorld::GetClampedCameraPos(engine::Vector3 startPos) const {
    const engine::Camera* camera = mCamera.Get();
    const float z = camera ? camera->Go().Position().z : 0.0f;
    const engine::Vector3 q = startPos + engine::Vector3(0.0f, 0.0f, z);
    // std::clamp needs its low bound at or below its high one. On a map without room bounds that
    // is smaller than the view the limits can cross, and the inner max then pins the camera to the
    // lower one.
    const engine::Vector3 c{std::clamp(q.x, mCameraMinX, std::max(mCameraMinX, mCameraMaxX)),
                            std::clamp(q.y, mCameraMinY, std::max(mCameraMinY, mCameraMaxY)), q.z};
    // Zooming out loosens the limits: t is 0 at the default size or closer and 1 at the largest.
    // Halfway, a wanted x of 12 that was clamped to 10 becomes 11. The camera's current size
    // counts here, not the size a glide is heading for.
    const float t = std::clamp((CameraOrthographicSize() - cDefaultCameraOrthographicSize) /
                                   (cMaxCameraOrthographicSize - cDefaultCameraOrthographicSize),
                               0.0f, 1.0f);
    return c + (q - c) * t;
}

// Aims at the player, or at the origin without one. With animate the camera glides there; without
// it only mCurrentCenterPoint changes, and the caller moves the camera, as PlaceCameraBehindPlayer
// does. Either way the interface nodes are then brought up to date.
void FWorld::SetCameraPosition(bool animate, TweenCallback onComplete) {
    engine::Camera* camera = mCamera.Get();
    if (!camera) return;
    const engine::Vector3 playerPos = Player ? Player->Position() : engine::Vector3(0.0f);
    const engine::Vector3 target = GetClampedCameraPos({playerPos.x, playerPos.y, 0.0f});
    if (animate) {
        mCameraTweening = true;
        engine::Weak<FWorld> self(this);
        // A caller's own callback replaces this one, so it has to clear mCameraTweening itself;
        // until then TrySetCameraSizeDelta refuses to zoom.
        if (!onComplete)
            onComplete = [self](engine::TweenBase* tween) {
                if (self) self->CameraMoveComplete(tween);
            };
        // Two glides would fight over the same Position, so the running one ends first.
        engine::TweenEngine::KillTweensOf(&camera->Go());
        engine::TweenEngine::To(&camera->Go(), "Position", target, cRoomTransitionTime)
            ->SetEase(engine::Ease::QuadInOut)
            ->OnComplete([onComplete](engine::TweenBase& tween) { onComplete(&tween); });
    } else {
        mCurrentCenterPoint = target;
    }
    if (FRoom* room = CurrentRoom()) room->SyncUnitUINodes();
    const engine::Vector3 position = camera->Go().Position();
    // The stored position moves on only when the texts do, so steps below the tolerance add up
    // until they count, instead of being lost.
    if (position != mLastFlyoffPosition && !ui2d::FUtil::EpsilonEqual(position, mLastFlyoffPosition)) {
        for (const auto& node : mFlyoffTexts)
            if (node) UpdateUINodePosition(*node, mLastFlyoffPosition, position);
        mLastFlyoffPosition = position;
    }
}

// Zero until a drawn position has been recorded, so callers need no check of their own.
engine::Vector3 FWorld::CameraMovedSinceDrawn() const {
    const engine::Camera* camera = mCamera.Get();
    if (!camera || !mDrawnCameraPosition) return engine::Vector3(0.0f);
    return camera->Go().Position() - *mDrawnCameraPosition;
}

// Ends a glide. Input comes back only if a glide was flagged, which is why the flag is tested
// before it is cleared, and a boss room keeps its input as it is. The extents are then taken from
// the size the camera really has.
void FWorld::CameraMoveComplete(engine::TweenBase* /*tween*/) {
    FRoom* room = CurrentRoom();
    if (!mInputEnabled && mCameraTweening && !(room && room->IsBossRoom())) mInputEnabled = true;
    if (engine::Camera* camera = mCamera.Get()) mCurrentCenterPoint = camera->Go().Position();
    mCameraTweening = false;
    SyncCameraExtents(-1.0f);
}

// Glides and zooms together, over the same time. mCameraTweening is left to the caller. Without a
// camera it stops after storing the centre, so onComplete isn't called.
void FWorld::MoveCameraToPosition(engine::Vector3 pos, float orthoSize, TweenCallback onComplete) {
    engine::Camera* camera = mCamera.Get();
    // Has to come before the clamp, so that the target fits the view at the zoom the glide ends
    // on.
    SyncCameraExtents(orthoSize);
    const engine::Vector3 target = GetClampedCameraPos(pos);
    mCurrentCenterPoint = target;
    if (!camera) return;
    FWorldTweens::Register();
    engine::TweenEngine::KillTweensOf(&camera->Go());
    engine::TweenEngine::To(&camera->Go(), "Position", target, cRoomTransitionTime)->SetEase(engine::Ease::QuadInOut);
    // This ends every tween on the world object, not just an earlier zoom.
    engine::TweenEngine::KillTweensOf(this);
    auto* zoom = engine::TweenEngine::To(this, FWorldTweens::cCameraOrthographicSize, orthoSize, cRoomTransitionTime)
                     ->SetEase(engine::Ease::QuadInOut);
    // The callback hangs on the zoom, not on the glide; both were given the same duration.
    if (onComplete) zoom->OnComplete([onComplete](engine::TweenBase& tween) { onComplete(&tween); });
}

// The flag stays set after the zoom has arrived, which blocks manual zooming until ZoomOut or
// CameraMoveComplete clears it.
void FWorld::ZoomInToPosition(engine::Vector3 pos, TweenCallback onComplete) {
    mCameraTweening = true;
    MoveCameraToPosition(pos, cZoomedInOrthographicSize, std::move(onComplete));
}

// Clears the tweening flag at the end of the glide but, unlike CameraMoveComplete, leaves the
// input flag to the caller.
void FWorld::ZoomOut() {
    const engine::Vector3 playerPos = Player ? Player->Position() : engine::Vector3(0.0f);
    engine::Weak<FWorld> self(this);
    MoveCameraToPosition(playerPos, cDefaultCameraOrthographicSize, [self](engine::TweenBase*) {
        if (self) self->mCameraTweening = false;
    });
}

// Manual zoom runs from the default size outwards; the closer zoom is reached through
// ZoomInToPosition. It is ignored during a flagged glide, whose own zoom tween would overwrite it.
void FWorld::TrySetCameraSizeDelta(float delta) {
    if (mCameraTweening) return;
    SetCameraOrthographicSize(
        std::clamp(CameraOrthographicSize() + delta, cDefaultCameraOrthographicSize, cMaxCameraOrthographicSize));
    SyncCameraExtents(-1.0f);
}

// The tile highlight and the player are tinted even without a room. The force flag reaches only
// the room's units.
void FWorld::TintWorld(engine::Color color, bool force) {
    const engine::Vector4 tint = ToVector(color);
    if (FUnit* indicator = mTileHighlight.Get()) indicator->SetColor(tint, false, false, cUnitColorSeconds);
    if (FUnit* player = Player.Get()) player->SetColor(tint, false, false, cUnitColorSeconds);
    FRoom* room = CurrentRoom();
    if (!room) return;
    room->SetAllTileColor(color);
    // A copy of the list, holding references, so the loop stays valid even if a colour change
    // alters the room's own list.
    const std::vector<engine::Ref<FUnit>> units = room->Units();
    for (const auto& unit : units) unit->SetColor(tint, false, force, cUnitColorSeconds);
}

void FWorld::DimWorld(bool dim) {
    if (!CurrentRoom()) return;
    SetCoverAlpha(dim ? cDimmedCover : 0.0f);
}

// Cover and interface stage work against each other: alpha 1 blacks out the world and makes the
// stage fully transparent. At 0 the cover is switched off rather than drawn invisibly. Without a
// cover the stage is left as it is.
void FWorld::SetCoverAlpha(float alpha) {
    engine::SpriteRenderer* cover = mCover.Get();
    if (!cover) return;
    cover->SetColor({0.0f, 0.0f, 0.0f, alpha});
    cover->Go().SetActive(alpha > 0.0f);
    if (ui2d::FStage* stage = mRenderStage.Get()) stage->SetAlpha(1.0f - alpha);
}

engine::GameObject* FWorld::CoverObject() const {
    engine::SpriteRenderer* cover = mCover.Get();
    return cover ? &cover->Go() : nullptr;
}

// Does nothing if a cover exists. As the camera's child it follows each glide, and InitCamera can
// find it by name later.
void FWorld::MakeCover() {
    engine::Camera* camera = mCamera.Get();
    if (mCover || !camera) return;
    auto go = engine::GameObject::Create(std::string(cCoverName), &camera->Go());
    go->SetLocalPosition(cCoverPosition);
    go->SetLocalScale(cCoverScale);
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    engine::Ref<engine::Texture> black = engine::Texture::Create(1, 1);
    // The pixel is white so that the sprite's colour decides what is seen; SetCoverAlpha supplies
    // the black.
    black->SetPixel(0, 0, engine::Color32{255, 255, 255, 255});
    black->Apply();
    sprite->SetSprite(engine::Sprite::Create(black.Get(), {0.0f, 0.0f, 1.0f, 1.0f}, {0.5f, 0.5f}, 1.0f).Get());
    sprite->SetSortingLayer(cCoverSortingLayer);
    sprite->SetSortingOrder(cCoverSortingOrder);
    mCover = sprite;
}

// SetCameraPosition comes first because it sets mCurrentCenterPoint, from which the camera is then
// moved back. With Back() at (0, -1) it starts two units below that point, which itself stays
// where it was.
void FWorld::PlaceCameraBehindPlayer() {
    SetCameraPosition(false, nullptr);
    engine::Camera* camera = mCamera.Get();
    if (!camera) return;
    const engine::Vector2 back = Player ? Player->Back() : engine::Vector2(0.0f);
    camera->Go().SetPosition(mCurrentCenterPoint + engine::Vector3(back.x, back.y, 0.0f) * cCameraBehindPlayer);
    if (engine::GameObject* particles = camera->Go().Find(cHollowmereParticlesName))
        particles->SetActive(mProtoWorld && mProtoWorld->Hollowmere());
}

engine::Vector3 FWorld::GetScreenPosition(engine::Vector3 position) const {
    return ui2d::Tessera::WorldPositionToScreen(mCamera.Get(), position);
}

// Moves the node against the camera so that it seems fixed in the world: if the camera's step
// measures 30 to the right on screen, the node goes 30 to the left. Both points go through the
// same projection, so only their difference counts.
void FWorld::UpdateUINodePosition(ui2d::FNode& node, engine::Vector3 startPos, engine::Vector3 currPos) const {
    const engine::Vector3 s0 = GetScreenPosition(startPos);
    const engine::Vector3 s1 = GetScreenPosition(currPos);
    node.SetPosition({node.x() + (s0.x - s1.x), node.y() + (s0.y - s1.y)});
}

// Not const, since it centres mCameraRect on the camera; the width and height date from the last
// SyncCameraExtents. The unit's position alone is tested, not its size, and the borders count as
// inside.
bool FWorld::IsUnitOnScreen(const FUnit& unit) {
    const engine::Camera* camera = mCamera.Get();
    if (!camera) return false;
    const engine::Vector3 centre = camera->Go().Position();
    mCameraRect.x = centre.x - mCameraRect.width / 2.0f;
    mCameraRect.y = centre.y - mCameraRect.height / 2.0f;
    const engine::Vector3 p = unit.Position();
    return p.x >= mCameraRect.x && p.x <= mCameraRect.x + mCameraRect.width && p.y >= mCameraRect.y &&
           p.y <= mCameraRect.y + mCameraRect.height;
}

}  // namespace game
