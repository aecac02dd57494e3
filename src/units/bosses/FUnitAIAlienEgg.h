#pragma once

#include <string>
#include <string_view>

#include "units/FUnitAIBase.h"

namespace game {

/// An alien egg standing in a room: three hits crack it open, a second later it bursts like the boss's eggs, and
/// then it grows back whole. Finishing a group of tentacles with it outside a boss room is a found secret.
class FUnitAIAlienEgg : public FUnitAIBase {
public:
    static constexpr int cHitsNeeded = 3;
    static constexpr float cFuseSeconds = 1.0f;
    /// Hits needed once the burst is under way: none count any more.
    static constexpr int cBursting = -1;

    explicit FUnitAIAlienEgg(FUnit* owner);

    /// A cracked egg with nothing to do lights its fuse.
    void Update(float deltaTime) override;
    /// The fuse has burnt down: the burst, then the egg grows back.
    void Reset() override;
    /// Each hit cracks it further; the hit still reaches the egg.
    bool ProcessMessage(FUnitMessage& m) override;
    /// "Idle" becomes Idle01 whole, Idle02 and Idle03 as it cracks.
    std::string GetAnimName(std::string_view anim) const override;

    void DoReset();

    int HitsNeeded() const { return mHitsNeeded; }

protected:
    void OnMade() override;

private:
    int mHitsNeeded = cHitsNeeded;
};

}  // namespace game
