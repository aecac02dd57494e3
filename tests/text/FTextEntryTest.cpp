/*
 * Drives a text field through typed keys, touches, focus changes and the two kinds of screen
 * keyboard, and checks its plain text, its label and the handlers that run. The field keeps plain
 * text inside, and escaping matters where text enters or leaves it. Fonts and atlas are loaded
 * before a field is made, and a frame is drawn before a touch is aimed at it. Keyboard callbacks
 * and the screen keyboard are static, so they are cleared after each test.
 */
#include "text/FTextEntry.h"

#include <gtest/gtest.h>

#include "LabelStageFixture.h"
#include "engine/Time.h"
#include "engine/platform/ScreenKeyboard.h"
#include "ui2d/FTouchManager.h"

namespace text {
namespace {

class FTextEntryTest : public LabelStageFixture {
protected:
    void SetUp() override {
        LabelStageFixture::SetUp();
        LoadDynamicSans();
        testing_support::WriteAtlas(mAssets.Path(), "Atlases/UIAtlas", {{"WhiteSquare.png"}});
        ui2d::FAtlasManager::Shared().LoadAtlas("Atlases/UIAtlas", ui2d::FAtlas::eUnloadStrategy::NeverUnload,
                                                engine::FilterMode::Point);
    }
    void TearDown() override {
        // A test may leave a callback here that refers to its own locals, which are gone by now.
        ui2d::Tessera::OpenAppKeyboard = nullptr;
        engine::ScreenKeyboard::Reset();
        LabelStageFixture::TearDown();
    }

    engine::Ref<FTextEntry> MakeField(int limit, float width = 140.0f, bool escaped = true) {
        auto field = engine::Make<FTextEntry>("Field", "DefaultStyle", 12.0f, ui2d::HorizSide::Left,
                                              ui2d::VertSide::CenterY, limit, false, escaped);
        mStage->AddChild(field.Get());
        field->DockInside(mStage.Get(), ui2d::InnerDock::Center, width, 20.0f);
        return field;
    }

