#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "anim/fx/FCameraShake.h"
#include "core/FXmlElement.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace core {
class FBinReader;
class FBinWriter;
}  // namespace core

namespace ui2d {
class FNode;
}

namespace game {

class FAnimTagSpawn;
class FVisObject;

/// What happens where something hits: a visual to show, a sound set, a camera shake and an item type, kept under
/// one name in the catalogue of impact effects. Breaking debris and object spawners fire them by name.
class FImpactEffect {
public:
    FImpactEffect();
    ~FImpactEffect();
    FImpactEffect(const FImpactEffect&) = delete;
    FImpactEffect& operator=(const FImpactEffect&) = delete;

    const std::string& Name() const { return mName; }
    const std::string& SoundSet() const { return mSoundSet; }
    const std::string& ItemType() const { return mItemType; }
    /// The visual, or null.
    const FAnimTagSpawn* Spawn() const { return mSpawn.get(); }
    const std::optional<FCameraShakeParams>& CameraShake() const { return mCameraShake; }

    /// The "Name" attribute and the "Spawn", "Sound", "CameraShake" and "Item" children; other children are
    /// ignored, and a second spawn tag is refused with an error line.
    bool LoadXml(const core::FXmlElement& root);

    /// Plays the sound and the shake at `pos`; with `fakeCameraShakePos`, the shake is felt at the middle of the
    /// world's view instead, when there is a world. The spawn tag's visual is not made in the 3D world, so the
    /// result is always null.
    FVisObject* SpawnAtPosition(engine::Vector3 pos, bool fakeCameraShakePos);
    FVisObject* SpawnAtPosition(engine::Vector3 pos, engine::Quaternion rotation);
    /// Makes nothing (see SpawnAtPosition) and gives null.
    static FVisObject* ProcessSpawnTag(const FAnimTagSpawn* spawn, engine::Vector3 pos, engine::Quaternion rotation);

    /// The visual as a node of the 2D tree, placed on `node`'s named spot (or on `node`), living `lifespan`
    /// seconds when that is 0 or more, else the tag's lifespan; it also plays the sound and the shake. Null
    /// without a spawn tag or a visual. The node comes back without a parent.
    engine::Ref<ui2d::FNode> SpawnNode(ui2d::FNode* node, float lifespan);

    /// The spawn tag asks to be centred on its target.
    bool GetCenteredOnTarget() const;
    engine::Vector3 GetOffset() const;

    /// A reference is the effect's name; none is the empty name.
    static void SaveRef(core::FBinWriter& writer, const FImpactEffect* impactEffect);
    /// The catalogue's effect of the name read; null for the empty name or one the catalogue lacks.
    static const FImpactEffect* LoadRef(core::FBinReader& reader);

private:
    void PlaySoundAndShake(engine::Vector3 soundPos, engine::Vector3 shakePos);

    std::string mName;
    std::string mSoundSet;
    std::string mItemType;
    std::unique_ptr<FAnimTagSpawn> mSpawn;
    std::optional<FCameraShakeParams> mCameraShake;
};

/// The catalogue of impact effects, read from "Data/ImpactEffects"; empty until loaded.
class FImpactEffectManager {
public:
    static constexpr std::string_view cFileName = "Data/ImpactEffects";

    static bool Init();
    /// One effect per element; one without a name, or with a name already there, is refused with an error line.
    static bool LoadXml(const core::FXmlElement& root);
    /// Null for an unknown name.
    static FImpactEffect* GetImpactEffect(std::string_view name);
    /// Forgets every effect; for tests and shut-down.
    static void Reset() { sImpactEffects.clear(); }

private:
    static inline std::map<std::string, std::unique_ptr<FImpactEffect>, std::less<>> sImpactEffects;
};

}  // namespace game
