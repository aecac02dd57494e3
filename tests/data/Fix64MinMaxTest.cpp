/*
 * Tests a fixed-point range with an optional upper end: its XML form, the value picked for a
 * quality from 0 to 1, and its binary form.
 */
#include "data/Fix64MinMax.h"

#include <gtest/gtest.h>

#include "core/FBinReader.h"
#include "core/FBinWriter.h"
#include "core/FCoreUtil.h"

namespace {

using game::Fix64MinMax;
using math::Fix64;

TEST(Fix64MinMax, QualityPicksBetweenTheEnds) {
    Fix64MinMax range;
    // The upper end is read from the attribute's name with "2" added. Half quality gives 2 + (6 -
    // 2) * 0.5 = 4.
    range.ParseXml(core::FCoreUtil::LoadXmlString(R"(<Reward Range="2" Range2="6"/>)"), "Range");
    EXPECT_EQ(range.GetValue(Fix64::Zero), Fix64(2));
    EXPECT_EQ(range.GetValue(Fix64::Half), Fix64(4));
    EXPECT_EQ(range.GetValue(Fix64::One), Fix64(6));
    EXPECT_EQ(range.Max(), Fix64(6));

    Fix64MinMax onlyMin;
    // An upper end that is not a number counts as absent, and the lower end is then the answer.
    onlyMin.ParseXml(core::FCoreUtil::LoadXmlString(R"(<Reward Range="3" Range2="many"/>)"), "Range");
    EXPECT_FALSE(onlyMin.HasMax());
    EXPECT_EQ(onlyMin.GetValue(Fix64::Half), Fix64(3));

    const Fix64MinMax fresh;
    EXPECT_FALSE(fresh.HasValue());
    EXPECT_EQ(fresh.GetValue(Fix64::One), Fix64::MinusOne);
}

TEST(Fix64MinMax, BinaryFormIsBothRawEnds) {
    Fix64MinMax range;
    range.SetMin(Fix64::Half);
    range.SetMax(Fix64(7));
    core::FBinWriter writer;
    range.Save(writer);
    core::FBytes bytes = *writer.GetBytes();
    // Both ends are raw 64-bit values with 32 fractional bits, low byte first. A half is
    // 0x80000000, which puts 0x80 in the fourth byte, and 7 is 7 shifted left by 32, which puts 7
    // in the fifth.
    EXPECT_EQ(bytes, (core::FBytes{0, 0, 0, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0}));

    Fix64MinMax loaded;
    core::FBinReader reader(bytes);
    loaded.Load(reader);
    EXPECT_EQ(loaded.Min(), Fix64::Half);
    EXPECT_EQ(loaded.DeepCopy().Max(), Fix64(7));

    // One byte short, the lower end is complete and the upper is not. Load must throw without
    // keeping the half it could read.
    bytes.pop_back();
    core::FBinReader shortReader(bytes);
    Fix64MinMax untouched;
    EXPECT_THROW(untouched.Load(shortReader), core::FEndOfStreamError);
    EXPECT_FALSE(untouched.HasValue());
}

}  // namespace
