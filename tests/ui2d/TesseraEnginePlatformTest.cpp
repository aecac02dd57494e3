/*
 * Checks the layer that feeds the engine's input and window size to the interface driver. Typed
 * UTF-8 becomes UTF-16, key presses are read per frame, and the driver sends text, Tab and
 * Shift+Tab to its listeners through one key input signal. The tests feed events to the engine's
 * input, finish a frame and then look at what the platform or the driver reports.
 */
#include <gtest/gtest.h>

#include "engine/platform/Input.h"
#include "support/EngineFixture.h"
#include "support/Headless.h"
#include "support/TesseraFixture.h"
#include "ui2d/TesseraEnginePlatform.h"

using ui2d::TesseraEnginePlatform;

namespace {

TEST(TesseraEnginePlatformTest, TypedTextBecomesUtf16) {
    struct Case {
        std::string utf8;
        std::u16string expected;
    };
    // A character beyond the basic plane becomes a surrogate pair. A sequence cut short gives one
    // U+FFFD. C0 can never start a character and A0 may not follow ED, so in the last two rows
    // each byte is replaced by itself.
    const Case cases[] = {
        {"abc", u"abc"},
        {"\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"},
        {"\xE0\xB8\x81", u"\u0E01"},
        {"\xF0\x9F\x98\x80", u"\U0001F600"},
        {"a\xC3", u"a\uFFFD"},
        {"\xC0\xAF", u"\uFFFD\uFFFD"},
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) EXPECT_EQ(TesseraEnginePlatform::ToUtf16(c.utf8), c.expected) << c.utf8;
}

class TesseraEnginePlatformKeysTest : public testing_support::EngineFixture {
protected:
    void TearDown() override {
        // The input state is static, so keys still held here would be seen as held by the next
        // test.
        engine::Input::Reset();
        EngineFixture::TearDown();
    }
};

TEST_F(TesseraEnginePlatformKeysTest, KeysAndTextComeFromTheEnginesInput) {
    TesseraEnginePlatform platform;
    engine::Input::BeginFrame();
    engine::Input::FeedText("h\xC3\xA9");
    engine::Input::FeedKey(engine::Key::LeftShift, true, false);
    engine::Input::FeedKey(engine::Key::Tab, true, false);
    engine::Input::EndFrame();
    EXPECT_EQ(platform.TypedText(), u"h\u00E9");
    EXPECT_TRUE(platform.TabWentDown());
    EXPECT_TRUE(platform.ShiftHeldWithTab());
    EXPECT_FALSE(platform.EscapeWentDown());
    EXPECT_EQ(platform.DeviceOrientation(), ui2d::ScreenOrientation::Unknown);
}

}  // namespace

namespace {

class TesseraOnTheEngineTest : public testing_support::EngineFixture {};

class TesseraKeysOnTheEngineTest : public testing_support::HeadlessFixture {};

// A quick Shift+Tab lets Shift go in the frame of the Tab press: the press itself says that Shift was down.
TEST_F(TesseraKeysOnTheEngineTest, ShiftTabCountsAsBackwardsWhenShiftIsLetGoInTheSameFrame) {
    ui2d::Tessera* driver = ui2d::Tessera::Create();
    driver->Init(testing_support::GameTesseraParams());
    std::u16string received;
    driver->SignalKeyInput().Add(driver, "record", [&received](std::u16string input) { received += input; });
    struct Case {
        bool shiftBefore;  // Shift goes down before the Tab press and up after it
        bool shiftAfter;   // Shift goes down after the Tab press and stays down to the frame's end
        std::u16string expected;
    };
    // Going backwards arrives as \v and going forwards as \t. In the first row Shift is up when
    // the frame ends and in the last it is down, so a driver that looked only at the state at the
    // end of the frame would get both wrong.
    for (const Case& c : {Case{true, false, u"\v"}, Case{false, false, u"\t"}, Case{false, true, u"\t"}}) {
        received.clear();
        if (c.shiftBefore) Game().Press(engine::Key::LeftShift);
        Game().Press(engine::Key::Tab);
        if (c.shiftBefore) Game().Release(engine::Key::LeftShift);
        if (c.shiftAfter) Game().Press(engine::Key::LeftShift);
        Game().Release(engine::Key::Tab);
        Game().Step();
        EXPECT_EQ(received, c.expected) << "shift before " << c.shiftBefore << ", after " << c.shiftAfter;
        // Lets go of the Shift that the last row leaves down, and the step keeps this release out
        // of the next row's frame.
        Game().Release(engine::Key::LeftShift);
        Game().Step();
    }
}

TEST_F(TesseraOnTheEngineTest, TheDriverTakesTheEnginesWindowSize) {
    ui2d::Tessera* driver = ui2d::Tessera::Create();
    // A second platform object reads the same window, which gives a width to compare with and
    // spares the test a fixed number.
    TesseraEnginePlatform reference;
    driver->Init(testing_support::GameTesseraParams());
    EXPECT_EQ(ui2d::Tessera::Screen()->PixelWidth, reference.PixelSize().x);
    EXPECT_TRUE(ui2d::Tessera::Screen()->IsLandscape());
}

}  // namespace
