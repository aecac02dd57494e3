/*
 * Drives the attribute, child, collection and document helpers with small XML strings or fresh
 * documents and checks what comes back. Read tests go through Parse, which turns literal text into
 * a root element, and then ask for values that are present, empty, malformed or absent. Write
 * tests start from CreateXmlDoc, add attributes, children or collections, and either read them
 * back or compare the exact text. Number and boolean spelling is pinned down to the character,
 * because saved documents depend on it.
 */
#include "core/FXmlElementExtensions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/FCoreUtil.h"

using core::FCoreUtil;
using core::FDateTime;
using core::FDateTimeKind;
using core::FXmlElement;
using X = core::FXmlElementExtensions;
using testing::ElementsAre;

namespace {

// A failed load marks the test as failed but does not stop it, because EXPECT_TRUE lets the
// function go on and return the empty element.
FXmlElement Parse(const char* text) {
    FXmlElement root = FCoreUtil::LoadXmlString(text);
    EXPECT_TRUE(root);
    return root;
}

TEST(FXmlElementExtensionsTest, AbsentEmptyAndBadAttributesGiveTheDefault) {
    // The comma in f is skipped rather than taken as a decimal point, so "0,5" reads as 05, which
    // is 5. The integer form accepts an exponent, so "1e3" is 1000. For booleans "1" is true,
    // while "yes" does not parse and gives the default.
    const FXmlElement root = Parse(R"(<r e="" n="12" f="0,5" b="1" y="yes" big="1e3"/>)");
    EXPECT_EQ(X::GetAttrib(root, "e", 7), 7);
    EXPECT_EQ(X::GetAttrib(root, "missing", 7), 7);
    EXPECT_EQ(X::GetAttrib(root, "n", 7), 12);
    EXPECT_EQ(X::GetAttrib(root, "big", 7), 1000);
    EXPECT_EQ(X::GetAttrib(root, "f", 0.0f), 5.0f);
    EXPECT_TRUE(X::GetAttrib(root, "b", false));
    EXPECT_FALSE(X::GetAttrib(root, "y", false));

    // For strings an empty attribute is a real value, unlike for numbers above: "e" gives "" even
    // when a default is offered, and a missing name alone gives nullopt or the default.
    EXPECT_EQ(X::GetAttrib(root, "e"), std::optional<std::string>(""));
    EXPECT_EQ(X::GetAttrib(root, "missing"), std::nullopt);
    EXPECT_EQ(X::GetAttrib(root, "missing", "dflt"), "dflt");
    EXPECT_EQ(X::GetAttrib(root, "e", "dflt"), "");
}

// Two out-parameter forms differ on failure. TryGetAttrib returns false and leaves the target as
// it was, so result stays -1 and text stays "keep". GetAttrib with a default also returns false
// but overwrites the target, so the 3 read just before becomes 9.
TEST(FXmlElementExtensionsTest, OutFormsTellParsedFromDefaulted) {
    const FXmlElement root = Parse(R"(<r n="3" bad="x"/>)");
    int result = -1;
    EXPECT_FALSE(X::TryGetAttrib(root, "bad", result));
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(X::TryGetAttrib(root, "n", result));
    EXPECT_EQ(result, 3);
    EXPECT_FALSE(X::GetAttrib(root, "bad", result, 9));
    EXPECT_EQ(result, 9);
    std::string text = "keep";
    EXPECT_FALSE(X::TryGetAttrib(root, "missing", text));
    EXPECT_EQ(text, "keep");
}

TEST(FXmlElementExtensionsTest, ChildrenSkipOtherNodeKinds) {
    // The root holds a bare text "c" and a comment before the first <c> element, so a lookup that
    // matched on content or took the first node would go wrong. The value of the first <c>
    // includes nested text, "first" plus "!". The spaces around 5 do not stop it from parsing,
    // while "x" does not parse and yields the default 4.
    const FXmlElement root = Parse("<r>c<!--c--><c>first<i>!</i></c><c>second</c><n> 5 </n><d>x</d></r>");
    EXPECT_EQ(X::GetChildValue(root, "c", "none"), "first!");
    EXPECT_EQ(X::GetChildValue(root, "missing", "none"), "none");
    EXPECT_EQ(X::GetChildValue(root, "n", 0), 5);
    EXPECT_EQ(X::GetChildValue(root, "d", 4), 4);

    std::vector<std::string> names;
    for (FXmlElement child : X::Elements(root)) names.emplace_back(child.Name());
    EXPECT_THAT(names, ElementsAre("c", "c", "n", "d"));
    int count = 0;
    for ([[maybe_unused]] FXmlElement child : X::Elements(root, "c")) ++count;
    EXPECT_EQ(count, 2);
}

TEST(FXmlElementExtensionsTest, TextJoinsInDocumentOrderAtAnyDepth) {
    // Each letter sits in a different place: plain text, nested elements, a CDATA section and text
    // after a closed branch. The comment's x must not appear, and <j/> adds nothing.
    const FXmlElement mixed = Parse("<r><s>a<i>b<j/><k>c</k></i><![CDATA[d]]><!--x--><i><j>e</j></i>f</s></r>");
    EXPECT_EQ(X::GetChildValue(mixed, "s", ""), "abcdef");

    // A save handed over by a player may nest its elements however deep.
    constexpr int cLevels = 100000;
    // One "t" goes in at levels 0, 1000, 2000 and so on, which makes 100000 / 1000 = 100 of them.
    // The "!" follows the closing tags, so the walk has to climb back out of the whole nest to
    // find it. A walk that called itself once per level would need 100000 stack frames here.
    std::string deep = "<r><SavedState>";
    for (int i = 0; i < cLevels; ++i) deep += "<e>" + std::string(i % 1000 == 0 ? "t" : "");
    for (int i = 0; i < cLevels; ++i) deep += "</e>";
    deep += "!</SavedState></r>";
    const FXmlElement root = Parse(deep.c_str());
    const std::string expected = std::string(cLevels / 1000, 't') + "!";
    EXPECT_EQ(X::GetChildValue(root, "SavedState", ""), expected);
    EXPECT_EQ(X::InnerText(root), expected);
}

// The fallback carries kind Local so that the source of the kind shows. When the child exists but
// its text is bad or negative, the result takes the fallback's 42 ticks with the requested kind,
// or Unspecified if none is given. When the child is missing, the fallback comes back as it is.
TEST(FXmlElementExtensionsTest, DateTimeChildTakesTheKindAndFallsBackToTheDefaultsTicks) {
    const FXmlElement root = Parse("<r><d>abc</d><t>100</t><neg>-5</neg></r>");
    const FDateTime fallback{42, FDateTimeKind::Local};
    EXPECT_EQ(X::GetChildValue(root, "d", fallback, FDateTimeKind::Utc), (FDateTime{42, FDateTimeKind::Utc}));
    EXPECT_EQ(X::GetChildValue(root, "t", fallback, FDateTimeKind::Utc), (FDateTime{100, FDateTimeKind::Utc}));
    EXPECT_EQ(X::GetChildValue(root, "neg", fallback), (FDateTime{42, FDateTimeKind::Unspecified}));
    EXPECT_EQ(X::GetChildValue(root, "missing", fallback, FDateTimeKind::Utc), fallback);
}

TEST(FXmlElementExtensionsTest, DictionariesSkipBadEntriesAndKeepTheLastOfAKey) {
    // In D the entry without a Key and the one whose Value is "x" are dropped, and the element
    // name does not matter, so <Other> counts. The second "a" replaces 1 with 4 but keeps the
    // first position, which leaves a=4, c=3.
    const FXmlElement root = Parse(R"(<r><D>
        <E Key="a" Value="1"/><E Value="2"/><E Key="b" Value="x"/><Other Key="c" Value="3"/><E Key="a" Value="4"/>
    </D><S><E Key="-1" Value="no"/><E Value="none"/><E Key="2" Value="two"/></S></r>)");
    const auto ints = X::GetChildDictInt(root, "D");
    ASSERT_TRUE(ints);
    EXPECT_EQ(ints->size(), 2u);
    EXPECT_EQ(ints->at("a"), 4);
    EXPECT_EQ(ints->begin()->first, "a");
    EXPECT_EQ(ints->at("c"), 3);

    // The -1 passed here is the key that stands for "no usable key". An entry that really says
    // Key="-1" is therefore dropped along with the one that has no Key, and 2 alone remains.
    const auto strings = X::GetChildDictIntString(root, "S", -1);
    ASSERT_TRUE(strings);
    EXPECT_EQ(strings->size(), 1u);
    EXPECT_EQ(strings->at(2), "two");

    // With the last argument true a missing child gives nullopt; without it the result is an empty
    // dictionary, so callers can loop over it directly.
    EXPECT_EQ(X::GetChildDictBool(root, "missing", "Key", "Value", true), std::nullopt);
    EXPECT_TRUE(X::GetChildDictBool(root, "missing")->empty());
}

// Writers and readers both rely on their default entry and attribute names here, so a default
// changed on one side alone makes these comparisons fail.
TEST(FXmlElementExtensionsTest, WrittenCollectionsReadBack) {
    FXmlElement root = FCoreUtil::CreateXmlDoc("Root");
    core::FOrderedDict<std::string, FDateTime> stamps;
    stamps["x"] = FDateTime{123456789, FDateTimeKind::Unspecified};
    X::AddChildDictDateTimeTicks(root, "Stamps", stamps);
    core::FOrderedDict<std::string, std::string> texts;
    texts["k"] = "v";
    X::AddChildDict(root, "Texts", texts);
    X::AddChildList(root, "List", std::vector<std::string>{"one", "two"});

    EXPECT_EQ(*X::GetChildDictDateTimeTicks(root, "Stamps"), stamps);
    EXPECT_EQ(*X::GetChildDictString(root, "Texts"), texts);
    EXPECT_THAT(*X::GetChildListString(root, "List"), ElementsAre("one", "two"));
}

TEST(FXmlElementExtensionsTest, FloatTextForms) {
    FXmlElement root = FCoreUtil::CreateXmlDoc("Root");
    EXPECT_EQ(X::InnerText(X::AddChildValue(root, "a", 0.1f)), "0.1");
    // 16777217 is not a float; its neighbour needs all nine digits to read back.
    const float nineDigits = 0.123456791f;
    EXPECT_EQ(X::InnerText(X::AddChildValue(root, "b", nineDigits)), "0.123456791");
    EXPECT_EQ(X::InnerText(X::AddChildValue(root, "c", 1e-5f)), "1E-05");
    EXPECT_EQ(X::InnerText(X::AddChildValue(root, "d", 12345678.0f)), "12345678");
    EXPECT_EQ(X::InnerText(X::AddChildValue(root, "e", true)), "True");

    // Dictionary values are written with seven significant digits, unlike AddChildValue above. The
    // same 0.123456791f becomes 0.1234568, and 12345678 becomes 1.234568E+07, so a float stored
    // this way may not read back exactly.
    core::FOrderedDict<std::string, float> floats;
    floats["f"] = nineDigits;
    floats["g"] = 12345678.0f;
    const FXmlElement dict = X::AddChildDict(root, "Floats", floats);
    const FXmlElement first = X::GetChild(dict, "Entry");
    EXPECT_EQ(X::GetAttrib(first, "Value", ""), "0.1234568");
    EXPECT_EQ(X::GetAttrib(first.Wrap(first.Node().next_sibling()), "Value", ""), "1.234568E+07");
}

TEST(FXmlElementExtensionsTest, ShortestFloatText) {
    // Exponents are written with a sign and at least two digits. Ten million needs one significant
    // digit and takes the exponent form, while 12345678 needs eight and stays plain.
    const std::pair<float, const char*> cases[] = {
        {10, "10"},      {2.5f, "2.5"},          {0.1f, "0.1"},     {1e-5f, "1E-05"},
        {1e7f, "1E+07"}, {12345678, "12345678"}, {-0.25f, "-0.25"}, {3.4028235e38f, "3.4028235E+38"}};
    for (auto [value, text] : cases) EXPECT_EQ(core::FNumberFormat::Shortest(value), text) << text;
}

TEST(FXmlElementExtensionsTest, AttributePairsMustPairUp) {
    FXmlElement root = FCoreUtil::CreateXmlDoc("Root", {"A", 1, "B", 2.5f, "C", false});
    EXPECT_EQ(X::ConvertDocToString(root, false),
              R"(<?xml version="1.0" encoding="utf-16"?><Root A="1" B="2.5" C="False" />)");
    // The count is checked before anything is written: the call throws, and even the complete pair
    // X="1" is not added.
    EXPECT_THROW(X::AddAttributes(root, {"X", "1", "Y"}), std::invalid_argument);
    EXPECT_FALSE(root.Node().attribute("X"));
    EXPECT_THROW(FCoreUtil::CreateXmlDoc("Root", {"odd"}), std::invalid_argument);

    // The root already holds A, B and C in that order. Finding A last shows that the new pair goes
    // to the end instead of changing the first A in place, which would leave C last.
    X::AddAttributes(root, {"A", "again"});
    EXPECT_STREQ(root.Node().last_attribute().name(), "A");
    EXPECT_STREQ(root.Node().last_attribute().value(), "again");
}

TEST(FXmlElementExtensionsTest, DocumentTextCoversTheWholeDocument) {
    const FXmlElement root = Parse(R"(<?xml version="1.0" standalone="yes"?><a><b>text</b><c x="1"><d/></c></a>)");
    // The conversion starts from the innermost element and still prints from the declaration down.
    // The declaration gains the utf-16 encoding and keeps its standalone value, an element holding
    // text stays on one line, and no line break follows the last tag.
    const FXmlElement deep = X::GetChild(X::GetChild(root, "c"), "d");
    EXPECT_EQ(X::ConvertDocToString(deep),
              "<?xml version=\"1.0\" encoding=\"utf-16\" standalone=\"yes\"?>\n"
              "<a>\n  <b>text</b>\n  <c x=\"1\">\n    <d />\n  </c>\n</a>");
}

TEST(FXmlElementExtensionsTest, DocumentTextKeepsLineBreaksAndTabsThroughAReload) {
    // A reader folds raw line breaks and tabs in attribute values into spaces, and carriage returns in text into
    // line feeds, so the writer must spell them as character references.
    FXmlElement root = FCoreUtil::CreateXmlDoc("Root", {"Note", "one\ntwo\tthree\r"});
    X::AddChild(root, "Text", std::string("a\r\nb"));
    const FXmlElement back = FCoreUtil::LoadXmlString(X::ConvertDocToString(root, true));
    ASSERT_TRUE(back);
    EXPECT_EQ(X::GetAttrib(back, "Note"), std::optional<std::string>("one\ntwo\tthree\r"));
    EXPECT_EQ(X::GetChildValue(back, "Text", ""), "a\r\nb");
}

TEST(FXmlElementExtensionsTest, NewDocumentsAreSeparate) {
    const FXmlElement a = FCoreUtil::CreateXmlDoc("A");
    const FXmlElement b = FCoreUtil::CreateXmlDoc("A");
    EXPECT_NE(&a.Document(), &b.Document());
    EXPECT_FALSE(a.Node().first_attribute());
}

TEST(FXmlElementExtensionsTest, WalksAndRemoval) {
    FXmlElement root = Parse("<a>t<b/><!--c--></a>");
    std::vector<std::string> order;
    // Elements have a name and no value, while text and comment nodes have a value and no name, so
    // joining the two labels each node by whichever it has. Leaves get both the entering and the
    // leaving call.
    X::DoDepthFirst(
        root, [&](const FXmlElement& n) { order.push_back(std::string("+") + n.Node().name() + n.Node().value()); },
        [&](const FXmlElement& n) { order.push_back(std::string("-") + n.Node().name() + n.Node().value()); });
    EXPECT_THAT(order, ElementsAre("+a", "+t", "-t", "+b", "-b", "+c", "-c", "-a"));
    X::RemoveFromParent(X::GetChild(root, "b"));
    EXPECT_FALSE(X::GetChild(root, "b"));
}

}  // namespace