    /// A finger put down at the middle of the field, offered to the field's touch area as the HUD would.
    void Press(FTextEntry& field) {
        // The touch manager is given a list with just this collider, so no other receiver competes
        // for the finger. The callback stays installed after the call and holds a plain pointer,
        // so the field has to live as long as touches are processed.
        ui2d::FUICollider* collider = field.Collider();
        ui2d::Tessera::TouchManager()->OnGetPriorityList = [collider](ui2d::FTouchManager::ReceiverList& list) {
            list.clear();
            list.emplace_back(collider);
        };
        engine::Vector2 min, max;
        field.CalculateExtentsInScreenSpace(min, max, false);
        ui2d::FTouch touch;
        // The middle of the field's screen rectangle lies inside it whatever its size or place.
        touch.Position = (min + max) * 0.5f;
        ui2d::Tessera::TouchManager()->ProcessSingleTouch(touch, nullptr, nullptr, false);
    }

public:
    // Public because the tests are derived classes that take its address through the fixture's
    // name, which C++ refuses for a protected member.
    void OnEnter(FTextEntry* /*field*/, std::string text) { mEntered.push_back(std::move(text)); }

protected:
    std::vector<std::string> mEntered;
};

TEST_F(FTextEntryTest, TypedKeysAddDeleteAndStopAtTheLimit) {
    auto field = MakeField(24);
    field->HandleKeyInput(u"abcdefghijklmnopqrstuvwxyz0123");
    // The first 24 of 30 characters stay, a to x, and the rest are dropped.
    EXPECT_EQ(field->PlainText(), u"abcdefghijklmnopqrstuvwx");
    field->HandleKeyInput(u"\b\b");
    EXPECT_EQ(field->PlainText(), u"abcdefghijklmnopqrstuv");
    field->HandleKeyInput(u"!\b?");
    // Keys act one by one: the exclamation mark is added, deleted, and then the question mark
    // follows.
    EXPECT_EQ(field->PlainText(), u"abcdefghijklmnopqrstuv?");
    field->SetText("", false);
    // Deleting from an empty field has to do nothing.
    field->HandleKeyInput(u"\b");
    EXPECT_EQ(field->PlainText(), u"");
    EXPECT_EQ(field->TextDisplay()->Text(), "");
}

TEST_F(FTextEntryTest, EnterAddsACarriageReturnOnlyWithoutAHandler) {
    auto field = MakeField(24);
    field->HandleKeyInput(u"a<\r\n");
    // Without a handler both the carriage return and the line feed are stored as a carriage
    // return.
    EXPECT_EQ(field->PlainText(), u"a<\r\r");
    field->SetText("a<", false);
    field->HandleEnter().Add(this, &FTextEntryTest::OnEnter);
    // Adding the same method twice keeps one entry, so one Enter yields one text in mEntered
    // below.
    field->HandleEnter().Add(this, &FTextEntryTest::OnEnter);
    field->HandleKeyInput(u"\n");
    EXPECT_EQ(field->PlainText(), u"a<");
    EXPECT_EQ(mEntered, std::vector<std::string>{"a&lt;"});
}

TEST_F(FTextEntryTest, OnlyEnterHandsTheTextOutEscaped) {
    auto field = MakeField(24);
    std::vector<std::string> heard;
    const auto note = [&heard](std::string key) {
        return [&heard, key](FTextEntry*, std::string text) { heard.push_back(key + " " + text); };
    };
    field->AddHandleEscape(this, "log", note("escape"));
    field->AddHandleBackquote(this, "log", note("backquote"));
    field->AddHandleEnter(this, "log", note("enter"));
    field->AddHandleTab(this, "log", [&heard](FTextEntry*, std::string text, bool horizontal) {
        heard.push_back((horizontal ? "tab " : "shift-tab ") + text);
    });
    // The keys in order are escape, backquote, tab, vertical tab and carriage return. A vertical
    // tab arrives as shift-tab, and a key that has a handler does not enter the text.
    field->HandleKeyInput(u"a<\x1b`\t\v\r");
    EXPECT_EQ(heard, (std::vector<std::string>{"escape a<", "backquote a<", "tab a<", "shift-tab a<", "enter a&lt;"}));
    EXPECT_EQ(field->PlainText(), u"a<");
}

TEST_F(FTextEntryTest, EscapedTextsGoInPlainAndComeOutEscaped) {
    auto field = MakeField(24);
    // The second argument says that the incoming text is escaped, so it is unescaped before it is
    // stored.
    field->SetText("&lt;b&gt;", true);
    EXPECT_EQ(field->PlainText(), u"<b>");
    EXPECT_EQ(field->Text(), "&lt;b&gt;");
    auto plain = MakeField(24, 140.0f, false);
    plain->SetText("<b>", false);
    EXPECT_EQ(plain->Text(), "<b>");
}

TEST_F(FTextEntryTest, TheKeyboardPageEditsThePlainTextSoAnAmpersandStaysOne) {
    auto field = MakeField(24);
    field->SetText("a&b", false);
    std::vector<std::string> given;
    ui2d::Tessera::OpenAppKeyboard = [&](ui2d::Tessera::KeyboardFinished done, ui2d::FKeyboardOptions, std::string text,
                                         std::string) {
        given.push_back(text);
        // Answers at once, before the press returns, so the second press already starts from the
        // changed text.
        done(true, text + "!");
    };
    int wantFocus = 0;
    field->AddHandleWantFocus(this, "count", [&wantFocus](FTextEntry*) { ++wantFocus; });
    field->AddHandleWantFocus(this, "count", [&wantFocus](FTextEntry*) { ++wantFocus; });
    field->AddHandleEnter(this, &FTextEntryTest::OnEnter);
    Frame();
    Press(*field);
    Press(*field);
    // Two presses, one count each: the second handler replaced the first because owner and key
    // match.
    EXPECT_EQ(wantFocus, 2);
    // The page gets plain text. If it got the escaped form, the ampersand would arrive as &amp;
    // and grow with each round.
    EXPECT_EQ(given, (std::vector<std::string>{"a&b", "a&b!"}));
    EXPECT_EQ(field->PlainText(), u"a&b!!");
    EXPECT_EQ(mEntered.back(), "a&amp;b!!");
}

TEST_F(FTextEntryTest, ASecureFieldShowsStars) {
    auto field = MakeField(24);
    field->SetSecure(true);
    field->SetText("hello", false);
    EXPECT_EQ(field->TextDisplay()->Text(), "*****");
}

TEST_F(FTextEntryTest, TextLongerThanTheFieldKeepsItsEndInView) {
    auto field = MakeField(40, 60.0f);
    field->HandleKeyInput(u"ab");
    EXPECT_EQ(field->TextDisplay()->JustificationX(), ui2d::Sides::Left);
    // Sixteen letters no longer fit 60 points, so the label is aligned to the right and the newest
    // letters stay visible. Deleting back to two returns it to the left.
    field->HandleKeyInput(u"cdefghijklmnop");
    EXPECT_EQ(field->TextDisplay()->JustificationX(), ui2d::Sides::Right);
    field->HandleKeyInput(u"\b\b\b\b\b\b\b\b\b\b\b\b\b\b");
    EXPECT_EQ(field->TextDisplay()->JustificationX(), ui2d::Sides::Left);
}

TEST_F(FTextEntryTest, TheScreenKeyboardHandsWholeTextsThatAreNotCut) {
    auto field = MakeField(4);
    engine::ScreenKeyboard::Open("");
    field->HandleKeyInput(u"longer than four");
    // While the screen keyboard is open, input is taken as a whole text, so the limit of 4 does
    // not shorten these 16 characters.
    EXPECT_EQ(field->PlainText(), u"longer than four");
}

TEST_F(FTextEntryTest, LosingFocusHidesTheCursor) {
    auto field = MakeField(8);
    Frame();
    // A new field is already editing, without a call that gives it focus.
    EXPECT_TRUE(field->Cursor()->Visible());
    field->HandleLoseFocus();
    EXPECT_FALSE(field->Editing());
    EXPECT_FALSE(field->Cursor()->Visible());
    field->HandleGainFocus();
    EXPECT_TRUE(field->Cursor()->Visible());
}

TEST_F(FTextEntryTest, ARebuiltGlyphPageRefillsTheFieldsLabelAtOnceAndOthersAtTheirRedraw) {
    auto field = MakeField(24);
    auto elsewhere = MakeLabel("DefaultStyle", "elsewhere", 12, {100, 20}, {0, 30});
    Frame();
    field->HandleKeyInput(u"abc");
    elsewhere->SetText("other");
    // New text drops the label's drawn layers, and they stay empty until the next fill.
    EXPECT_TRUE(field->TextDisplay()->LastRenderLayers().empty());
    FFont* font = field->TextDisplay()->Font();
    font->OnFontRebuilt(font->KilnFont());
    const auto vertices = [](FLabel& label) {
        int n = 0;
        // A layer can hold spans of several nodes, so just those that belong to this label are
        // counted.
        for (ui2d::FRenderLayer* layer : label.LastRenderLayers())
            for (const auto& span : layer->Tracking())
                if (span->mNode.Get() == &label) n += span->mNumVerts;
        return n;
    };
    // Three letters with four vertices each: the field's label is refilled inside the rebuild
    // call, without a frame.
    EXPECT_EQ(vertices(*field->TextDisplay()), 12);
    // Still the nine letters of the old text. This label is marked with the current frame instead,
    // and the next redraw brings the five letters of the new one, 20 vertices.
    EXPECT_EQ(vertices(*elsewhere), 36);
    EXPECT_EQ(elsewhere->BadTextureFrame(), engine::Time::FrameCount());
    Frame();
    EXPECT_EQ(vertices(*elsewhere), 20);
}

}  // namespace
}  // namespace text
