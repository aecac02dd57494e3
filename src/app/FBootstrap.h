#pragma once

#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Task.h"
#include "engine/scene/ObjectTemplate.h"

namespace engine {
class PlainCanvas;
}

namespace game {

/// The first scene's starter: it shows the loading screen with its percentage and bar, runs the application's
/// start-up, waits for the HUD, opens the main menu and then takes itself and the loading screen away. A starter
/// in a scene loaded later finds start-up under way and removes itself without touching anything.
class FBootstrap final : public engine::Component {
public:
    enum class StartModes { None = 0, Game = 1 };

    static constexpr std::string_view cComponentName = "FBootstrap";
    /// Scaled seconds the starter waits before start-up begins, so that the loading screen is seen drawn.
    static constexpr float cStartDelaySeconds = 1.0f;

    /// The scene the game starts in, which holds the starter.
    static constexpr std::string_view cFirstScene = "Start";
    /// Loads the first scene; without it the game cannot start, which the player and the log are told (the file
    /// and why), and the game ends. Whether it loaded.
    static bool LoadFirstScene();

    /// Lets scenes name it "FBootstrap", with "LoadingCanvas" the path of the object that carries the loading
    /// screen (an `engine::PlainCanvas`, placed below the starter) and "StartMode" "None" or "Game".
    static void RegisterFactory();

    /// The object of the loading screen, whose text shows the percentage and whose bar the progress.
    engine::Weak<engine::GameObject> LoadingCanvas;
    StartModes StartMode = StartModes::None;
    std::vector<engine::Ref<engine::ObjectTemplate>> PreloadPrefabs;

    /// The loading screen's bar as laid out: its size and its place relative to where the full bar lies.
    struct Bar {
        engine::Vector2 size{0.0f, 0.0f};
        engine::Vector3 localPosition{0.0f};
    };
    /// Its width when the starter begins is the full width; with a canvas that is the canvas's bar.
    Bar ProgressBar;

    /// The bar at `fill` of its full width, keeping its left edge where the full bar has it.
    void SetProgressBarFill(float fill);
    /// The bar's full width, taken when the starter began.
    float MaxWidth() const { return mMaxWidth; }
    /// The percentage shown now: "27%" for 27.9.
    static std::string PercentText(float percentage);

    void Start() override;

private:
    engine::PlainCanvas* Canvas() const;
    void ShowLoadingScreen();
    static engine::Task UpdateLoadingScreen(FBootstrap* self);
    static engine::Task Bootstrap(FBootstrap* self);
    void Finish();

    float mMaxWidth = 0.0f;
};

}  // namespace game
