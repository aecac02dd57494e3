/*
 * Checks a collection of small helpers for text, hashes, encodings, XML, time spans, sequences and
 * files. Most tests call a helper and compare its result with a fixed value, with emphasis on
 * empty, missing and malformed input. ReportCapture collects the log and error lines, so tests can
 * also tell whether a failure was reported or stayed silent. The tests at the end work on real
 * files in a temporary folder of their own.
 */
#include "core/FCoreUtil.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "ReportCapture.h"
#include "support/TempFolder.h"

using core::FBytes;
using core::FCoreUtil;
using testing::ElementsAre;

namespace {

class FCoreUtilTest : public ReportCapture {};

TEST_F(FCoreUtilTest, ReportFrontEndsForwardToTheirHandlerOrDropTheText) {
    // The placeholders are filled by position. LogFile has no handler here, so its text must
    // vanish without an error and without turning up among the other lines.
    FCoreUtil::Log("a {0} {1}", 1, "b");
    FCoreUtil::Error("e");
    FCoreUtil::LogFile("dropped: no handler");
    EXPECT_THAT(lines, ElementsAre(Line{"log", "a 1 b"}, Line{"error", "e"}));
}

TEST_F(FCoreUtilTest, TextHelpers) {
    // Cuts everything up to the end of the marker, wherever it stands in the text. If the marker
    // is missing, the result is empty and not the original text.
    EXPECT_EQ(FCoreUtil::TrimPrefix("abc-Items/x", "Items/"), "x");
    EXPECT_EQ(FCoreUtil::TrimPrefix("abc", "zz"), "");
    EXPECT_EQ(FCoreUtil::TrimPrefix("abcItems/", "Items/"), "");
    EXPECT_EQ(FCoreUtil::RemovePrefix("prefix-body", "prefix-"), "body");
    // A suffix that does not match leaves the text unchanged.
    EXPECT_EQ(FCoreUtil::RemoveSuffix("body.txt", ".xml"), "body.txt");
    // The match covers indexes 4 to 6, so the index just behind it is 7. A missing text gives -1.
    EXPECT_EQ(FCoreUtil::EndIndexOf("hello world", "o w"), 7);
    EXPECT_EQ(FCoreUtil::EndIndexOf("hello", "z"), -1);
    // Only a line feed without a carriage return before it gets one. Existing pairs are not
    // doubled, and a lone carriage return stays.
    EXPECT_EQ(FCoreUtil::EnsureWindowsLineEndings("a\r\nb\nc\rd"), "a\r\nb\r\nc\rd");
    EXPECT_FALSE(FCoreUtil::Valid(std::optional<std::string>()));
    EXPECT_FALSE(FCoreUtil::Valid(""));
}

TEST_F(FCoreUtilTest, StripEmojiKeepsThePlaneAndRemovesWholeAstralCharacters) {
    // Characters of two and three bytes stay. The four-byte one lies above U+FFFF and goes as a
    // whole, with no stray bytes left behind.
    EXPECT_EQ(FCoreUtil::StripEmoji("caf\xC3\xA9 \xE4\xB8\xAD\xF0\x9F\x98\x80!"), "caf\xC3\xA9 \xE4\xB8\xAD!");
    EXPECT_EQ(FCoreUtil::StripEmoji(std::optional<std::string>()), std::nullopt);
}

TEST_F(FCoreUtilTest, AlphanumericOrWhitespace) {
    EXPECT_TRUE(FCoreUtil::IsAlphanumericOrWhitespace(""));
    // Letters outside ASCII count as alphanumeric, and a tab counts as white space.
    EXPECT_TRUE(FCoreUtil::IsAlphanumericOrWhitespace("Ab 9\t\xC3\xA9\xE4\xB8\xAD"));
    EXPECT_FALSE(FCoreUtil::IsAlphanumericOrWhitespace("a-b"));
}

TEST_F(FCoreUtilTest, LowerCasingTakesEveryScriptAndKeepsStrayBytes) {
    // Letters of any script lose their capitals; bytes that are no UTF-8 pass through untouched.
    EXPECT_EQ(FCoreUtil::ToLowerInvariant("Ab \xC3\x89\xD0\x96 9"), "ab \xC3\xA9\xD0\xB6 9");
    // FF cannot occur in UTF-8, and C3 lacks its second byte. Both are copied as they are, while
    // the A before them is still lowered.
    EXPECT_EQ(FCoreUtil::ToLowerInvariant("A\xFF\xC3"), "a\xFF\xC3");
}

TEST_F(FCoreUtilTest, XmlEscapingUndoesOneLevelOnly) {
    EXPECT_EQ(FCoreUtil::EscapeXML("<a href=\"x\">'&'</a>"), "&lt;a href=&quot;x&quot;&gt;&apos;&amp;&apos;&lt;/a&gt;");
    // The ampersand that comes out of &amp; must not be read again together with lt;, or the
    // result would be a plain less-than sign.
    EXPECT_EQ(FCoreUtil::UnEscapeXML("&amp;lt;"), "&lt;");
    EXPECT_EQ(FCoreUtil::EscapeXML(""), "");
}

TEST_F(FCoreUtilTest, HexStringOffsetsAndLengths) {
    const FBytes bytes{0x01, 0xAB, 0xFF};
    // The arguments after the bytes are offset and length, and a length of -1 means up to the end.
    // The offset -3 on three bytes starts at the first one.
    EXPECT_EQ(FCoreUtil::HexString(&bytes, 1, -1), "abff");
    EXPECT_EQ(FCoreUtil::HexString(&bytes, 1, 1), "ab");
    EXPECT_EQ(FCoreUtil::HexString(&bytes, -3, 2), "01ab");
    EXPECT_EQ(FCoreUtil::HexString(nullptr), "(null)");
}

TEST_F(FCoreUtilTest, BytesFromHexString) {
    EXPECT_EQ(FCoreUtil::BytesFromHexString("0aFf"), (FBytes{0x0A, 0xFF}));
    // A bad digit gives no value and no report, whereas an odd length is also reported as an
    // error.
    EXPECT_EQ(FCoreUtil::BytesFromHexString("0g"), std::nullopt);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(FCoreUtil::BytesFromHexString("abc"), std::nullopt);
    EXPECT_THAT(Texts("error"), ElementsAre("Invalid hex string, must be a multiple of 2 in length"));
}

TEST_F(FCoreUtilTest, DigestsMatchKnownValues) {
    EXPECT_EQ(FCoreUtil::SHA1HashToString("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(FCoreUtil::HexString(FCoreUtil::SHA256Hash("abc")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    std::istringstream stream("abc");
    EXPECT_EQ(FCoreUtil::HexString(FCoreUtil::MD5Hash(stream)), "900150983cd24fb0d6963f7d28e17f72");
    // RFC 4231, test case 2.
    EXPECT_EQ(FCoreUtil::HexString(FCoreUtil::HMAC256("Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST_F(FCoreUtilTest, HashingAMissingFileRaises) {
    EXPECT_THROW(FCoreUtil::SHA1HashFile("/nonexistent/file"), std::runtime_error);
}

TEST_F(FCoreUtilTest, Base64RoundTripsAndRejectsBadText) {
    const std::string text = "h\xC3\xA9llo!";
    const FBytes bytes(text.begin(), text.end());
    const std::string encoded = FCoreUtil::EncodeBase64(bytes);
    // The accented letter takes two bytes, so there are 7 in all: two groups of three and one left
    // over, which needs two padding signs.
    EXPECT_EQ(encoded, "aMOpbGxvIQ==");
    EXPECT_EQ(FCoreUtil::DecodeBase64Utf8(encoded), text);
    // Three ways to be refused: a character outside the alphabet, a length that is no multiple of
    // four, and a letter after the padding.
    EXPECT_EQ(FCoreUtil::DecodeBase64Utf8("a*=="), std::nullopt);
    EXPECT_EQ(FCoreUtil::DecodeBase64Utf8("abc"), std::nullopt);
    EXPECT_EQ(FCoreUtil::DecodeBase64Utf8("YQ=a"), std::nullopt);
}

TEST_F(FCoreUtilTest, ToInt32IsLittleEndianAndChecksItsBounds) {
    const FBytes bytes{0x00, 0x78, 0x56, 0x34, 0x92};
    // The bytes 78 56 34 92 are read lowest first. The top bit is set, so the number is negative
    // and the expected value needs the cast.
    EXPECT_EQ(FCoreUtil::ToInt32(bytes, 1), static_cast<std::int32_t>(0x92345678));
    // Four bytes from offset 2 would reach index 5, and the array ends at index 4.
    EXPECT_THROW(FCoreUtil::ToInt32(bytes, 2), std::out_of_range);
}

TEST_F(FCoreUtilTest, LoadXmlStringReportsFailuresAndHashesOnlySuccess) {
    std::optional<FBytes> hash;
    const core::FXmlElement root = FCoreUtil::LoadXmlString("<a><b/></a>", hash);
    ASSERT_TRUE(root);
    EXPECT_EQ(root.Name(), "a");
    // The hash is the SHA-1 of the text as it was passed in.
    EXPECT_EQ(hash, FCoreUtil::SHA1Hash("<a><b/></a>"));

    // hash still holds the value from the first call, so a failed parse must clear it and not
    // leave it standing.
    EXPECT_FALSE(FCoreUtil::LoadXmlString("<a><b></a>", hash));
    EXPECT_EQ(hash, std::nullopt);
    // Text without a root element counts as a failure and is reported like the wrongly nested tags
    // before it.
    EXPECT_FALSE(FCoreUtil::LoadXmlString("just text"));
    ASSERT_EQ(Texts("error").size(), 2u);
    EXPECT_THAT(Texts("error")[0], testing::StartsWith("Failed to load/parse xml string: "));
}

TEST_F(FCoreUtilTest, LoadedElementOutlivesTheCallThatParsedIt) {
    core::FXmlElement child;
    {
        const core::FXmlElement root = FCoreUtil::LoadXmlString("<a><b x='1'/></a>");
        // The document reference goes along with the node, so child keeps the parsed tree alive
        // after root has left its scope.
        child = core::FXmlElement(root.DocumentRef(), root.Node().first_child());
    }
    EXPECT_STREQ(child.Node().attribute("x").value(), "1");
}

TEST_F(FCoreUtilTest, TimeIntervalTexts) {
    // 3725.4 is 3600 + 2 * 60 + 5.4, and the fraction is dropped. Units that are zero are left
    // out, so 0.2 seconds give an empty text.
    EXPECT_EQ(FCoreUtil::TimeIntervalToString(3725.4f), "1 hour 2 minutes 5 seconds");
    EXPECT_EQ(FCoreUtil::TimeIntervalToString(0.2f), "");
    EXPECT_EQ(FCoreUtil::TimeIntervalToString(86400), "1 day");
    EXPECT_EQ(FCoreUtil::TimeIntervalToString(2 * 86400 + 2.5f), "2 days 2 seconds");
    EXPECT_EQ(FCoreUtil::TimeIntervalToShortString(3725, 3, false, 2, 2, 2, 2, 1), "01h:02m:05s");
    // 90061 is one day, one hour, one minute and one second. The second argument allows three
    // units, so the second is dropped.
    EXPECT_EQ(FCoreUtil::TimeIntervalToShortString(90061, 3, false, 2, 2, 2, 2, 1), "01d:01h:01m");
    // The minutes are zero and left out together with their colon, so hours and seconds stand side
    // by side.
    EXPECT_EQ(FCoreUtil::TimeIntervalToShortString(3605, 3, false, 2, 2, 2, 2, 1), "01h05s");
    // With the third argument true a fraction is shown, here with one digit and no leading zero.
    EXPECT_EQ(FCoreUtil::TimeIntervalToShortString(0.35f, 3, true, 2, 2, 2, 2, 1), ".3s");
}

TEST_F(FCoreUtilTest, SequenceHelpers) {
    std::vector<std::tuple<int, int, bool>> calls;
    FCoreUtil::ForEach(std::vector<int>{7},
                       [&](int item, int index, bool isLast) { calls.emplace_back(item, index, isLast); });
    // A single item is both index 0 and the last one.
    EXPECT_THAT(calls, ElementsAre(std::make_tuple(7, 0, true)));
    EXPECT_THROW(FCoreUtil::First(std::vector<int>{}), std::logic_error);

    std::list<int> list{1, 2, 3};
    EXPECT_EQ(*FCoreUtil::GetNodeAtIndex(list, 2), 3);
    // An index past the end or below zero gives null, so the result must be checked before it is
    // used.
    EXPECT_EQ(FCoreUtil::GetNodeAtIndex(list, 3), nullptr);
    EXPECT_EQ(FCoreUtil::GetNodeAtIndex(list, -1), nullptr);

    std::map<std::string, std::uint64_t> counts;
    // A missing key starts from zero: 0 + 2 + 3 = 5.
    core::FWFDCollectionUtil::AddOrChangeValue(counts, std::string("a"), 2);
    core::FWFDCollectionUtil::AddOrChangeValue(counts, std::string("a"), 3);
    EXPECT_EQ(counts["a"], 5u);
}

TEST_F(FCoreUtilTest, ArrayPredicates) {
    int a = 1;
    const std::vector<const int*> mixed{&a, nullptr}, none{}, all{&a};
    EXPECT_TRUE(FCoreUtil::AnyNull<const int*>(mixed));
    EXPECT_FALSE(FCoreUtil::AllNull<const int*>(mixed));
    // An empty array passes both AllNull and AllNonNull, because it holds no item that could break
    // either rule.
    EXPECT_TRUE(FCoreUtil::AllNull<const int*>(none));
    EXPECT_TRUE(FCoreUtil::AllNonNull<const int*>(none));
    EXPECT_TRUE(FCoreUtil::AnyNonNull<const int*>(all));
    // The lengths are 2, 2 and 1, so the last one breaks the match.
    const std::vector<std::vector<int>> lengths{{1, 2}, {3, 4}, {5}};
    EXPECT_FALSE(FCoreUtil::LengthsMatch<std::vector<int>>(lengths));
    EXPECT_TRUE(FCoreUtil::AllEqual(std::vector<float>{}));
    EXPECT_FALSE(FCoreUtil::AllEqual(std::vector<float>{2, 2, 2.5f}));
    // A null pointer gives empty text, and a valid one gives the value it points to and not the
    // address.
    EXPECT_EQ(FCoreUtil::SafeToString(static_cast<const int*>(nullptr)), "");
    EXPECT_EQ(FCoreUtil::SafeToString(&a), "1");
    const std::vector<std::uint8_t> x{1}, y{2, 3};
    EXPECT_EQ(FCoreUtil::Concat<std::uint8_t>(x, y), (FBytes{1, 2, 3}));
}

TEST_F(FCoreUtilTest, UrlEncodedPairs) {
    std::string sb;
    // The ampersand between pairs is written only when the text already holds something. A space
    // becomes %20, an ampersand inside a value is escaped, and the tilde stays.
    core::FStringBuilderExtensions::AppendUrlEncoded(sb, "a b", "x&y~");
    // The letter is escaped byte by byte, one %XX for each of its two UTF-8 bytes.
    core::FStringBuilderExtensions::AppendUrlEncoded(sb, "k", "\xC3\xA9");
    EXPECT_EQ(sb, "a%20b=x%26y~&k=%C3%A9");
}

TEST_F(FCoreUtilTest, WildcardPatterns) {
    EXPECT_TRUE(FCoreUtil::WildcardMatch("Meridian_old1.txt", "Meridian*.txt"));
    // The dot in the text is matched by the question mark, which stands for exactly one character.
    // The pattern must cover the whole text, so a.bc does not match.
    EXPECT_TRUE(FCoreUtil::WildcardMatch("a.b", "a?b"));
    EXPECT_FALSE(FCoreUtil::WildcardMatch("a.bc", "a?b"));
    EXPECT_TRUE(FCoreUtil::WildcardMatch("anything", "*"));
}

class FCoreUtilFileTest : public ReportCapture {
protected:
    std::string Write(const std::string& name, const std::string& text) { return temp.Write(name, text).string(); }

    testing_support::TempFolder temp{"core_util"};
    // A reference into temp, so temp must stay declared before it: members are initialised in the
    // order of their declaration.
    const std::filesystem::path& folder = temp.Path();
};

TEST_F(FCoreUtilFileTest, MoveWithOverwriteReplacesAndFailsWithoutSource) {
    const auto source = Write("source", "new");
    const auto dest = Write("dest", "old");
    EXPECT_TRUE(FCoreUtil::MoveFileWithOverwrite(source, dest));
    EXPECT_EQ(FCoreUtil::GetFileSize(dest), 3);
    EXPECT_FALSE(std::filesystem::exists(source));

    // The first call moved the source away, so this one fails. The target is gone all the same,
    // which means a failed call can cost the old file.
    EXPECT_FALSE(FCoreUtil::MoveFileWithOverwrite(source, dest));
    EXPECT_FALSE(std::filesystem::exists(dest));
    EXPECT_EQ(FCoreUtil::GetFileSize(dest), -1);
}

TEST_F(FCoreUtilFileTest, ListingAndLocking) {
    Write("a.txt", "");
    Write("b.log", "");
    std::filesystem::create_directories(folder / "sub");
    Write("sub/c.txt", "");
    // The last argument adds subfolders, which brings in sub/c.txt.
    EXPECT_EQ(FCoreUtil::GetFiles(folder.string(), "*.txt", false)->size(), 1u);
    EXPECT_EQ(FCoreUtil::GetFiles(folder.string(), "*.txt", true)->size(), 2u);
    // A missing folder gives no value, which differs from an empty list for a folder without
    // matches.
    EXPECT_EQ(FCoreUtil::GetFiles((folder / "missing").string(), "*", false), std::nullopt);
    // Finds a.txt and b.log. The folder sub and the file inside it are not counted.
    EXPECT_EQ(FCoreUtil::GetFilesSortedByDate(folder.string(), "*.*")->size(), 2u);

    EXPECT_FALSE(FCoreUtil::IsFileLockedForWrite((folder / "a.txt").string()));
    // A missing file is reported as locked too, so true does not prove that the file exists.
    EXPECT_TRUE(FCoreUtil::IsFileLockedForWrite((folder / "missing.txt").string()));
}

TEST_F(FCoreUtilFileTest, PurgeRemovesFilesAtLeastThatOld) {
    const auto path = Write("old.txt", "");
    FCoreUtil::PurgeFilesOlderThanDays(folder.string(), "*.txt", 1);
    EXPECT_TRUE(std::filesystem::exists(path));
    // The new file is older than minus one day, yet it stays: a negative number of days purges
    // nothing.
    FCoreUtil::PurgeFilesOlderThanDays(folder.string(), "*.txt", -1);
    EXPECT_TRUE(std::filesystem::exists(path));
    // With 0 days an age of zero is already enough, so the file just written is removed.
    FCoreUtil::PurgeFilesOlderThanDays(folder.string(), "*.txt", 0);
    EXPECT_FALSE(std::filesystem::exists(path));
    // One line only, so the two calls that kept the file wrote nothing to the log.
    EXPECT_THAT(Texts("log"), ElementsAre("Purging " + path + " which is more than 0 days old."));
}

}  // namespace
