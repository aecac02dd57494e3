#pragma once

#include <optional>
#include <string>
#include <vector>

#include "world/FWorld.h"

namespace game {

class FAnimationController;

/// A lantern hall where the player watches a film with the party: the characters the player has sit in the
/// front row, seen from behind, while the world prototype's "VideoName" plays behind them. When the film ends, or
/// the close button of the theater page is pressed, the player is reset and so leaves for the world the save slot
/// names. No player unit stands in the theater.
class FWorldTheater : public FWorld {
public:
    static constexpr std::string_view cKindName = "FWorldTheater";
    static constexpr std::string_view cObjectName = "MeridianWorld_Theater";
    static constexpr std::string_view cVideoNameKey = "VideoName";
    static constexpr std::string_view cCharacterTag = "PlayerCharacter";
    static constexpr std::string_view cIdleAnim = "Idle";
    static constexpr int cAudienceSortingOrder = 200;
    static inline const engine::Color cAudienceTint{0.4f, 0.4f, 0.4f, 1.0f};
    static constexpr float cAudienceScale = 2.0f;
    /// Seats are this far apart, the first one tile in from the view's left edge.
    static constexpr float cSeatSpacing = 1.5f;
    static constexpr float cFirstSeat = 1.0f;
    static constexpr float cRowAboveBottom = 0.5f;
    static constexpr float cAudienceDepth = 10.0f;
    static constexpr float cRevealSeconds = 0.5f;

    /// Lets world prototypes of the special map type "Theater" make this class.
    static void RegisterKind();
    /// Builds a theater for the named world prototype directly.
    static engine::Task Init(std::string worldName, std::optional<FPlayerStartParams> startParams);

    void LoadSpecialUnits(math::FPoint2 playerstart) override;
    engine::Task PostSceneLoad(bool revealWorld) override;
    void ReleaseStuff() override;
    /// A looping animation on a new object under the world; null when the definition or animation is missing.
    engine::Ref<FAnimationController> SpawnDiscreteAnimation(const std::string& animDefName,
                                                             const std::string& animName, int sortingOrder);
    /// Ends the film, which leaves the theater as the film's own end does.
    void ExitTheater();
    /// The film has ended: the player leaves the theater, once.
    void LoopPointReached();

    const std::vector<engine::Ref<FAnimationController>>& Characters() const { return mCharacters; }
    bool Leaving() const { return mLeaving; }

    void FixedUpdate() override;
    void LateUpdate() override {}
    void OnDestroy() override;

private:
    void SeatAudience();
    void Leave();

    std::vector<engine::Ref<FAnimationController>> mCharacters;
    bool mLeaving = false;
};

}  // namespace game
