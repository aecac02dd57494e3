#pragma once

#include <optional>
#include <string>

#include "world/FWorld.h"

namespace game {

/// A timed scene: the map is shown with no player in sight, an optional dialogue runs, and after the watch time
/// the world moves on to the map that the prototype's "LeadsTo" names, or back to the world the save slot names.
/// The game's ending is a scene too: once it is watched, the slot is saved and the title comes back. Rooms, units
/// and camera run as in any world; the watch time stands still while a dialogue is on screen.
class FWorldCinematic : public FWorld {
public:
    static constexpr std::string_view cKindName = "FWorldCinematic";
    static constexpr std::string_view cObjectName = "MeridianWorld_Cinematic";
    static constexpr std::string_view cTimeKey = "Time";
    static constexpr std::string_view cDialogueKey = "Dialogue";
    static constexpr std::string_view cLeadsToKey = "LeadsTo";
    static constexpr float cDefaultWatchTime = 5.0f;
    static constexpr float cDialogueDelay = 2.0f;

    static void RegisterKind();
    /// Builds a cinematic for the named world prototype directly.
    static engine::Task Init(std::string worldName, std::optional<FPlayerStartParams> startParams);

    engine::Task PostSceneLoad(bool revealWorld) override;
    /// Shows the dialogue named by "Dialogue" (of no world) to the player; nothing when there is none.
    void TryStartDialogue();

    float WatchTime() const { return mWatchTime; }
    bool Started() const { return mStarted; }

    void FixedUpdate() override;

private:
    void CountDown(float dt);
    void MoveOn();
    /// Whether this scene is the game's ending, after which the title comes back.
    bool IsEnding() const;
    void ReadWatchTime();

    float mWatchTime = cDefaultWatchTime;
    bool mStarted = false;
};

}  // namespace game
