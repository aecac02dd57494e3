/*
 * Shakes a camera by moving it only while it renders. StartShake weakens a shake by how far its
 * source lies from the middle of the view and adds it as an entry. Update sums the live entries
 * into one offset, OnPreCull adds that offset to the camera's position and OnPostRender takes it
 * off again, so the shake does not build up in the position from frame to frame.
 */
#include "anim/fx/FCameraShake.h"

#include <algorithm>
#include <cmath>

#include "app/FApp.h"
#include "app/FAppWorld.h"
#include "core/FXmlElementExtensions.h"
#include "engine/Time.h"
#include "engine/curves/Noise.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentFactories.h"
#include "math/FMath.h"
#include "math/FRandom.h"
#include "ui2d/FUtil.h"

namespace game {

namespace {

// A point is felt fully up to half the view from the middle and not at all from a quarter beyond the edge.
constexpr float cFadeOutEdge = 1.25f;
constexpr float cFadeSpan = 0.75f;
constexpr float cPanScale = 0.75f;

}  // namespace

// A random seed gives shakes with equal settings different paths.
FCameraShakeEntryPerlin::FCameraShakeEntryPerlin(float duration, float frequency, float magnitude)
    : FCameraShakeEntryPerlin(duration, frequency, magnitude, math::FRandom::Generic().RangeFloat(0.0f, 1.0f)) {}

FCameraShakeEntryPerlin::FCameraShakeEntryPerlin(float duration, float frequency, float magnitude, float seed)
    : mDuration(duration), mFrequency(frequency), mMagnitude(magnitude), mSeed(seed) {}

bool FCameraShakeEntryPerlin::Update(const engine::Camera& camera, float deltaTime, engine::Vector3& position) {
    mElapsedTime += deltaTime;
    // An ended shake returns before touching the position, so it adds nothing in its last call.
    if (mElapsedTime > mDuration) return false;
    // Strength falls in a straight line: 0.5 seconds into a 2 second shake, the falloff is 0.75.
    // The test for a positive duration avoids dividing by zero.
    const float falloff = mDuration > 0.0f ? std::clamp((mDuration - mElapsedTime) / mDuration, 0.0f, 1.0f) : 0.0f;
    const float phase = mElapsedTime * mFrequency;
    // Noise around 0 to 1 is spread to -1 to 1, so 0.5 means no shift and 0.75 half the magnitude.
    const float nx = 2.0f * engine::PerlinNoise(phase, mSeed) - 1.0f;
    // Swapping the arguments samples the noise along its other axis, so one seed yields a separate
    // vertical path.
    const float ny = 2.0f * engine::PerlinNoise(mSeed, phase) - 1.0f;
    const engine::Quaternion turn = camera.Go().Rotation();
    const engine::Vector3 right = turn * engine::Vector3(1.0f, 0.0f, 0.0f);
    const engine::Vector3 up = turn * engine::Vector3(0.0f, 1.0f, 0.0f);
    position += right * (falloff * mMagnitude * nx) + up * (falloff * mMagnitude * ny);
    return true;
}

void FCameraShake::RegisterFactory() {
    engine::ComponentFactories::Add<FCameraShake>("FCameraShake");
}

void FCameraShake::ComputeScreenSpaceFadePan(engine::Vector3 position, float& fade, float& pan) {
    FAppWorld* world = FApp::World.Get();
    // Without a world the source counts as centred, which gives full fade and no pan.
    const engine::Vector3 point =
        world ? ui2d::FUtil::WorldToCenteredViewportPoint(world->Camera(), position) : engine::Vector3(0.0f);
    const float farthest = std::max(std::fabs(point.x), std::fabs(point.y));
    // The larger of the two axes decides: a point at 0.875 gives (1.25 - 0.875) / 0.75 = 0.5.
    fade = std::clamp((cFadeOutEdge - farthest) / cFadeSpan, 0.0f, 1.0f);
    pan = point.x * cPanScale;
}

void FCameraShake::StartShake(engine::Vector3 position, float duration, float frequency, float magnitude) {
    float fade = 0.0f;
    float pan = 0.0f;
    ComputeScreenSpaceFadePan(position, fade, pan);
    // A source too far outside the view adds no entry at all.
    if (fade < math::FMath::Epsilon) return;
    AddEntry(std::make_unique<FCameraShakeEntryPerlin>(duration, frequency, magnitude * fade));
}

void FCameraShake::Start() {
    auto* camera = Go().GetComponent<engine::Camera>();
    mCamera = camera;
    if (!camera) return;
    camera->PreCull().Add(this, &FCameraShake::OnPreCull);
    camera->PostRender().Add(this, &FCameraShake::OnPostRender);
}

void FCameraShake::OnDestroy() {
    if (engine::Camera* camera = mCamera.Get()) {
        camera->PreCull().Remove(this, &FCameraShake::OnPreCull);
        camera->PostRender().Remove(this, &FCameraShake::OnPostRender);
    }
}

void FCameraShake::Update() {
    // The offset starts from zero each frame because the entries add to it; otherwise old shifts
    // would pile up.
    mOffset = engine::Vector3(0.0f);
    engine::Camera* camera = mCamera.Get();
    if (!camera) return;
    const float delta = engine::Time::DeltaTime();
    // Ended shakes are dropped after the walk.
    std::erase_if(mEntries, [&](const std::unique_ptr<FCameraShakeEntry>& entry) {
        return !entry->Update(*camera, delta, mOffset);
    });
}

void FCameraShake::OnPreCull(engine::Camera* camera) {
    // The amount applied is kept apart from mOffset, so OnPostRender subtracts exactly what was
    // added here.
    mApplied = mOffset;
    camera->Go().SetPosition(camera->Go().Position() + mApplied);
}

void FCameraShake::OnPostRender(engine::Camera* camera) {
    camera->Go().SetPosition(camera->Go().Position() - mApplied);
    mApplied = engine::Vector3(0.0f);
}

// The members are passed in to be filled from the attributes, and the result is true whether or
// not they are found.
bool FCameraShakeParams::LoadXml(const core::FXmlElement& element) {
    core::FXmlElementExtensions::TryGetAttrib(element, "Duration", mDuration);
    core::FXmlElementExtensions::TryGetAttrib(element, "Frequency", mFrequency);
    core::FXmlElementExtensions::TryGetAttrib(element, "Magnitude", mMagnitude);
    return true;
}

}  // namespace game
