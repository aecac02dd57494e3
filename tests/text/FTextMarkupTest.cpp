/*
 * Runs small pieces of label markup through the parser and checks the spans that come out: their
 * text, their colour, how many there are, and how the cursor counts across them. Most tests go
 * through one helper, which parses into a document element held by the fixture, so a test can also
 * look at what a parse left behind there. The tests on named colours, images, nicknames and game
 * elements first install hooks, because the parser asks the game for those. The hooks are static
 * and outlive a test unless they are reset or removed.
 */
#include <gtest/gtest.h>

#include "text/FLoc.h"
#include "text/FTextBuilder.h"
#include "text/FontFixture.h"
#include "text/Utf16.h"

namespace text {
namespace {

class FTextMarkupTest : public FontFixture {
protected:
    // The parsed tree goes into mDoc, so a second call in the same test replaces what the first
    // one left there.
    FTextSpans Parse(const std::string& markup) {
        return FTextBuilder::GetSpansFromMarkup(markup, nullptr, engine::Color::White(), mDoc);
    }
    static std::string TextOf(const FTextSpan& span) {
        // A span that holds no string counts as an image, so a wrong span type shows up as a text
        // mismatch rather than a crash.
        const auto* s = dynamic_cast<const FTextSpanString*>(&span);
        return s ? ToUtf8(s->Text) : "<image>";
    }

