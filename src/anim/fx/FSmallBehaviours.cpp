/*
 * Small per-object behaviours that rewrite their object's transform each frame, plus one marker
 * that destroys itself. Each has a factory that makes the component and copies its scene fields
 * over the defaults, so an absent field keeps its default. They share no state; the two constants
 * give the up and forward axes used for the turning and swinging.
 */
#include "anim/fx/FSmallBehaviours.h"

#include <cmath>

#include "app/FApp.h"
#include "engine/Time.h"
#include "engine/curves/Motion.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"
#include "math/FRandom.h"

namespace game {
namespace {

constexpr engine::Vector3 cUp{0.0f, 1.0f, 0.0f};
constexpr engine::Vector3 cForward{0.0f, 0.0f, 1.0f};

/// The unsigned angle between two vectors in degrees; 0 when either has no length.
float AngleDegrees(engine::Vector3 a, engine::Vector3 b) {
    const float lengths = glm::length(a) * glm::length(b);
    if (lengths <= 0.0f) return 0.0f;
    // Rounding can push the quotient for parallel vectors just past 1, where acos gives NaN, hence
    // the clamp.
    const float cosine = glm::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f);
    return std::acos(cosine) * engine::cRadToDeg;
}

}  // namespace

void FBillboard::RegisterFactory() {
    engine::ComponentFactories::Add("FBillboard", [](const engine::ComponentFields& fields) {
        auto billboard = engine::Make<FBillboard>();
        // A 0 gives Full; every other number, and a missing field, gives RotateAroundWorldY.
        billboard->RotationType =
            fields.Int("RotationType", 1) == 0 ? RotationTypes::Full : RotationTypes::RotateAroundWorldY;
        return engine::Ref<engine::Component>(billboard);
    });
}

void FBillboard::Update() {
    engine::Camera* camera = FApp::GetWorldCamera();
    if (!camera) return;
    const engine::GameObject& view = camera->Go();
    const engine::Vector3 cameraForward = view.Rotation() * cForward;
    const engine::Vector3 position = Go().Position();
    if (RotationType == RotationTypes::Full) {
        // An orthographic camera has one viewing direction for the whole picture, so the object
        // looks against that direction instead of towards the camera's position.
        const engine::Vector3 target = camera->Orthographic() ? position - cameraForward : view.Position();
        const engine::Vector3 way = target - position;
        // An object exactly at the camera has no direction to look along and keeps its rotation.
        if (glm::length(way) > 0.0f) Go().SetRotation(engine::LookRotation(way, view.Rotation() * cUp));
        return;
    }
    engine::Vector3 face = camera->Orthographic() ? -cameraForward : view.Position() - position;
    // Dropping y from both directions leaves only the heading to correct. With the camera straight
    // overhead, face has no length, the angle is 0 and the object stays as it is.
    face.y = 0.0f;
    engine::Vector3 forward = Go().Rotation() * cForward;
    forward.y = 0.0f;
    const float angle = AngleDegrees(forward, face);
    // The angle has no sign, so the cross product supplies it: from forward +z to face +x its y is
    // positive, and the turn is +90 degrees about up.
    const float sign = glm::cross(forward, face).y < 0.0f ? -1.0f : 1.0f;
    // The turn multiplies from the left, which makes it about the world's up axis and keeps any
    // tilt the object has.
    Go().SetRotation(glm::angleAxis(sign * angle * engine::cDegToRad, cUp) * Go().Rotation());
}

void Rotator::RegisterFactory() {
    engine::ComponentFactories::Add("Rotator", [](const engine::ComponentFields& fields) {
        auto rotator = engine::Make<Rotator>();
        rotator->rotateSpeed = fields.Float("rotateSpeed", rotator->rotateSpeed);
        return engine::Ref<engine::Component>(rotator);
    });
}

void Rotator::Update() {
    const float degrees = rotateSpeed * engine::Time::DeltaTime();
    // Multiplying from the right turns about the object's own axis, even when it is tilted.
    Go().SetLocalRotation(Go().LocalRotation() * glm::angleAxis(degrees * engine::cDegToRad, cUp));
}

void FRotateForever::RegisterFactory() {
    engine::ComponentFactories::Add("FRotateForever", [](const engine::ComponentFields& fields) {
        auto rotate = engine::Make<FRotateForever>();
        rotate->RotationSpeed = fields.Vector("RotationSpeed", rotate->RotationSpeed);
        return engine::Ref<engine::Component>(rotate);
    });
}

void FRotateForever::Update() {
    const engine::Vector3 step = RotationSpeed * engine::Time::DeltaTime();
    Go().SetLocalRotation(Go().LocalRotation() * engine::Euler(step.x, step.y, step.z));
}

void HackMotion::RegisterFactory() {
    engine::ComponentFactories::Add("HackMotion", [](const engine::ComponentFields& fields) {
        auto motion = engine::Make<HackMotion>();
        motion->Distance = fields.Float("Distance", motion->Distance);
        return engine::Ref<engine::Component>(motion);
    });
}

void HackMotion::Start() {
    // Start must run before the first Update, which places the object relative to this point.
    StartPos = Go().Position();
    Offset = math::FRandom::Generic().RangeFloat(0.0f, cPhaseRange);
}

void HackMotion::Update() {
    const engine::Vector3 forward = Go().Rotation() * cForward;
    const float swing = std::sin(Offset + static_cast<float>(engine::Time::RealSeconds()));
    // The position is worked out from StartPos, not from the last frame, so no drift builds up,
    // but movement by other code is overwritten. With Distance 4 the object swings 2 units either
    // way.
    Go().SetPosition(StartPos + forward * (Distance * 0.5f) * swing);
}

void LockSpriteToFauxPixels::RegisterFactory() {
    engine::ComponentFactories::Add("LockSpriteToFauxPixels", [](const engine::ComponentFields& fields) {
        auto lock = engine::Make<LockSpriteToFauxPixels>();
        lock->PixelsPerUnit = fields.Int("PixelsPerUnit", lock->PixelsPerUnit);
        return engine::Ref<engine::Component>(lock);
    });
}

void LockSpriteToFauxPixels::Update() {
    const engine::GameObject* parent = Go().Parent();
    if (!parent) return;
    const engine::Vector3 p = parent->Position();
    // nearbyint rounds halves to even under the default rounding mode.
    const auto snap = [](float value) { return std::nearbyint(value * cGridPerUnit) / cGridPerUnit - value; };
    // The local position is just the correction that brings the parent's position onto the grid: a
    // parent at x 0.30 gives 4.8 steps, rounded to 5, or 0.3125, so the local x is 0.0125.
    Go().SetLocalPosition({snap(p.x), snap(p.y), -p.z});
}

void FDisableInLightmap::RegisterFactory() {
    engine::ComponentFactories::Add<FDisableInLightmap>("FDisableInLightmap");
}

}  // namespace game
