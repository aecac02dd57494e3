/*
 * Scrolls textures by adding to a running offset late in the frame and writing it into the
 * scale-and-offset vector of each named texture. The offset grows with rate, speed and frame time,
 * is wrapped back towards zero, and then goes to all the textures alike. It advances even when the
 * write is skipped because the renderer is absent or disabled.
 */
#include "anim/fx/FAnimateUVOffset.h"

#include <nlohmann/json.hpp>

#include "engine/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"

namespace game {
namespace {

// One step back is enough while a frame moves no further than cWrap: 10.3 becomes 0.3. As cWrap is
// a whole number of texture lengths, a repeating texture shows no jump.
float Wrapped(float value) {
    if (value > FAnimateUVOffset::cWrap) value -= FAnimateUVOffset::cWrap;
    if (value < -FAnimateUVOffset::cWrap) value += FAnimateUVOffset::cWrap;
    return value;
}

}  // namespace

void FAnimateUVOffset::RegisterFactory() {
    engine::ComponentFactories::Add("FAnimateUVOffset", [](const engine::ComponentFields& fields) {
        auto scroll = engine::Make<FAnimateUVOffset>();
        const engine::Vector3 rate =
            fields.Vector("UVAnimationRate", {scroll->UVAnimationRate.x, scroll->UVAnimationRate.y, 0.0f});
        scroll->UVAnimationRate = {rate.x, rate.y};
        const auto& json = fields.Json();
        // A given array replaces the default names, so an empty one leaves nothing to scroll;
        // anything else keeps the defaults.
        if (const auto names = json.find("Textures"); names != json.end() && names->is_array()) {
            scroll->Textures.clear();
            for (const auto& name : *names)
                if (name.is_string()) scroll->Textures.push_back(name.get<std::string>());
        }
        scroll->MaterialIndex = fields.Int("MaterialIndex", scroll->MaterialIndex);
        scroll->Animate = fields.Bool("Animate", scroll->Animate);
        scroll->AnimSpeed = fields.Float("AnimSpeed", scroll->AnimSpeed);
        return engine::Ref<engine::Component>(scroll);
    });
}

engine::Vector2 FAnimateUVOffset::TextureOffset(const engine::Material& material, const std::string& texture) {
    const std::string key = texture + cScaleOffsetSuffix;
    if (!material.HasProperty(key)) return engine::Vector2(0.0f);
    const engine::Vector4 scaleOffset = material.GetVector(key);
    return {scaleOffset.z, scaleOffset.w};
}

void FAnimateUVOffset::LateUpdate() {
    if (!Animate) return;
    // At rate 1, speed 2 and a frame of 0.02 seconds the offset moves by 0.04.
    mUVOffset += UVAnimationRate * AnimSpeed * engine::Time::DeltaTime();
    mUVOffset = {Wrapped(mUVOffset.x), Wrapped(mUVOffset.y)};
    WriteOffsets();
}

void FAnimateUVOffset::WriteOffsets() {
    const auto* renderer = Go().GetComponent<engine::Renderer>();
    if (!renderer || !renderer->Enabled() || MaterialIndex != 0 || Textures.empty()) return;
    engine::Material* material = FGameObjectExtensions::MaterialCopy(Go());
    if (!material) return;
    for (const auto& texture : Textures) {
        const std::string key = texture + cScaleOffsetSuffix;
        // The scale stays as the material has it.
        engine::Vector4 scaleOffset =
            material->HasProperty(key) ? material->GetVector(key) : engine::Vector4(1.0f, 1.0f, 0.0f, 0.0f);
        scaleOffset.z = mUVOffset.x;
        scaleOffset.w = mUVOffset.y;
        material->SetVector(key, scaleOffset);
    }
}

}  // namespace game
