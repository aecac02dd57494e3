#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace game {
class FRoom;
class FWorld;
}  // namespace game

namespace bench {

/// The game started as `main` starts it (the assets, a data folder of its own, the desktop host, the first scene),
/// either in a real window that draws every frame on the machine's clock, or on a display that draws nothing and a
/// stepped clock. It steps the frames itself, so that it can time each one.
class BenchProgram {
public:
    enum class Display { Window, None };

    BenchProgram(const std::filesystem::path& assets, const std::filesystem::path& dataFolder, Display display);
    ~BenchProgram();
    BenchProgram(const BenchProgram&) = delete;
    BenchProgram& operator=(const BenchProgram&) = delete;

    bool Started() const { return mStarted; }

    /// One frame: in a window, the loop's own pass with its sleep; without one, exactly the fixed step. Gives the
    /// frame's length in milliseconds of the main thread's processor time (drawing included: the software
    /// rasterizer draws on the calling thread when it has no threads of its own, as the bench runs it).
    double Frame();
    /// Frames until `done` holds or the seconds of frames run out; whether it held. `longest` (when given) takes
    /// the longest frame seen meanwhile.
    bool FramesUntil(const std::function<bool()>& done, double seconds, double* longest = nullptr);
    /// Frame lengths of `count` frames.
    std::vector<double> Frames(int count);

    /// The title page is on top of the stack and drawn; `arrived` as well: it has finished coming in.
    bool TitlePageShown(bool arrived) const;
    /// The world is running with its input on.
    static bool WorldRuns();
    /// Loads the world as the console's load does (from the title page or from another world); false when the
    /// world does not run within the wait. `longest` takes the longest frame of the load.
    bool LoadWorld(const std::string& name, double* longest);
    /// Puts the player at the entrance of the room of the unit named `boss`, as walking in does: every boss starts
    /// its intro once its room is the player's. Waits until the intro is over and the player has the controls;
    /// false when the world has no such unit or the fight does not begin.
    bool EnterBossRoom(const std::string& boss);
    /// Writes the player's state and the current room, as a room change does; `longest` takes the longest frame
    /// until the save worker is done.
    bool Save(double* longest);

    /// Puts `count` units of the prototype into the current room, over its tiles in turn; how many were made.
    int SpawnUnits(const std::string& prototype, int count);

    static game::FWorld* World();

private:
    bool mStarted = false;
    Display mDisplay;
};

}  // namespace bench
