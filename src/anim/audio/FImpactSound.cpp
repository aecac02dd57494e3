/*
 * Turns collisions into sounds by speed: the factory reads a list of steps from an object
 * template, Start sorts them fastest first, and each collision plays the first step its speed
 * reaches. The choice depends on that sorting, so steps added after Start must keep the order.
 */
#include "anim/audio/FImpactSound.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "anim/audio/FSoundManager.h"
#include "app/FApp.h"
#include "engine/Time.h"
#include "engine/scene/ComponentFactories.h"

namespace game {

namespace {
constexpr float cImpactVolume = 1.0f;
constexpr float cImpactPitch = 1.0f;
constexpr const char* cInfosField = "ImpactSoundInfos";

// A template lists the steps as objects of "MinImpactSpeed" and "SoundSetName"; anything else leaves the
// component out, with the template's error line.
std::vector<FImpactSoundInfo> ReadInfos(const nlohmann::ordered_json& written) {
    if (!written.is_array()) throw std::runtime_error(std::string("'") + cInfosField + "' should be a list");
    // ComponentFields wants a way to look up objects by name; a step has only a number and a
    // string, so this one finds nothing.
    const auto noObjects = [](std::string_view) -> engine::GameObject* { return nullptr; };
    std::vector<FImpactSoundInfo> infos;
    for (const auto& step : written) {
        if (!step.is_object()) throw std::runtime_error(std::string("'") + cInfosField + "' should hold objects");
        const engine::ComponentFields stepFields(step, noObjects);
        FImpactSoundInfo info;
        info.MinImpactSpeed = stepFields.Float("MinImpactSpeed", info.MinImpactSpeed);
        info.SoundSetName = stepFields.String("SoundSetName");
        infos.push_back(std::move(info));
    }
    return infos;
}

}  // namespace

void FImpactSound::RegisterFactory() {
    engine::ComponentFactories::Add("FImpactSound", [](const engine::ComponentFields& fields) {
        auto impact = engine::Make<FImpactSound>();
        if (fields.Has(cInfosField)) impact->ImpactSoundInfos = ReadInfos(fields.Json().at(cInfosField));
        return engine::Ref<engine::Component>(impact);
    });
}

void FImpactSound::Start() {
    // Steps of one speed keep the order they were given in.
    std::stable_sort(
        ImpactSoundInfos.begin(), ImpactSoundInfos.end(),
        [](const FImpactSoundInfo& a, const FImpactSoundInfo& b) { return a.MinImpactSpeed > b.MinImpactSpeed; });
}

void FImpactSound::OnCollisionEnter(const engine::Collision3D& collision) {
    const auto now = static_cast<float>(engine::Time::RealSeconds());
    // The last time starts at the lowest float, so the first hit passes whatever the clock says.
    if (now - mLastPlayedTime < cMinSecondsBetweenSounds) return;

    const FImpactSoundInfo* info = InfoFor(glm::length(collision.relativeVelocity));
    // A hit below every step leaves the time alone, so a soft touch does not silence a hard hit
    // right after it.
    if (!info) return;
    if (auto* manager = FApp::SoundManager.get())
        manager->PlaySoundSetAtPoint(info->SoundSetName, Go().Position(), cImpactVolume, cImpactPitch, false, true);
    mLastPlayedTime = now;
}

// With steps at 8, 3 and 1, a speed of 5 passes over 8 and stops at 3, a speed of exactly 8 takes
// 8, and 0.5 gives null.
const FImpactSoundInfo* FImpactSound::InfoFor(float speed) const {
    const auto reached = std::find_if(ImpactSoundInfos.begin(), ImpactSoundInfos.end(),
                                      [speed](const FImpactSoundInfo& info) { return speed >= info.MinImpactSpeed; });
    return reached == ImpactSoundInfos.end() ? nullptr : &*reached;
}

}  // namespace game
