#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Math.h"
#include "engine/platform/Key.h"
#include "support/EngineFixture.h"

namespace testing_support {

/// The game as it runs in a test: the real application and input pump with no display, a stepped clock, and input
/// put in as a desktop's window system would. Positions are pixels from the bottom left of the screen.
class Headless {
public:
    static constexpr engine::Vector2Int cDefaultScreen{1334, 750};

    explicit Headless(engine::Vector2Int screen = cDefaultScreen);
    ~Headless();
    Headless(const Headless&) = delete;
    Headless& operator=(const Headless&) = delete;

    /// Frames of exactly the fixed step, or one frame of the given length.
    void Step(int frames = 1);
    void StepSeconds(double seconds);

    void TouchDown(std::int64_t finger, engine::Vector2 position);
    void TouchMove(std::int64_t finger, engine::Vector2 position);
    void TouchUp(std::int64_t finger, engine::Vector2 position);
    void MouseDown(engine::Vector2 position, int button = 0);
    void MouseMove(engine::Vector2 position);
    void MouseUp(engine::Vector2 position, int button = 0);
    void Press(engine::Key key);
    void Repeat(engine::Key key);
    void Release(engine::Key key);
    void Type(std::string_view utf8);
    void CloseWindow();
    void Minimize(bool minimized);
    void Focus(bool focused);
};

/// A test with the engine reset around it and a headless game running.
class HeadlessFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    Headless& Game() { return *mGame; }

private:
    std::unique_ptr<Headless> mGame;
};

}  // namespace testing_support
