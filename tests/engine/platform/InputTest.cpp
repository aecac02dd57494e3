/*
 * Feeds raw mouse, touch, key, text and focus events to a headless game, runs a frame with Step(),
 * and checks what Input then reports for that frame. Events take effect in the Step() that follows
 * them, so the checks come after it, and several events sent before one Step() share a frame. The
 * tests settle how the left button doubles as a touch, how fingers are numbered, which corner
 * positions count from, and how long a press, a pointer event or typed text stays visible.
 */
#include "engine/platform/Input.h"

#include <gtest/gtest.h>

#include "support/Headless.h"

namespace {

using engine::Input;
using engine::Key;
using engine::PointerEvent;
using engine::TouchPhase;
using engine::Vector2;

class InputTest : public testing_support::HeadlessFixture {
protected:
    // Returns a reference, so it needs a touch to refer to even when there is none: EXPECT_EQ
    // records the wrong count but does not stop the test, and the static default keeps front()
    // from being called on an empty list.
    const engine::Touch& OnlyTouch() {
        EXPECT_EQ(Input::TouchCount(), 1);
        static const engine::Touch none{};
        return Input::TouchCount() > 0 ? Input::Touches().front() : none;
    }
};

TEST_F(InputTest, LeftButtonIsFingerZeroThroughItsPhases) {
    Game().MouseDown({100, 200});
    Game().Step();
    EXPECT_EQ(OnlyTouch().fingerId, 0);
    EXPECT_EQ(OnlyTouch().phase, TouchPhase::Began);
    EXPECT_EQ(OnlyTouch().position, Vector2(100, 200));
    EXPECT_TRUE(Input::MouseButtonDown(0));

    // Held still: a stationary touch every frame, as a resting finger gives.
    for (int frame = 0; frame < 3; ++frame) {
        Game().Step();
        EXPECT_EQ(OnlyTouch().phase, TouchPhase::Stationary);
        EXPECT_TRUE(Input::MouseButton(0));
        EXPECT_FALSE(Input::MouseButtonDown(0));
    }

    // Two moves in one frame give one touch update. Its position is the last one, and its delta
    // runs from the previous frame: (130, 180) - (100, 200) = (30, -20), not the (20, -10) from
    // the move in between.
    Game().MouseMove({110, 190});
    Game().MouseMove({130, 180});
    Game().Step();
    EXPECT_EQ(OnlyTouch().phase, TouchPhase::Moved);
    EXPECT_EQ(OnlyTouch().position, Vector2(130, 180));
    EXPECT_EQ(OnlyTouch().deltaPosition, Vector2(30, -20));

    Game().MouseUp({130, 180});
    Game().Step();
    EXPECT_EQ(OnlyTouch().phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::MouseButtonUp(0));

    // The ended touch is still listed in the frame of its release, so the list is empty only one
    // frame later.
    Game().Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, PositionsCountFromTheBottomLeft) {
    const auto screen = testing_support::Headless::cDefaultScreen;
    Game().MouseMove({0, 0});
    Game().Step();
    EXPECT_EQ(Input::MousePosition(), Vector2(0, 0));
    Game().TouchDown(7, {static_cast<float>(screen.x), static_cast<float>(screen.y)});
    Game().Step();
    // The touch may land up to half a pixel from the corner, while the mouse position above must
    // match exactly.
    EXPECT_NEAR(OnlyTouch().position.x, screen.x, 0.5f);
    EXPECT_NEAR(OnlyTouch().position.y, screen.y, 0.5f);
}

TEST_F(InputTest, OtherButtonsMakeNoTouch) {
    Game().MouseDown({50, 50}, 1);
    Game().Step();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_TRUE(Input::MouseButtonDown(1));
    EXPECT_TRUE(Input::MouseButton(1));
    EXPECT_FALSE(Input::MouseButton(0));
}

TEST_F(InputTest, QuickClickIsNotLost) {
    // Press and release arrive before the same Step(), yet the touch is spread over two frames,
    // Began and then Ended, so that code which looks once a frame sees both.
    Game().MouseDown({10, 20});
    Game().MouseUp({10, 20});
    Game().Step();
    EXPECT_EQ(OnlyTouch().phase, TouchPhase::Began);
    Game().Step();
    EXPECT_EQ(OnlyTouch().phase, TouchPhase::Ended);
    Game().Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, RealFingersAreNumberedLikeAPhones) {
    Game().TouchDown(501, {10, 10});
    Game().TouchDown(502, {20, 20});
    Game().Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::Touches()[0].fingerId, 0);
    EXPECT_EQ(Input::Touches()[1].fingerId, 1);

