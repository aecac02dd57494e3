/*
 * Pins down which texts parse as integers, reals, booleans, whole grid components and date-times,
 * and what is stored when a text is refused. A failed parse returns false and writes the fallback
 * to the output, so most cases can be checked through the value alone. ScanReal is tested on its
 * own for the exact decimal parts it takes from a text.
 */
#include "core/FParse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using core::FDateTime;
using core::FDateTimeKind;
using core::FParse;

namespace {

// The value counts just for texts that parse; for refused ones the test expects the fallback -9,
// and the 0 in the row is filler.
struct IntCase {
    const char* text;
    bool parses;
    std::int32_t value;
};

TEST(FParseTest, IntegerTexts) {
    // The exponent is applied before the range and wholeness are judged: "100e-2" is 1, while
    // "15e-1" is 1.5 and fails. A decimal point is refused even in "2.0". A comma needs a digit
    // before it, so "1,5" is 15 but ",5" fails. 2147483648 is one past the largest 32-bit value,
    // while its negative is the smallest and fits.
    const IntCase cases[] = {
        {" 42 ", true, 42}, {"4 2", false, 0},     {"+7", true, 7},          {"0x10", false, 0},
        {"1,5", true, 15},  {"1,000", true, 1000}, {",5", false, 0},         {"1e3", true, 1000},
        {"2.0", false, 0},  {"15e-1", false, 0},   {"2147483648", false, 0}, {"-2147483648", true, INT32_MIN},
        {"", false, 0},     {"-", false, 0},       {"1e", false, 0},         {"100e-2", true, 1},
    };
    for (const auto& c : cases) {
        std::int32_t value = 0;
        EXPECT_EQ(FParse::TryParseInt(c.text, value, -9), c.parses) << c.text;
        EXPECT_EQ(value, c.parses ? c.value : -9) << c.text;
    }
}

TEST(FParseTest, WiderIntegersHaveTheirOwnRanges) {
    EXPECT_EQ(FParse::ParseLong("2147483648", -1), 2147483648LL);
    // One past the largest signed 64-bit value falls back instead of wrapping to a negative
    // number.
    EXPECT_EQ(FParse::ParseLong("9223372036854775808", -1), -1);
    EXPECT_EQ(FParse::ParseUlong("18446744073709551615", 1), UINT64_MAX);
    EXPECT_EQ(FParse::ParseUlong("-1", 3), 3u);
}

TEST(FParseTest, RealTexts) {
    EXPECT_EQ(FParse::ParseFloat("1,5"), 15.0f);
    EXPECT_EQ(FParse::ParseFloat(" -.5 "), -0.5f);
    EXPECT_EQ(FParse::ParseFloat("5."), 5.0f);
    // One side of the point may be empty, but not both.
    EXPECT_EQ(FParse::ParseFloat(".", 7), 7.0f);
    EXPECT_EQ(FParse::ParseFloat("1.5e2"), 150.0f);
    // The comparison has no tolerance, so the parser must round to the same float as the literal.
    EXPECT_EQ(FParse::ParseFloat("0.1"), 0.1f);
    EXPECT_EQ(FParse::ParseDouble("0.1"), 0.1);
    EXPECT_TRUE(std::isnan(FParse::ParseFloat("NaN")));
    // The special names depend on case: "NaN" parses above, "nan" does not.
    EXPECT_EQ(FParse::ParseFloat("nan", 2), 2.0f);
    EXPECT_EQ(FParse::ParseDouble(" -Infinity "), -std::numeric_limits<double>::infinity());
    // Beyond the finite range fails rather than giving infinity.
    EXPECT_EQ(FParse::ParseFloat("1e39", 3), 3.0f);
    EXPECT_EQ(FParse::ParseDouble("1e999", 3), 3.0);
    EXPECT_EQ(FParse::ParseFloat("1.5x", 4), 4.0f);
}

TEST(FParseTest, BooleanTexts) {
    struct Case {
        const char* text;
        bool parses;
        bool value;
    };
    // The fallback is true, so refused rows expect true. Numbers pass just as 0 or 1, and "-0"
    // counts as 0.
    const Case cases[] = {{"TRUE", true, true}, {" false ", true, false}, {"0", true, false},
                          {"1", true, true},    {"-0", true, false},      {"2", false, true},
                          {"yes", false, true}, {"", false, true},        {"1,0", false, true}};
    for (const auto& c : cases) {
        bool value = false;
        EXPECT_EQ(FParse::TryParseBool(c.text, value, true), c.parses) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(FParseTest, GridComponentsMustBeWhole) {
    std::int32_t value = 0;
    EXPECT_TRUE(FParse::TryParseGridComponent("3.0", value));
    EXPECT_EQ(value, 3);
    // A zero fraction or an exponent is fine here as long as the number is whole, unlike the
    // integer parser, which refuses "2.0".
    EXPECT_TRUE(FParse::TryParseGridComponent("3e0", value));
    EXPECT_FALSE(FParse::TryParseGridComponent("3.5", value, 9));
    EXPECT_EQ(value, 9);
}

TEST(FParseTest, ScanRealGivesTheExactDecimal) {
    // The digits keep the trailing zero and lose comma and point. 123450 with two fraction digits
    // is 1234.50, and the exponent -3 makes it -1.2345 in all.
    const auto number = FParse::ScanReal("-1,234.50e-3");
    ASSERT_TRUE(number);
    EXPECT_TRUE(number->negative);
    EXPECT_EQ(number->digits, "123450");
    EXPECT_EQ(number->fractionDigits, 2);
    EXPECT_EQ(number->exponent, -3);
}

TEST(FParseTest, DateTimesReadTheIsoFormBack) {
    const FDateTime utc = FDateTime::FromCivil(2024, 2, 29, 13, 5, 9, 1234567, FDateTimeKind::Utc);
    EXPECT_EQ(utc.ToIsoString(), "2024-02-29T13:05:09.1234567Z");
    EXPECT_EQ(FParse::ParseDateTime(utc.ToIsoString()), utc);

    const FDateTime plain = FDateTime::FromCivil(1999, 12, 31, 23, 59, 59);
    EXPECT_EQ(FParse::ParseDateTime(plain.ToIsoString()), plain);

    // The same ticks under another kind, so the text form must carry the kind for the value to
    // come back equal.
    const FDateTime local{utc.Ticks, FDateTimeKind::Local};
    EXPECT_EQ(FParse::ParseDateTime(local.ToIsoString()), local);

    FDateTime value;
    // 2024 is a leap year, but February still ends at the 29th.
    EXPECT_FALSE(FParse::TryParseDateTime("2024-02-30T00:00:00", value));
    EXPECT_EQ(value, FDateTime::MinValue());
    EXPECT_EQ(FDateTime::FromCivil(1, 1, 1).Ticks, 0);
}

TEST(FParseTest, AbsentTextFails) {
    float value = 1;
    EXPECT_FALSE(FParse::TryParse(std::optional<std::string>(), value, 5.0f));
    EXPECT_EQ(value, 5.0f);
}

}  // namespace
