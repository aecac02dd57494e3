/*
 * Carries two fade values from tweens to a material. Other code changes the public values whenever
 * it likes, and each update clamps and writes just those that differ from the last write. Start
 * takes the material from the mesh renderer; without one the updates do nothing.
 */
#include "anim/fx/ChapterTitleAlphaSetter.h"

#include <algorithm>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/tween/TweenProperties.h"

namespace game {

void ChapterTitleAlphaSetter::RegisterFactory() {
    engine::ComponentFactories::Add<ChapterTitleAlphaSetter>("ChapterTitleAlphaSetter");
    static bool tweensRegistered = false;
    // Repeated calls add the factory again but register the tween properties once.
    if (tweensRegistered) return;
    tweensRegistered = true;
    engine::TweenProperties::Register<ChapterTitleAlphaSetter, float>(
        "Alpha", [](ChapterTitleAlphaSetter& setter) { return setter.Alpha; },
        [](ChapterTitleAlphaSetter& setter, float value) { setter.Alpha = value; });
    engine::TweenProperties::Register<ChapterTitleAlphaSetter, float>(
        "WhiteAlpha", [](ChapterTitleAlphaSetter& setter) { return setter.WhiteAlpha; },
        [](ChapterTitleAlphaSetter& setter, float value) { setter.WhiteAlpha = value; });
}

void ChapterTitleAlphaSetter::Start() {
    Alpha = 1.0f;
    WhiteAlpha = 1.0f;
    if (auto* renderer = Go().GetComponent<engine::MeshRenderer>()) mMaterial = renderer->InstanceMaterial();
}

void ChapterTitleAlphaSetter::Update() {
    if (!mMaterial) return;
    WriteWhenChanged(Alpha, mAlpha, "_Alpha");
    WriteWhenChanged(WhiteAlpha, mWhiteAlpha, "_WhiteAlpha");
}

void ChapterTitleAlphaSetter::WriteWhenChanged(float& value, float& written, const char* property) {
    if (value == written) return;
    // Clamping the public value itself stops an overshoot left standing from counting as a change
    // every frame: 1.2 becomes 1, and 1 is remembered.
    value = std::clamp(value, 0.0f, 1.0f);
    written = value;
    mMaterial->SetFloat(property, value);
}

}  // namespace game
