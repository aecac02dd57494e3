/*
 * Tests that names are drawn from the loaded lists of first, last and whole names, that a seed
 * repeats them, and that persona ids parse into GUIDs. Generators are built from an XML string, or
 * from a file in the fixture's data folder. The random source handed to GetName carries the
 * sequence, so the generator itself can be const while names are drawn.
 */
#include "data/FNameGenerator.h"

#include <gtest/gtest.h>

#include "core/FArgumentError.h"
#include "core/FCoreUtil.h"
#include "data/FPersona.h"
#include "math/FRandom.h"
#include "support/DataFoldersFixture.h"

namespace {

using game::FNameGenerator;

FNameGenerator FromXml(std::string_view xml) {
    FNameGenerator generator;
    generator.LoadXml(core::FCoreUtil::LoadXmlString(xml));
    return generator;
}

TEST(FNameGenerator, NamesComeFromTheListsThatExist) {
    math::FRandom random(5);
    const FNameGenerator empty;
    EXPECT_EQ(empty.GetName(random), "Pim McPimPim");

    const FNameGenerator pair = FromXml(R"(<Names><FirstName Name="Ada"/><LastName Name="Lune"/></Names>)");
    for (int i = 0; i < 50; ++i) EXPECT_EQ(pair.GetName(random), "Ada Lune");

    // Whole names turn up in about one call in a hundred; with no first and last names to join,
    // the other calls give the built-in name.
    const FNameGenerator wholeOnly = FromXml(R"(<Names><WholeName Name="The Hermit"/><WholeName Name=""/></Names>)");
    int hermits = 0;
    constexpr int cCalls = 10100;
    for (int i = 0; i < cCalls; ++i) {
        const std::string name = wholeOnly.GetName(random);
        if (name == "The Hermit")
            ++hermits;
        else
            EXPECT_EQ(name, "Pim McPimPim");
    }
    EXPECT_GT(hermits, 50);  // about 100 expected
    EXPECT_LT(hermits, 170);
}

TEST(FNameGenerator, ASeedRepeatsTheNames) {
    const FNameGenerator generator =
        FromXml(R"(<Names><FirstName Name="Ada"/><FirstName Name="Bo"/><FirstName Name="Cy"/><Other Name="No"/>)"
                R"(<LastName Name="Lune"/><LastName Name="Marsh"/><WholeName Name="The Hermit"/></Names>)");
    EXPECT_EQ(generator.FirstNames(), (std::vector<std::string>{"Ada", "Bo", "Cy"}));
    math::FRandom first(77);
    // Two sources with one seed must stay in step through 200 calls, which also shows that the
    // shared generator keeps no state that alters a name.
    math::FRandom second(77);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string name = generator.GetName(first);
        EXPECT_EQ(generator.GetName(second), name);
        seen.insert(name);
    }
    // Three first and two last names make 6 pairs; the whole name would be a seventh result but is
    // rare, so it is not demanded.
    EXPECT_GE(seen.size(), 6u);
}

class FNameGeneratorFile : public testing_support::DataFoldersFixture {};

TEST_F(FNameGeneratorFile, AMissingFileSaysSoAndLeavesTheListsEmpty) {
    WriteAsset("Data/Names.xml", R"(<Names><FirstName Name="Ada"/><LastName Name="Lune"/></Names>)");
    const auto loaded = FNameGenerator::CreateFromXmlFile("Data/Names");
    EXPECT_EQ(loaded->Filename(), "Data/Names");
    // GetName without a random source still has one possible answer, as the lists hold a single
    // pair.
    EXPECT_EQ(loaded->GetName(), "Ada Lune");

    FNameGenerator missing;
    EXPECT_FALSE(missing.LoadXml("Data/NoNames"));
    EXPECT_EQ(mLog->CountContaining("Failed to parse Resources file."), 1u);
    EXPECT_TRUE(missing.FirstNames().empty());
}

TEST(FPersona, EmptyMeansTheEmptyGuid) {
    game::FPersona persona;
    EXPECT_FALSE(persona.IsEmpty());
    persona.personaId = game::FPersona::Empty;
    EXPECT_TRUE(persona.IsEmpty());
    EXPECT_EQ(persona.GetGuid(), core::FGuid{});

    persona.personaId = "0123abcd-4567-89ef-0a1B-2c3d4e5f6071";
    // The bytes follow the text from left to right with no group reversed: 0123abcd becomes 01,
    // 23, AB, CD. The capital B reads like a small one.
    EXPECT_EQ(persona.GetGuid(), (core::FGuid{0x01, 0x23, 0xAB, 0xCD, 0x45, 0x67, 0x89, 0xEF, 0x0A, 0x1B, 0x2C, 0x3D,
                                              0x4E, 0x5F, 0x60, 0x71}));
    // The length is right and one separator is wrong, so the check must look at the hyphens too.
    persona.personaId = "0123abcd-4567-89ef-0a1b+2c3d4e5f6071";
    EXPECT_THROW(persona.GetGuid(), core::FArgumentError);
    persona.personaId = "not a guid";
    EXPECT_THROW(persona.GetGuid(), core::FArgumentError);
}

}  // namespace
