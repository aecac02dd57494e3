#pragma once

namespace engine {

/// The ears of the game: the master volume over every sound, and a pause that holds them all.
class AudioListener {
public:
    /// Master volume, 0 to 1.
    static float Volume();
    static void SetVolume(float volume);
    /// Holds every sound where it is, and lets them go on; sources still report that they play.
    static bool Paused();
    static void SetPaused(bool paused);
    /// Back to full volume and not paused, as at launch.
    static void Reset();
};

}  // namespace engine
