/*
 * Checks the dictionary lookups with defaults and the enum helpers of core. Each enum here comes
 * with an FEnumMembers overload listing its names, values and attached markers, and FEnum works
 * from that list. The lists are arranged to expose ordering: Signed is out of value order and has
 * a negative member, and Empty has no members. Lookups in a map of std::any also convert the
 * stored value to the type of the default.
 */
#include <gtest/gtest.h>

#include <any>
#include <array>
#include <map>
#include <string>
#include <unordered_map>

#include "core/FDictionaryExtensions.h"
#include "core/FEnum.h"

namespace {

using namespace core;

enum class SelectionType { Random, Cycle, ShuffledCycle };
// The argument's value is unused; its type selects the overload. The array is static because the
// returned span only points into it.
std::span<const FEnumMember<SelectionType>> FEnumMembers(SelectionType) {
    static const std::array<FEnumMember<SelectionType>, 3> members{{
        {"Random", SelectionType::Random},
        {"Cycle", SelectionType::Cycle},
        {"ShuffledCycle", SelectionType::ShuffledCycle},
    }};
    return members;
}

/// Listed out of value order, with a negative member.
enum class Signed { A = -1, B = 0, C = 1 };
// The tag tells which member's marker a lookup found.
struct Marker {
    int tag;
};
struct Work {};
struct Idle {};
std::span<const FEnumMember<Signed>> FEnumMembers(Signed) {
    // Markers of different types share one list as std::any. B puts a double before its Marker, so
    // a search by type has to pass over an entry that does not match.
    static const std::array<FEnumMember<Signed>, 3> members{{
        {"C", Signed::C, {std::any(Marker{3}), std::any(CreatesAttribute(typeid(Work)))}},
        {"A", Signed::A, {std::any(CreatesAttribute(typeid(Work))), std::any(CreatesAttribute(typeid(Idle)))}},
        {"B", Signed::B, {std::any(1.5), std::any(Marker{7}), std::any(CreatesAttribute(typeid(Idle)))}},
    }};
    return members;
}

enum class Empty {};
std::span<const FEnumMember<Empty>> FEnumMembers(Empty) {
    return {};
}

TEST(FDictionaryExtensionsTest, MissingKeysGiveTheDefault) {
    const std::unordered_map<std::string, int> numbers{{"one", 1}};
    EXPECT_EQ(FDictionaryExtensions::Get(numbers, std::string("one")), 1);
    EXPECT_EQ(FDictionaryExtensions::Get(numbers, std::string("two")), 0);
    EXPECT_EQ(FDictionaryExtensions::Get(numbers, std::string("two"), 7), 7);

    const int key = 3;
    const std::map<const int*, std::string> byPointer{{&key, "three"}, {nullptr, "never"}};
    EXPECT_EQ(FDictionaryExtensions::Get(byPointer, &key), "three");
    // The map does hold a null key with the value "never", yet a null key gives the default: it
    // counts as missing.
    EXPECT_EQ(FDictionaryExtensions::Get(byPointer, static_cast<const int*>(nullptr), std::string("default")),
              "default");
}

TEST(FDictionaryExtensionsTest, UntypedValuesConvertOrFallBack) {
    const std::unordered_map<std::string, std::any> values{
        {"text12", std::string("12")},
        {"twelve", std::string("twelve")},
        {"five", 5},
        {"long", std::int64_t{40}},
        {"spaced", std::string(" -8 ")},
        {"flag", std::string("TRUE")},
        {"empty", std::any()},
        {"float", 2.5},
    };
    struct Case {
        const char* key;
        int expected;
    };
    // Text is parsed with surrounding spaces ignored, and a 64-bit 40 converts to int. Text that
    // is no number, an empty any and a missing key give the default, and so does 2.5, which is not
    // cut to 2.
    for (const Case& c : {Case{"text12", 12}, Case{"twelve", 0}, Case{"five", 5}, Case{"long", 40}, Case{"spaced", -8},
                          Case{"empty", 0}, Case{"float", 0}, Case{"missing", 0}})
        EXPECT_EQ(FDictionaryExtensions::Get(values, std::string(c.key), 0), c.expected) << c.key;
    EXPECT_TRUE(FDictionaryExtensions::Get(values, std::string("flag"), false));
    // 2.5 is exact in both double and float, so the narrowed value can be compared with ==.
    EXPECT_EQ(FDictionaryExtensions::Get(values, std::string("float"), 0.0f), 2.5f);
    EXPECT_EQ(FDictionaryExtensions::Get(values, std::string("five"), std::string()), "5");
}

TEST(FEnumTest, TryParseTakesExactNamesOnly) {
    SelectionType result = SelectionType::ShuffledCycle;
    EXPECT_TRUE(FEnum::TryParse("Cycle", result));
    EXPECT_EQ(result, SelectionType::Cycle);
    for (const char* bad : {"cycle", " Cycle", "1", "", "Random,Cycle", static_cast<const char*>(nullptr)}) {
        // Set back before each try to a member whose value is not 0, so a failed parse that
        // cleared the result would be noticed.
        result = SelectionType::ShuffledCycle;
        EXPECT_FALSE(FEnum::TryParse(bad, result)) << (bad ? bad : "null");
        EXPECT_EQ(result, SelectionType::ShuffledCycle);
    }
}

TEST(FEnumTest, WalksMembersInUnsignedOrder) {
    // Taken as unsigned, -1 is the largest value, so the order is B (0), C (1), A (-1).
    // GetHighestValue compares signed values and gives 1.
    EXPECT_EQ(FEnum::First<Signed>(), Signed::B);
    EXPECT_EQ(FEnum::Last<Signed>(), Signed::A);
    EXPECT_EQ(FEnum::GetHighestValue<Signed>(), 1);
    EXPECT_EQ(FEnum::GetLength<Signed>(), 3);

    // With no members the highest value is INT_MIN and the length 0, but First and Last have
    // nothing to return and throw.
    EXPECT_EQ(FEnum::GetHighestValue<Empty>(), INT_MIN);
    EXPECT_EQ(FEnum::GetLength<Empty>(), 0);
    EXPECT_THROW(FEnum::First<Empty>(), std::logic_error);
    EXPECT_THROW(FEnum::Last<Empty>(), std::logic_error);
}

TEST(FEnumTest, FindsTheFirstMarkerOfATypeOnANamedMember) {
    ASSERT_NE(FEnum::GetEnumAttrib<Marker>(Signed::B), nullptr);
    EXPECT_EQ(FEnum::GetEnumAttrib<Marker>(Signed::B)->tag, 7);
    EXPECT_EQ(FEnum::GetEnumAttrib<Marker>(Signed::A), nullptr);
    // The value 5 belongs to no listed member, which gives null just as a member without a Marker
    // does.
    EXPECT_EQ(FEnum::GetEnumAttrib<Marker>(static_cast<Signed>(5)), nullptr);
}

TEST(FEnumTest, MapsEachCreatedClassToTheLastMemberNamingIt) {
    // In ascending order B, C, A: A names Work first and so takes it from C; Idle stays with B, since only a
    // member's first marker counts.
    const auto dictionary = FEnum::BuildCreatesTypeToEnumDict<Signed>();
    // A member's other markers do not hide its class: B's stands third, behind a double and a
    // Marker, and still counts. A's second one, Idle, is passed over, or Idle would have moved
    // from B to A.
    EXPECT_EQ(dictionary.size(), 2u);
    EXPECT_EQ(dictionary.at(typeid(Work)), Signed::A);
    EXPECT_EQ(dictionary.at(typeid(Idle)), Signed::B);
}

}  // namespace
