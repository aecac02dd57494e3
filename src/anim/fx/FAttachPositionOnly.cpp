/*
 * Moves an object along with a target in two stages. LateUpdate places it at the target plus its
 * offsets, or at the height of the ground found below; then, before a camera culls, one shared
 * pass pulls followers towards that camera and turns the billboards. The setters enter followers
 * in two static sets or take them out, and the shared pass walks those sets. While there is a
 * target, LateUpdate sets the position afresh, so the pull of one frame is not carried into the
 * next.
 */
#include "anim/fx/FAttachPositionOnly.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "anim/fx/FCameraPreCull.h"
#include "engine/curves/Motion.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"
#include "math/FMath.h"
#include "ui2d/FUtil.h"

namespace game {

namespace {

// The ground is looked for from this far above the follower, this far down.
constexpr float cGroundCastRise = 10.0f;
constexpr float cGroundCastLength = 30.0f;

// Weak links: a follower that is never attached, or freed without its destroy step, drops out by itself.
using InstanceSet = std::vector<engine::Weak<FAttachPositionOnly>>;

InstanceSet& CameraOffsetInstances() {
    static InstanceSet instances;
    return instances;
}

InstanceSet& CameraBillboardInstances() {
    static InstanceSet instances;
    return instances;
}

void Join(InstanceSet& set, FAttachPositionOnly* instance, bool member) {
    // Taking out its own entry before adding it keeps a follower in the set at most once, however
    // often a setter runs. Dead links are dropped on the way.
    std::erase_if(set, [instance](const auto& held) { return !held || held.Get() == instance; });
    if (member) set.emplace_back(instance);
}

/// The live members, copied: moving a follower may not change the sets, but a copy costs nothing to trust.
std::vector<FAttachPositionOnly*> Members(const InstanceSet& set) {
    std::vector<FAttachPositionOnly*> live;
    for (const auto& held : set)
        if (held && held->Owner()) live.push_back(held.Get());
    return live;
}

}  // namespace

void FAttachPositionOnly::RegisterFactory() {
    engine::ComponentFactories::Add("FAttachPositionOnly", [](const engine::ComponentFields& fields) {
        auto follower = engine::Make<FAttachPositionOnly>();
        follower->AttachTo = fields.Object("AttachTo");
        follower->Offset = fields.Vector("Offset", follower->Offset);
        follower->CenterOffset = fields.Vector("CenterOffset", follower->CenterOffset);
        // Goes through the setter, since the value alone would not enter the follower in the
        // camera-offset set.
        follower->SetCameraOffset(fields.Float("CameraOffset", 0.0f));
        follower->Option = static_cast<Options>(fields.Int("Option", 0));
        follower->TrackRotation = fields.Bool("TrackRotation", follower->TrackRotation);
        follower->BillBoardTrackY = fields.Bool("BillBoardTrackY", follower->BillBoardTrackY);
        follower->VirtualAttachmentAutoKill = fields.Bool("VirtualAttachmentAutoKill", true);
        return engine::Ref<engine::Component>(follower);
    });
}

void FAttachPositionOnly::SetCameraOffset(float offset) {
    mCameraOffset = offset;
    // An offset within Epsilon of zero takes the follower out of the pass. A larger negative one
    // stays in and pushes it away from the camera.
    Join(CameraOffsetInstances(), this, std::fabs(offset) > math::FMath::Epsilon);
}

void FAttachPositionOnly::SetBillboard(bool on) {
    mBillboard = on;
    Join(CameraBillboardInstances(), this, on);
}

bool FAttachPositionOnly::InCameraOffsetPass() const {
    // Asks through Members, so a follower that has no owner yet counts as out even after its
    // setter has run.
    const auto live = Members(CameraOffsetInstances());
    return std::find(live.begin(), live.end(), this) != live.end();
}

bool FAttachPositionOnly::InBillboardPass() const {
    const auto live = Members(CameraBillboardInstances());
    return std::find(live.begin(), live.end(), this) != live.end();
}

// The pass is static and serves all the followers at once, so a single registration does for the
// lot.
void FAttachPositionOnly::Awake() {
    // Adding a second time adds nothing.
    FCameraPreCull::CameraOffsets().Add(&FAttachPositionOnly::ApplyCameraOffsets);
}

void FAttachPositionOnly::OnDestroy() {
    Join(CameraOffsetInstances(), this, false);
    Join(CameraBillboardInstances(), this, false);
}

// Casts straight down: for a follower at height 2, from 12 to -18. A miss leaves mGotGround unset,
// so the next LateUpdate tries again; a hit is kept for good, and the height is not looked up
// again as the target moves on.
void FAttachPositionOnly::FindGround() {
    const engine::Vector3 from = Go().Position() + engine::Vector3(0.0f, cGroundCastRise, 0.0f);
    const auto hits =
        engine::Physics3D::RaycastAll(from, engine::Vector3(0.0f, -1.0f, 0.0f), cGroundCastLength, cGroundMask);
    if (hits.empty()) return;
    mGroundPosition = hits.front().point;
    mGotGround = true;
}

void FAttachPositionOnly::LateUpdate() {
    engine::GameObject* target = AttachTo.Get();
    if (!target) {
        // A follower whose target was never set comes here too, and with the flag on it destroys
        // its object at the first LateUpdate.
        if (VirtualAttachmentAutoKill) Go().Destroy();
        return;
    }
    const bool onGround = Option == Options::ProjectToGround;
    if (onGround && !mGotGround) FindGround();
    const engine::Vector3 at = target->Position();
    engine::Vector3 position = at + CenterOffset + Offset;
    // The ground replaces the target's height and CenterOffset.y: with ground at 3 and Offset.y at
    // 0.1 the follower stands at 3.1, however high the target is.
    if (onGround) position.y = mGroundPosition.y + Offset.y;
    Go().SetPosition(position);
    if (TrackRotation) Go().SetRotation(target->Rotation());
}

void FAttachPositionOnly::ApplyCameraOffsets(engine::Camera* camera) {
    if (!camera) return;
    const engine::Vector3 eye = camera->Go().Position();
    for (FAttachPositionOnly* follower : Members(CameraOffsetInstances())) {
        engine::GameObject* target = follower->AttachTo.Get();
        // The layer number picks one bit of the mask: a follower on layer 9 is pulled when bit 9
        // is set.
        const bool seen = (camera->CullingMask() & (1u << follower->Go().Layer())) != 0;
        if (!target || !seen) continue;
        const engine::Vector3 towards = eye - target->Position();
        const float length = glm::length(towards);
        // An eye exactly at the target gives no direction, and the division below would be by
        // zero.
        if (length <= 0.0f) continue;
        // With an offset of 2 and the eye 10 away from the target, the follower moves 2 units
        // along that line.
        follower->Go().SetPosition(follower->Go().Position() + towards / length * follower->mCameraOffset);
    }
    engine::Vector3 forward = camera->Go().Rotation() * engine::Vector3(0.0f, 0.0f, 1.0f);
    for (FAttachPositionOnly* follower : Members(CameraBillboardInstances())) {
        // AlignToCameraInitial turns once, for the first camera that runs this pass, and then
        // keeps that facing; other billboards turn at each pass.
        const bool turns = follower->mFirstBillboardUpdate || follower->Option != Options::AlignToCameraInitial;
        follower->mFirstBillboardUpdate = false;
        if (!turns) continue;
        engine::Vector3 facing = forward;
        // Without the vertical part the billboard stays upright however far the camera looks up or
        // down.
        if (!follower->BillBoardTrackY) facing.y = 0.0f;
        follower->Go().SetRotation(engine::LookRotation(facing));
    }
}

FAttachPositionOnly* FAttachPositionOnlyHelper::AddAttachmentPositionOnly(
    engine::GameObject& xform, engine::GameObject& attachObj, float cameraOffset, engine::Vector3 offset,
    engine::Vector3 centerOffset, FAttachPositionOnly::Options option, bool trackRotation, bool billboardTrackY,
    bool virtualAttachmentAutoKill) {
    auto* follower = ui2d::FUtil::GetOrCreateComponent<FAttachPositionOnly>(attachObj);
    follower->AttachTo = &xform;
    follower->SetCameraOffset(cameraOffset);
    follower->Offset = offset;
    follower->CenterOffset = centerOffset;
    follower->Option = option;
    follower->TrackRotation = trackRotation;
    follower->BillBoardTrackY = billboardTrackY;
    follower->VirtualAttachmentAutoKill = virtualAttachmentAutoKill;
    const bool facesCamera = option == FAttachPositionOnly::Options::AlignToCameraInitial ||
                             option == FAttachPositionOnly::Options::AlignToCameraConstant;
    if (facesCamera) {
        follower->SetBillboard(true);
        // LateUpdate would otherwise copy the target's rotation over the one that the billboard
        // pass gives.
        follower->TrackRotation = false;
    }
    return follower;
}

}  // namespace game
