#pragma once

#include <limits>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/physics3d/Collision3D.h"

namespace game {

/// One step of an impact sound: the set that plays when a hit is at least this fast.
struct FImpactSoundInfo {
    static constexpr float cDefaultMinImpactSpeed = 1.0f;

    float MinImpactSpeed = cDefaultMinImpactSpeed;
    std::string SoundSetName;
};

/// Makes a loose object of the 3D world sound when it hits something: a crate thuds, a barrel clangs harder the
/// harder it lands. Of its steps, the fastest that a hit reaches plays, at the object's place; a hit slower than
/// every step, or one that follows the last sound too closely, stays silent.
class FImpactSound final : public engine::Component, public engine::CollisionReceiver3D {
public:
    /// Hits closer together than this in real time make one sound: a bouncing object does not rattle.
    static constexpr float cMinSecondsBetweenSounds = 0.2f;

    /// Ordered fastest first once the component starts.
    std::vector<FImpactSoundInfo> ImpactSoundInfos;

    /// Lets object templates name the component "FImpactSound", its steps listed as "ImpactSoundInfos".
    static void RegisterFactory();

    void Start() override;
    void OnCollisionEnter(const engine::Collision3D& collision) override;

    /// Real seconds since start-up of the last hit that chose a step, whether or not it got a player.
    float LastPlayedTime() const { return mLastPlayedTime; }

private:
    friend class engine::GameObject;
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FImpactSound() = default;

    const FImpactSoundInfo* InfoFor(float speed) const;

    float mLastPlayedTime = std::numeric_limits<float>::lowest();
};

}  // namespace game
