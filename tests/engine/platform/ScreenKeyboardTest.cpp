/*
 * Checks that an open ScreenKeyboard takes typed text and keys away from Input, and which status
 * each way of closing leaves. Events go to the headless game and take effect in Step(), after
 * which both sides are read to see which of them got the input.
 */
#include "engine/platform/ScreenKeyboard.h"

#include <gtest/gtest.h>

#include "engine/platform/Input.h"
#include "support/Headless.h"

namespace {

using engine::Input;
using engine::Key;
using engine::ScreenKeyboard;

class ScreenKeyboardTest : public testing_support::HeadlessFixture {};

TEST_F(ScreenKeyboardTest, TakesEveryKeySoTheGameSeesNone) {
    ScreenKeyboard::Open("ab");
    Game().Type("c\xC3\xA9");
    Game().Press(Key::Backspace);  // takes the whole two-byte character
    Game().Type("d");
    Game().Press(Key::A);
    Game().Press(Key::Tab);
    Game().Step();
    // Starting from "ab", c and é are added, Backspace removes é, and d follows: "abcd". The press
    // of Key::A adds no letter, since letters come from typed text and not from key presses.
    EXPECT_EQ(ScreenKeyboard::Text(), "abcd");
    EXPECT_TRUE(ScreenKeyboard::IsVisible());
    EXPECT_EQ(Input::TypedText(), "");
    EXPECT_FALSE(Input::KeyDown(Key::A));
    EXPECT_FALSE(Input::KeyHeld(Key::Tab));

    // Return finishes it; the releases of keys it took never reach the game, even after it closed.
    Game().Press(Key::Return);
    Game().Step();
    EXPECT_EQ(ScreenKeyboard::GetStatus(), ScreenKeyboard::Status::Done);
    EXPECT_FALSE(Input::KeyDown(Key::Return));
    EXPECT_EQ(Input::TypedText(), "");
    Game().Release(Key::Return);
    Game().Release(Key::A);
    Game().Step();
    EXPECT_FALSE(Input::KeyUp(Key::Return));
    EXPECT_FALSE(Input::KeyUp(Key::A));

    // Closed, the game has its keys again.
    Game().Press(Key::A);
    Game().Type("x");
    Game().Step();
    EXPECT_TRUE(Input::KeyDown(Key::A));
    EXPECT_EQ(Input::TypedText(), "x");
    // The text of the closed keyboard can still be read, and the x typed since has not been added
    // to it.
    EXPECT_EQ(ScreenKeyboard::Text(), "abcd");
}

TEST_F(ScreenKeyboardTest, EscapeCancelsAndKeepsTheText) {
    ScreenKeyboard::Open("");
    Game().Type("so far");
    Game().Press(Key::Escape);
    Game().Step();
    EXPECT_EQ(ScreenKeyboard::GetStatus(), ScreenKeyboard::Status::Canceled);
    EXPECT_EQ(ScreenKeyboard::Text(), "so far");
    EXPECT_FALSE(Input::KeyDown(Key::Escape));
}

TEST_F(ScreenKeyboardTest, KeyHeldAsItOpensIsReleasedIntoIt) {
    Game().Press(Key::Space);
    Game().Step();
    ASSERT_TRUE(Input::KeyHeld(Key::Space));
    // Space went down while the game had the keys. Opening takes it out of the held keys, and its
    // release after Hide() is not reported as KeyUp either, so game code cannot count on a KeyUp
    // for each KeyDown.
    ScreenKeyboard::Open("");
    Game().Step();
    EXPECT_FALSE(Input::KeyHeld(Key::Space));
    ScreenKeyboard::Hide();
    EXPECT_EQ(ScreenKeyboard::GetStatus(), ScreenKeyboard::Status::LostFocus);
    Game().Release(Key::Space);
    Game().Step();
    EXPECT_FALSE(Input::KeyUp(Key::Space));
}

TEST_F(ScreenKeyboardTest, TouchesStillReachTheGame) {
    ScreenKeyboard::Open("");
    Game().TouchDown(1, {40, 40});
    Game().Step();
    EXPECT_EQ(Input::TouchCount(), 1);
}

}  // namespace
