/*
 * Checks how decimal text turns into fixed-point numbers, grid points and vectors, both directly
 * from strings and through XML attributes. Parsing takes a fallback, and the cases pin down when
 * it replaces the whole result and when it fills just the components from the first bad one
 * onward. The last test replays the shared random generator from a saved state, so it checks the
 * number and order of draws without relying on a fixed seed.
 */
#include "core/FParseCoreUtilTypes.h"

#include <gtest/gtest.h>

#include "core/FCoreUtil.h"
#include "core/FParseKilnTypes.h"
#include "core/FXmlElementExtensionsCoreUtilTypes.h"
#include "core/FXmlElementExtensionsKilnTypes.h"
#include "math/FRandom.h"

using core::FParseCoreUtilTypes;
using core::FParseKilnTypes;
using math::Fix64;
using math::FixVector3;
using math::FPoint2;
using X = core::FXmlElementExtensions;

namespace {

FixVector3 V3(int x, int y, int z) {
    return FixVector3(Fix64(x), Fix64(y), Fix64(z));
}

TEST(FParseCoreUtilTypesTest, Fix64ReadsTheExactDecimal) {
    EXPECT_EQ(FParseCoreUtilTypes::ParseFix64("0.5"), Fix64::Half);
    // The comma is dropped as a group separator and is not a decimal point, so this gives 15 and
    // not 1.5.
    EXPECT_EQ(FParseCoreUtilTypes::ParseFix64("1,5"), Fix64(15));
    EXPECT_EQ(FParseCoreUtilTypes::ParseFix64(" -2.5e1 "), Fix64(-25));
    EXPECT_EQ(FParseCoreUtilTypes::ParseFix64("abc", Fix64::One), Fix64::One);
    EXPECT_EQ(FParseCoreUtilTypes::ParseFix64("NaN", Fix64::One), Fix64::One);
}

TEST(FParseCoreUtilTypesTest, GridPoints) {
    // Empty pieces between separators are skipped, so " ,3,, 4, " still counts as two components.
    for (const char* text : {"3,4", "3 4", "3.0, 4", " ,3,, 4, "})
        EXPECT_EQ(FParseCoreUtilTypes::ParseFPoint2(text, {9, 9}), FPoint2(3, 4)) << text;
    // A wrong number of components gives the whole fallback, so "3" does not become (3, 9). "3.5
    // 4" has the right number, but its first component is not whole.
    for (const char* text : {"3", "3 4 5", "", "3.5 4"})
        EXPECT_EQ(FParseCoreUtilTypes::ParseFPoint2(text, {9, 9}), FPoint2(9, 9)) << text;
    FPoint2 point;
    // Components are read from the left until one fails. The 3 is kept, y takes the fallback 9,
    // and the result is false although the point was written.
    EXPECT_FALSE(FParseCoreUtilTypes::TryParseFPoint2("3 x", point, {9, 9}));
    EXPECT_EQ(point, FPoint2(3, 9));
}

TEST(FParseCoreUtilTypesTest, VectorsSplitAtSpacesAndCommas) {
    for (const char* text : {"1, 2, 3", "1 2 3", "1,2,3", "1,,2  3"})
        EXPECT_EQ(FParseCoreUtilTypes::ParseFixVector3(text), V3(1, 2, 3)) << text;
    const FixVector3 nines = V3(9, 9, 9);
    // Semicolons do not split, so "1;2;3" is a single component. "(1, 2, 3)" does split into
    // three, but "(1" is not a number and everything falls back.
    for (const char* text : {"1 2", "1 2 3 4", "1;2;3", "(1, 2, 3)"})
        EXPECT_EQ(FParseCoreUtilTypes::ParseFixVector3(text, nines), nines) << text;
    FixVector3 partial;
    // The valid 3 after the x is not used, since reading stopped at the second component.
    EXPECT_FALSE(FParseCoreUtilTypes::TryParseFixVector3("1, x, 3", partial, nines));
    EXPECT_EQ(partial, V3(1, 9, 9));
    EXPECT_EQ(FParseCoreUtilTypes::ParseFixVector2("0.5 2"), math::FixVector2(Fix64::Half, Fix64(2)));
}

TEST(FParseCoreUtilTypesTest, FloatVectors) {
    EXPECT_EQ(FParseKilnTypes::ParseVector3("1, 2.5, -3", {}), engine::Vector3(1, 2.5f, -3));
    const engine::Vector3 nines(9);
    // Inside a vector each comma separates, so this text has six components and falls back as a
    // whole.
    EXPECT_EQ(FParseKilnTypes::ParseVector3("0,5 0,5 0,5", nines), nines);
    EXPECT_EQ(FParseKilnTypes::ParseVector3("1 x 3", nines), engine::Vector3(1, 9, 9));
    EXPECT_EQ(FParseKilnTypes::ParseVector2("4 5", {}), engine::Vector2(4, 5));
}

TEST(FParseCoreUtilTypesTest, AttributeFormsOfPointsAndVectors) {
    const auto root = core::FCoreUtil::LoadXmlString(R"(<r p="3 x" v="1 2 3" f="1,2" h="0.5"/>)");
    EXPECT_EQ(X::GetAttrib(root, "p", FPoint2(9, 9)), FPoint2(3, 9));
    EXPECT_EQ(X::GetAttrib(root, "v", FixVector3()), V3(1, 2, 3));
    EXPECT_EQ(X::GetAttrib(root, "h", Fix64::One), Fix64::Half);
    EXPECT_EQ(X::GetAttrib(root, "f", engine::Vector2(0)), engine::Vector2(1, 2));

    FixVector3 untouched = V3(7, 7, 7);
    // Without a fallback, a missing attribute leaves the output as it was.
    EXPECT_FALSE(X::TryGetAttrib(root, "missing", untouched));
    EXPECT_EQ(untouched, V3(7, 7, 7));
    FPoint2 point;
    // With a fallback, the output is written even when the call returns false.
    EXPECT_FALSE(X::GetAttrib(root, "p", point, FPoint2(5, 5)));
    EXPECT_EQ(point, FPoint2(3, 5));

    auto doc = core::FCoreUtil::CreateXmlDoc("R", {"half", Fix64::Half});
    X::AddAttribute(doc, "one", Fix64::One);
    EXPECT_EQ(X::GetAttrib(doc, "half", ""), "0.5");
    EXPECT_EQ(X::GetAttrib(doc, "one", Fix64::Zero), Fix64::One);
}

TEST(FParseCoreUtilTypesTest, RandomStringsDrawOncePerCharacter) {
    math::FRandom& generic = math::FRandom::Generic();
    // The generator is shared, so its state is taken before the first call and later serves as the
    // start of the replay.
    const auto saved = generic.CopyState();
    EXPECT_EQ(core::FCoreUtil::GetRandomAlphanumericString(0), "");
    EXPECT_EQ(core::FCoreUtil::GetRandomAlphanumericString(-3), "");
    EXPECT_EQ(generic.CopyState(), saved);

    const std::string text = core::FCoreUtil::GetRandomAlphanumericString(64);
    EXPECT_EQ(text.size(), 64u);
    for (char c : text) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) << c;

    math::FRandom replay;
    replay.SetState(saved);
    std::string expected;
    for (int i = 0; i < 64; ++i) {
        // Values under 10 become digits and the others letters: 10 gives 'A' and 35 gives 'Z'.
        const int a = replay.RangeInt(0, 35);
        expected += a < 10 ? char('0' + a) : char('A' + a - 10);
    }
    EXPECT_EQ(text, expected);
    // Equal text would not reveal an extra draw after the last character; equal states do.
    EXPECT_EQ(generic.CopyState(), replay.CopyState());
}

}  // namespace
