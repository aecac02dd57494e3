#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/Math.h"
#include "engine/platform/Key.h"
#include "math/FPoint2.h"
#include "support/Headless.h"
#include "support/TempFolder.h"

namespace game {
class FHUD;
class FRoom;
class FUIPage;
class FUnit;
class FWorld;
}  // namespace game

namespace ui2d {
class FNode;
class FUIButton;
}  // namespace ui2d

namespace testing_support {

/// The whole game as a player meets it, without a display: the program's own start (the assets given, a data
/// folder of its own, the desktop host with its local profile, the first scene), on a stepped clock, played by
/// the mouse and the keys through the engine's input. The interface is drawn after every frame, as the display's
/// cameras would draw it.
///
/// It reads the game's state only to find where to click and to wait; it changes none.
class GameProgram {
public:
    static constexpr engine::Vector2Int cDefaultScreen = Headless::cDefaultScreen;

    /// Starts the program on the given data folder (empty for a new player), which outlives it, with a window of
    /// the given size.
    GameProgram(std::filesystem::path assets, std::filesystem::path dataFolder,
                engine::Vector2Int screen = cDefaultScreen);
    ~GameProgram();
    GameProgram(const GameProgram&) = delete;
    GameProgram& operator=(const GameProgram&) = delete;

    // ---- Time ----

    void Step(int frames = 1);
    void StepSeconds(float seconds);
    /// Steps until `done` holds or the seconds run out; whether it held.
    bool StepUntil(const std::function<bool()>& done, float maxSeconds);

    // ---- Pages ----

    static game::FHUD* Hud();
    /// Steps through start-up until the title page has arrived.
    bool WaitForTitlePage(float maxSeconds = cStartSeconds);
    /// From the title page: its start button once the intro has played, then the mode choice's first entry (a new
    /// normal game, or the slot played last), and waits until the world runs.
    bool PlayFromTitlePage();
    static game::FUIPage* TopPage();
    /// Steps until the page is on top of the stack and has finished arriving.
    bool WaitForPage(const game::FUIPage* page, float maxSeconds = cPageSeconds);
    /// The button made with that name on the top page (the page's name, a point, the button's own:
    /// "Pause.QuitButton"), or null.
    static ui2d::FUIButton* Button(std::string_view name);
    /// What a person sees: the node is on the stage, every node above it is shown, and a picture or a text of it
    /// is drawn. A node's own flag is not enough: the title's start button blinks its flag while its text is
    /// still hidden.
    static bool Shown(ui2d::FNode& node);
    /// Waits until the button shows on the top page, then clicks its centre; false when it never showed.
    bool ClickButton(std::string_view name, float maxSeconds = cPageSeconds);
    /// Waits until the node that `find` gives shows and takes touches and the top page has come to rest, then
    /// clicks its centre.
    bool ClickWhenShown(const std::function<ui2d::FNode*()>& find, float maxSeconds = cPageSeconds);

    // ---- The pointer and the keys ----

    /// Where a node's centre shows, in pixels from the bottom left.
    static engine::Vector2 PixelOf(ui2d::FNode& node);
    /// A press and, a few frames later, a release of the left button at the same pixel.
    void Click(engine::Vector2 pixel);
    void PressKey(engine::Key key);

    // ---- The world ----

    static game::FWorld* World();
    static game::FUnit* Player();
    /// Steps until a world runs with its input on.
    bool WaitForWorld(float maxSeconds = cWorldSeconds);
    /// Steps until the world's camera has stopped for a moment: the player has arrived and the view followed.
    bool WaitForStillView(float maxSeconds = cWalkSeconds);
    /// Where a tile's centre, or any point of the world, shows, in pixels from the bottom left.
    static engine::Vector2 PixelOfTile(math::FPoint2 tile);
    static engine::Vector2 PixelOfPoint(engine::Vector2 world);
    void ClickTile(math::FPoint2 tile);
    /// Clicks the tile when it is in view, else the edge of the view on the way to it.
    void ClickTowards(math::FPoint2 tile);
    /// Clicks towards the tile, again whenever the player stands still elsewhere, until the player stands on it.
    bool WalkTo(math::FPoint2 tile, float maxSeconds = cWalkSeconds);
    /// Clicks towards the tile, again whenever the player stands still, until `done` holds.
    bool WalkUntil(math::FPoint2 tile, const std::function<bool()>& done, float maxSeconds = cWalkSeconds);

    /// Walks to a tile on the current room's edge that leads into the neighbouring room, until the player is in
    /// it; false when no edge leads there or the walk does not get there.
    bool WalkIntoRoom(const game::FRoom* room, float maxSeconds = cWalkSeconds);

    Headless& Input() { return *mHeadless; }
    /// Whether the program's first scene loaded (without it the program has refused to start).
    bool FirstSceneLoaded() const { return mFirstSceneLoaded; }
    const std::filesystem::path& DataFolder() const { return mDataFolder; }

    /// Start-up to the title page: the starter's loading, the profile's sign-in and the first loads.
    static constexpr float cStartSeconds = 30.0f;
    /// The title's intro, with time to spare: its letters fly for 4 s and its bars grow for 1 s.
    static constexpr float cIntroSeconds = 8.0f;
    static constexpr float cPageSeconds = 5.0f;
    static constexpr float cWorldSeconds = 20.0f;
    static constexpr float cWalkSeconds = 15.0f;

private:
    void RenderInterface();

    std::filesystem::path mDataFolder;
    std::unique_ptr<Headless> mHeadless;
    bool mFirstSceneLoaded = false;

    /// With MERIDIAN_PLAYED_TIME set, the program says at its end how much game time it played in how much real
    /// time (the bench reads it).
    void TellPlayedTime() const;
    std::chrono::steady_clock::time_point mStartedAt = std::chrono::steady_clock::now();
};

}  // namespace testing_support