    core::FXmlElement mDoc;
};

const engine::Color cRed{1, 0, 0, 1};
const engine::Color cGreen{0, 1, 0, 1};

TEST_F(FTextMarkupTest, ColourRunsNestAndEndWithTheirElement) {
    // The bare color element around "e" has neither hex nor name and so keeps the red around it.
    // "d" and "e" stay two spans although their colours are equal, which makes six.
    const FTextSpans spans = Parse("a<color hex='FF0000'>b<color hex='00FF00'>c</color>d<color>e</color></color>f");
    const std::pair<const char*, engine::Color> want[] = {
        {"a", engine::Color::White()}, {"b", cRed}, {"c", cGreen}, {"d", cRed}, {"e", cRed},
        {"f", engine::Color::White()}};
    ASSERT_EQ(spans.size(), std::size(want));
    for (std::size_t i = 0; i < spans.size(); ++i) {
        EXPECT_EQ(TextOf(*spans[i]), want[i].first);
        EXPECT_EQ(spans[i]->Color, want[i].second) << i;
    }
}

TEST_F(FTextMarkupTest, BadColoursGiveBlackAndNamesAskTheGame) {
    FTextHost::ColorByName = [](const std::string& name) { return name == "Gold" ? cGreen : engine::Color::White(); };
    // One bad pair of digits spoils the whole value: FFZZ00 gives black, not red with the bad part
    // set to zero.
    const FTextSpans spans = Parse("<color hex='FFZZ00'>x</color><color name='Gold'>y</color>");
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(spans[0]->Color, engine::Color::Black());
    EXPECT_EQ(spans[1]->Color, cGreen);
}

TEST_F(FTextMarkupTest, WhiteSpaceAndEntitiesAreKept) {
    const FTextSpans spans = Parse("  two  words &amp; &lt;three&gt;\n");
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(TextOf(*spans[0]), "  two  words & <three>\n");
    // Leading zeros are allowed, D7FF and E000 are the code points on either side of the
    // surrogates, and 1114111 is 10FFFF in decimal, the highest there is.
    const FTextSpans references = Parse("&#65;&#x41;&#0065;&#xD7FF;&#xE000;&#x10FFFF;&#1114111;");
    ASSERT_EQ(references.size(), 1u);
    EXPECT_EQ(TextOf(*references[0]), "AAA\uD7FF\uE000\U0010FFFF\U0010FFFF");
    // The lone space between two elements must survive as a span of its own, or "a" and "b" would
    // run together.
    const FTextSpans between = Parse("<color hex='FF0000'>a</color> <color hex='FF0000'>b</color>");
    ASSERT_EQ(between.size(), 3u);
    EXPECT_EQ(TextOf(*between[1]), " ");
}

TEST_F(FTextMarkupTest, MalformedMarkupBecomesOneVisibleErrorSpan) {
    // The numbers sit just past each limit: 1114112 is 110000 in hex. 4294967361 is 2^32 + 65,
    // which would pass for "A" if the value wrapped at 32 bits.
    for (const std::string bad :
         {"a < b", "fish & chips", "&nbsp", "<color>open", "&#;", "&#x;", "&#12", "&1a;", "&amp;&", "&#0;", "&#x0;",
          "&#xD800;", "&#xdfff;", "&#x110000;", "&#1114112;", "&#99999999;", "&#4294967361;", "&#x100000041;"}) {
        const FTextSpans spans = Parse(bad);
        ASSERT_EQ(spans.size(), 1u) << bad;
        EXPECT_EQ(TextOf(*spans[0]), "PARSE_ERROR: " + bad);
        // A failed parse must leave the element with nothing to draw; the error text exists only
        // in the returned spans.
        EXPECT_TRUE(FTextBuilder::GetSpansFromMarkup(mDoc, nullptr, engine::Color::White()).empty());
    }
}

TEST_F(FTextMarkupTest, LongAndDeepMarkupIsReadWithoutExhaustingTheStack) {
    for (const std::size_t length : {std::size_t{100000}, std::size_t{1000000}}) {
        SCOPED_TRACE(length);
        const std::string name = "&" + std::string(length, 'a');
        const FTextSpans bare = Parse(name + " and more");
        ASSERT_EQ(bare.size(), 1u);
        EXPECT_EQ(TextOf(*bare[0]), "PARSE_ERROR: " + name + " and more");

        const FTextSpans entities = Parse(std::string(length / 5, 'x') + "&amp;&#38;&#x26;" + "&lt;");
        ASSERT_EQ(entities.size(), 1u);
        EXPECT_EQ(TextOf(*entities[0]), std::string(length / 5, 'x') + "&&&<");

        // The longer round nests 1000000 / 7 = 142857 elements, far too many for one stack frame
        // each.
        const std::size_t depth = length / 7;
        std::string nested = "<color hex='FF0000'>";
        for (std::size_t i = 0; i < depth; ++i) nested += "<b>";
        nested += "deep";
        for (std::size_t i = 0; i < depth; ++i) nested += "</b>";
        const FTextSpans deep = Parse(nested + "</color>");
        ASSERT_EQ(deep.size(), 1u);
        EXPECT_EQ(TextOf(*deep[0]), "deep");
        EXPECT_EQ(deep[0]->Color, cRed);
    }
}

TEST_F(FTextMarkupTest, ImagesNicknamesAndGameElements) {
    FTextHost::InlineImage = [](const std::string& name) {
        FInlineImage image;
        image.sourceSize = name == "Coin.png" ? engine::Vector2{20, 10} : engine::Vector2{1, 1};
        return image;
    };
    // Returning nullopt leaves the element to the parser, which then reads its content as usual;
    // that is how "inside" gets through.
    FLoc::AddSpecialXMLNodeFunc(this, "game", [](const core::FXmlElement& node) -> std::optional<std::string> {
        if (node.Name() == "coins") return std::string("12");
        return std::nullopt;
    });
    const std::string markup =
        "<color hex='FF0000'><image name='Coin.png'/><image/></color><lookup name='nickname'/><lookup name='other'/>"
        "<coins/><unknown>inside</unknown>";
    FTextSpans spans = Parse(markup);
    // The image without a name, the nickname without an event and the unknown lookup add no span,
    // which leaves the coin, "12" and "inside".
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_EQ(TextOf(*spans[0]), "<image>");
    EXPECT_EQ(spans[0]->Color, engine::Color::White());
    EXPECT_EQ(spans[0]->Length(), 1);
    EXPECT_EQ(spans[0]->WrapString(), u" ");
    EXPECT_EQ(TextOf(*spans[1]), "12");
    EXPECT_EQ(TextOf(*spans[2]), "inside");

    // The nickname's own entities are decoded too, so a name has to arrive escaped.
    FTextBuilder::AddNicknameEvent([] { return std::string("Sam &amp; Co"); });
    spans = Parse(markup);
    ASSERT_EQ(spans.size(), 4u);
    EXPECT_EQ(TextOf(*spans[1]), "Sam & Co");
    FTextBuilder::RemoveNicknameEvent();
    FLoc::RemoveSpecialXMLNodeFunc(this, "game");
}

TEST_F(FTextMarkupTest, TheCursorAddressesSpansByOneIndex) {
    const FTextSpans spans = Parse("ab<color hex='FF0000'>c d</color>");
    FTextSpanListHelper cursor(spans);
    EXPECT_EQ(cursor.TotalLength(), 5);
    EXPECT_EQ(cursor.GetWrapString(), u"abc d");
    // Index 3 is past the two characters of "ab", so it lands on character 3 - 2 = 1 of the second
    // span, the space. The last valid index is 4.
    cursor.SetIndex(3);
    EXPECT_EQ(cursor.Span(), spans[1].get());
    EXPECT_EQ(cursor.IndexWithinSpan(), 1);
    EXPECT_TRUE(cursor.IsWhiteSpace());
    EXPECT_THROW(cursor.SetIndex(5), std::out_of_range);
}

}  // namespace
}  // namespace text
