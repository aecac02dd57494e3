#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/physics2d/Physics2D.h"

namespace game {

class FAnimationController;
class FUnit;

/// The searchlight cone a watching enemy casts along its facing: a start piece at the source, a middle piece
/// stretched over the beam and an end piece where it stops, re-aimed at every update by a ray that stops at walls
/// and, when asked, at units. The security camera's beam only shows; the sentry's reports whom it touches.
class FLightBeam {
public:
    static constexpr float cSpotlightDist = 3.0f;
    /// The ray reaches this far past the beam's length.
    static constexpr float cReachMargin = 0.25f;
    static constexpr int cSortingOrder = 100;
    static constexpr int cMaxHits = 20;
    static constexpr const char* cAnimDefName = "LightBeam";

    /// Spawns the three pieces (animations of "LightBeam") under the owner's object, first among its children.
    FLightBeam(FUnit& owner, bool hitUnits, const std::string& start, const std::string& middle, const std::string& end,
               float spotlightDist = cSpotlightDist);
    FLightBeam(const FLightBeam&) = delete;
    FLightBeam& operator=(const FLightBeam&) = delete;
    ~FLightBeam();

    bool Visible() const { return mVisible; }
    void SetVisible(bool visible);
    /// Aims the beam from `raycastPos` (the owner's place by default) along the owner's facing, the pieces
    /// shifted by `offset`. With units hit, the obstructing unit at the nearest blocking hit, else none.
    FUnit* Update(float deltaTime, std::optional<engine::Vector2> raycastPos = std::nullopt,
                  std::optional<engine::Vector2> offset = std::nullopt);
    /// Destroys the pieces' objects.
    void ReleaseStuff();

    FAnimationController* Start() const { return mSpotlightStart.Get(); }
    FAnimationController* Middle() const { return mSpotlightMiddle.Get(); }
    FAnimationController* End() const { return mSpotlightEnd.Get(); }

private:
    engine::Ref<FAnimationController> SpawnPiece(const std::string& name);

    float mSpotlightDist;
    engine::Weak<FUnit> mOwner;
    engine::Ref<FAnimationController> mSpotlightStart;
    engine::Ref<FAnimationController> mSpotlightMiddle;
    engine::Ref<FAnimationController> mSpotlightEnd;
    bool mVisible = true;
    bool mHitUnits;
    std::array<engine::RaycastHit2D, cMaxHits> mHitInfos{};
};

}  // namespace game
