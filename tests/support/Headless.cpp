/*
 * Runs the real application in a test on a display that draws nothing, turning each call into an
 * injected input event or a stepped frame. The constructor installs the display and then starts
 * the application; the destructor undoes both in reverse order. Display and input state belong to
 * the engine as a whole, not to an instance, so they are reset on both sides of a run and two live
 * instances would disturb each other. Input methods only pass events on, and the clock is moved by
 * the two step methods.
 */
#include "support/Headless.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/DisplayBackend.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputPump.h"
#include "engine/platform/Screen.h"
#include "engine/platform/ScreenKeyboard.h"

namespace testing_support {
namespace {

/// A display of a fixed size that draws nothing and needs no video driver.
engine::DisplayBackend FixedDisplay(engine::Vector2Int size) {
    // The three closures share this flag, which lives on after the function returns, so copies of
    // the backend agree on whether the display is open.
    auto open = std::make_shared<bool>(false);
    engine::DisplayBackend backend;
    // The assignment's own value is returned, so opening succeeds every time and the error string
    // stays untouched.
    backend.open = [open](const engine::DisplayOptions&, std::string*) { return *open = true; };
    backend.close = [open] { *open = false; };
    backend.isOpen = [open] { return *open; };
    backend.size = [size] { return size; };
    backend.pacedRate = [] { return 0.0; };
    return backend;
}

void ResetInput() {
    engine::Input::Reset();
    engine::ScreenKeyboard::Reset();
    engine::Screen::Reset();
}

}  // namespace

Headless::Headless(engine::Vector2Int screen) {
    ResetInput();
    // Set before the start so that the application meets this display, whose size equals the
    // window size asked for below.
    engine::DisplayBackend::Set(FixedDisplay(screen));
    engine::Application::Setup setup;
    setup.window.width = screen.x;
    setup.window.height = screen.y;
    std::string error;
    const bool started = engine::Application::Start(setup, &error);
    // A failed start marks the test as failed but does not end the constructor, so the destructor
    // still runs later.
    EXPECT_TRUE(started) << error;
}

Headless::~Headless() {
    engine::Application::Shutdown();
    engine::DisplayBackend::Set(engine::DisplayBackend::GameDisplay());
    ResetInput();
}

void Headless::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine::Application::StepFrame(engine::Time::cFixedDelta);
}

void Headless::StepSeconds(double seconds) {
    // A single frame however long the time: 0.5 gives one frame of half a second, not a run of
    // fixed steps.
    engine::Application::StepFrame(seconds);
}

void Headless::TouchDown(std::int64_t finger, engine::Vector2 position) {
    engine::InputInjector::Finger(finger, engine::Input::FingerAction::Down, position);
}

void Headless::TouchMove(std::int64_t finger, engine::Vector2 position) {
    engine::InputInjector::Finger(finger, engine::Input::FingerAction::Move, position);
}

void Headless::TouchUp(std::int64_t finger, engine::Vector2 position) {
    engine::InputInjector::Finger(finger, engine::Input::FingerAction::Up, position);
}

void Headless::MouseDown(engine::Vector2 position, int button) {
    engine::InputInjector::MouseButton(button, true, position);
}

void Headless::MouseMove(engine::Vector2 position) {
    engine::InputInjector::MouseMove(position);
}

void Headless::MouseUp(engine::Vector2 position, int button) {
    engine::InputInjector::MouseButton(button, false, position);
}

void Headless::Press(engine::Key key) {
    engine::InputInjector::KeyPress(key);
}

void Headless::Repeat(engine::Key key) {
    engine::InputInjector::KeyPress(key, true);
}

void Headless::Release(engine::Key key) {
    engine::InputInjector::KeyRelease(key);
}

void Headless::Type(std::string_view utf8) {
    engine::InputInjector::Text(utf8);
}

void Headless::CloseWindow() {
    engine::InputInjector::CloseWindow();
}

void Headless::Minimize(bool minimized) {
    engine::InputInjector::Minimize(minimized);
}

void Headless::Focus(bool focused) {
    engine::InputInjector::Focus(focused);
}

void HeadlessFixture::SetUp() {
    EngineFixture::SetUp();
    mGame = std::make_unique<Headless>();
}

void HeadlessFixture::TearDown() {
    // Destroyed before the base tears down, the reverse of SetUp, so the application has shut down
    // by then.
    mGame.reset();
    EngineFixture::TearDown();
}

}  // namespace testing_support
