#pragma once

#include <string>
#include <string_view>

#include "engine/Object.h"
#include "engine/Signal.h"
#include "engine/Task.h"

namespace engine {
class VideoPlayer;
}

namespace game {

/// Plays one film full screen behind the world: the picture is drawn on the far plane of the world's camera, so
/// the world's sprites and the HUD stay in front of it, and its sound plays through an audio source on the
/// camera's object. The game's effects and music are silenced while it plays and come back when it ends. The
/// theater world is its one user.
class FVideoPlayer {
public:
    static constexpr std::string_view cVideoFolder = "Video/";
    /// The player is taken away this long after the film has ended.
    static constexpr float cCleanupDelay = 0.5f;
    /// The watchdog's look at whether the film moves, and its waits between restarts.
    static constexpr float cWatchdogLookSeconds = 0.25f;
    static constexpr float cWatchdogRetrySeconds = 0.5f;
    static constexpr int cWatchdogAttempts = 5;

    /// Starts the film "Video/" + name. False when there is no world, no name, no world camera or no such film:
    /// then nothing changes, and the caller must go on without it.
    static bool PlayVideo(const std::string& path);
    /// Ends the film as reaching its end does; nothing without one.
    static void EndVideo();
    /// Raised when the film ends; a handler added twice is held once.
    static engine::Signal<>& LoopPointReachedAction() { return sLoopPointReachedAction; }
    /// The world that shows the film is going: the player goes at once and the volumes come back, so that the
    /// film neither outlives its world nor leaves the game silent.
    static void EndWithWorld();

    static engine::VideoPlayer* CurrentPlayer() { return sCurrentPlayer.Get(); }
    static const std::string& CurrentVideoName() { return sCurrentVideoName; }
    /// Whether the effect and music volumes are held silenced by a film.
    static bool VolumesSilenced() { return sVolumesSaved; }
    static float BeforeSoundVolume() { return sBeforeSoundVolume; }
    static float BeforeMusicVolume() { return sBeforeMusicVolume; }
    /// Forgets everything; for shut-down and tests.
    static void ResetStatics();

private:
    static bool StartVideoFromResources(const std::string& name);
    static void VideoStarted();
    static void PrepareComplete(engine::VideoPlayer* player);
    static engine::Task EnsureVideoPlays();
    static void LoopPointReached(engine::VideoPlayer* player);
    static void CleanupVideoPlayer();
    static void RestoreVolumes();

    static inline float sBeforeSoundVolume = 0.0f;
    static inline float sBeforeMusicVolume = 0.0f;
    static inline bool sVolumesSaved = false;
    static inline engine::Weak<engine::VideoPlayer> sCurrentPlayer;
    static inline engine::Signal<> sLoopPointReachedAction;
    static inline std::string sCurrentVideoName;
    static inline engine::TaskHandle sWatchdog;
    static inline int sStarts = 0;
};

}  // namespace game