    // The first finger lifts; the second keeps its number, and a new finger takes the free one.
    Game().TouchUp(501, {10, 10});
    // The lift gets a frame of its own, so number 0 is free again before finger 503 goes down.
    Game().Step();
    Game().TouchDown(503, {30, 30});
    Game().TouchMove(502, {25, 20});
    Game().Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    // The list is not sorted by number: finger 502 comes first with number 1, and the newcomer
    // follows with number 0. An index into Touches() is therefore no substitute for fingerId.
    EXPECT_EQ(Input::Touches()[0].fingerId, 1);
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(Input::Touches()[1].fingerId, 0);
    EXPECT_EQ(Input::Touches()[1].phase, TouchPhase::Began);

    Input::SetMultiTouchEnabled(false);
    Game().Step();
    EXPECT_EQ(Input::TouchCount(), 1);
}

TEST_F(InputTest, LosingFocusCancelsHeldTouches) {
    Game().MouseDown({10, 10});
    Game().Step();
    // No button release is sent. Losing focus alone ends the touch, as Canceled and not Ended, and
    // lets go of the button.
    Game().Focus(false);
    Game().Step();
    EXPECT_EQ(OnlyTouch().phase, TouchPhase::Canceled);
    EXPECT_FALSE(Input::MouseButton(0));
}

TEST_F(InputTest, PointerEventsCountFromTheTopLeft) {
    const float height = testing_support::Headless::cDefaultScreen.y;
    Game().MouseDown({100, 700});
    Game().MouseMove({120, 690});
    Game().MouseUp({120, 690});
    Game().MouseMove({130, 690});  // no button held: no event
    Game().Step();
    // Unlike touch moves, pointer events are not merged into one state a frame: press, drag and
    // release all survive a single Step(), in order. Their y is flipped from the position sent, so
    // 700 becomes height - 700.
    const auto& events = Input::PointerEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, PointerEvent::Type::Press);
    EXPECT_EQ(events[0].position, Vector2(100, height - 700));
    EXPECT_EQ(events[1].type, PointerEvent::Type::Drag);
    EXPECT_EQ(events[1].button, 0);
    EXPECT_EQ(events[2].type, PointerEvent::Type::Release);
    Game().Step();
    EXPECT_TRUE(Input::PointerEvents().empty());
}

TEST_F(InputTest, TypedTextHasEditingKeysButNotTabOrEscape) {
    Game().Type("h\xC3\xA9");  // "hé"
    Game().Press(Key::Backspace);
    Game().Repeat(Key::Backspace);
    Game().Press(Key::Tab);
    Game().Press(Key::Escape);
    Game().Type("\t");
    Game().Press(Key::Return);
    Game().Step();
    // The press and the repeat of Backspace each add a \b and Return adds \n. They are passed on
    // as characters and not applied, so the é stays in the text in front of them.
    EXPECT_EQ(Input::TypedText(), "h\xC3\xA9\b\b\n");
    Game().Step();
    EXPECT_EQ(Input::TypedText(), "");
}

TEST_F(InputTest, LongTextArrivesWhole) {
    // Each é is two bytes, 80 in all, so the pieces have to be joined within one frame and none
    // may replace the one before it.
    std::string text;
    for (int i = 0; i < 40; ++i) text += "\xC3\xA9";  // more than one event holds, cut between characters
    Game().Type(text);
    Game().Step();
    EXPECT_EQ(Input::TypedText(), text);
}

TEST_F(InputTest, KeysGoDownOnceAndStayHeld) {
    Game().Press(Key::LeftShift);
    Game().Press(Key::Tab);
    Game().Press(Key::F11);
    Game().Step();
    EXPECT_TRUE(Input::KeyDown(Key::Tab));
    EXPECT_TRUE(Input::KeyDown(Key::F11));
    EXPECT_TRUE(Input::ShiftHeld());

    Game().Repeat(Key::Tab);
    Game().Step();
    EXPECT_FALSE(Input::KeyDown(Key::Tab)) << "a repeat is not a new press";
    EXPECT_TRUE(Input::KeyHeld(Key::Tab));

    Game().Release(Key::Tab);
    Game().Release(Key::LeftShift);
    // Shift changes hands within one frame: ShiftHeld() accepts either side, while KeyHeld() tells
    // the two keys apart.
    Game().Press(Key::RightShift);
    Game().Step();
    EXPECT_TRUE(Input::KeyUp(Key::Tab));
    EXPECT_FALSE(Input::KeyHeld(Key::Tab));
    EXPECT_TRUE(Input::ShiftHeld());
    EXPECT_FALSE(Input::KeyHeld(Key::LeftShift));
}

TEST_F(InputTest, EscapeIsTheBackKey) {
    Game().Press(Key::Escape);
    Game().Step();
    EXPECT_TRUE(Input::KeyDown(Key::Escape));
    EXPECT_EQ(Input::TypedText(), "");
}

}  // namespace
