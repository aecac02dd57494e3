/*
 * Exercises the outfit registry, static state that maps characters to outfits: collectibles unlock
 * them, a toggle wears them or takes them off, and a text form carries them between save slots.
 * Picture names follow from that state, and the last test compares them with the frames of the
 * laid-out atlas. Each test starts and ends with a reset, so none depends on what another left
 * behind.
 */
#include "app/OutfitHandler.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "content/LaidOutAssets.h"

using game::OutfitHandler;

namespace {

class OutfitHandlerTest : public ::testing::Test {
protected:
    void SetUp() override { OutfitHandler::Reset(); }
    void TearDown() override { OutfitHandler::Reset(); }
};

TEST_F(OutfitHandlerTest, OrrinsOutfitDressesHisBikeFormToo) {
    // "Coin" yields no outfit and the second "Outfit003" is a repeat, so one outfit remains.
    OutfitHandler::HandleOutfitAdding({"Outfit003", "Coin", "Outfit003"});
    EXPECT_TRUE(OutfitHandler::IsOutfitUnlocked("Orrin"));
    EXPECT_TRUE(OutfitHandler::IsOutfitUnlocked("OrrinOnABike"));
    EXPECT_EQ(OutfitHandler::OutfitsOf("Orrin")->size(), 1u);
    OutfitHandler::SetCurrentOutfitForCharacter("Orrin");
    EXPECT_EQ(OutfitHandler::GetCurrentOutfitForCharacter("Orrin"), "2");
    EXPECT_EQ(OutfitHandler::GetCurrentOutfitForCharacter("OrrinOnABike"), "2");
    EXPECT_EQ(OutfitHandler::GetUICharacterImageName("Orrin"), "Outfit003_Icon_Full.png");
    EXPECT_EQ(OutfitHandler::GetUIOutfitButtonImageName("Orrin"), "Outfit003_Icon.png");
    EXPECT_EQ(OutfitHandler::GetCharacterNameFromOutfitName("Outfit003"), "Orrin");
}

TEST_F(OutfitHandlerTest, TogglingWearsAndTakesOffOnlyAnUnlockedOutfit) {
    // Garrick has no outfit yet, so the toggle does nothing and there is no text to save.
    OutfitHandler::SetCurrentOutfitForCharacter("Garrick");
    EXPECT_EQ(OutfitHandler::GetCurrentOutfitForCharacter("Garrick"), "");
    EXPECT_EQ(OutfitHandler::Serialize(), std::nullopt) << "nothing changed yet";
    EXPECT_EQ(OutfitHandler::GetUIOutfitButtonImageName("Garrick"), "Button002.png");

    OutfitHandler::AddOutfit("Garrick");
    OutfitHandler::SetCurrentOutfitForCharacter("Garrick");
    EXPECT_TRUE(OutfitHandler::IsNewOutfit("Garrick"));
    EXPECT_EQ(OutfitHandler::GetUICharacterImageName("Garrick"), "Outfit000_Icon_Full.png");
    // The same call again takes the outfit off: the current name is empty and the plain portrait
    // returns.
    OutfitHandler::SetCurrentOutfitForCharacter("Garrick");
    EXPECT_EQ(OutfitHandler::GetCurrentOutfitForCharacter("Garrick"), "");
    EXPECT_EQ(OutfitHandler::GetUICharacterImageName("Garrick"), "Garrick_Icon_Full.png");

    // The bike form and the empty name fall back to one shared picture, while Ysolde's own sprite
    // is named although nothing is unlocked for her.
    EXPECT_EQ(OutfitHandler::GetSelectedSpriteforCharacter("OrrinOnABike"), "GarrickUpgrade000_Icon.png");
    EXPECT_EQ(OutfitHandler::GetUnselectedSpriteforCharacter(""), "GarrickUpgrade000_Icon.png");
    EXPECT_EQ(OutfitHandler::GetSelectedSpriteforCharacter("Ysolde"), "Outfit002_IconSelected.png");
    EXPECT_EQ(OutfitHandler::GetUICharacterImageName("Nobody"), "");
    EXPECT_FALSE(OutfitHandler::IsOutfitUnlocked("Nobody"));
}

TEST_F(OutfitHandlerTest, TheTextFormListsEveryCharacterAndReadsBack) {
    OutfitHandler::AddOutfit("Garrick");
    OutfitHandler::SetCurrentOutfitForCharacter("Garrick");
    const std::optional<std::string> text = OutfitHandler::Serialize();
    // Characters are separated by "|", the name ends at "/", and each outfit is a JSON object
    // closed by "~". Characters without outfits are listed too.
    EXPECT_EQ(text, R"(Garrick/{"Name":"2","IsCurrent":true,"IsUnlocked":false}~|Bram/|Orrin/|OrrinOnABike/|)"
                    R"(Tamsin/|Tobren/|Rowenna/|Ysolde/|Corwin/)");

    OutfitHandler::Reset();
    // Bram's pieces are, in order, a valid outfit, an empty piece, a repeat of "2", broken JSON
    // and an object without a name. "Nobody" is an unknown character and "Tamsin" lacks its "/".
    // The saved text at the end lists Bram again with no outfits, which takes nothing away from
    // him.
    OutfitHandler::Deserialize(R"(Bram/{"Name":"2","IsCurrent":false}~~{"Name":"2"}~not json~{"IsCurrent":1}~|)"
                               R"(Nobody/{"Name":"2"}~|Tamsin|)" +
                               *text);
    EXPECT_EQ(OutfitHandler::OutfitsOf("Bram")->size(), 1u) << "empty, duplicate and unreadable pieces are skipped";
    EXPECT_EQ(OutfitHandler::GetCurrentOutfitForCharacter("Garrick"), "2");
    EXPECT_FALSE(OutfitHandler::IsOutfitUnlocked("Tamsin"));
    EXPECT_TRUE(OutfitHandler::Serialize()->starts_with(R"(Garrick/{"Name":"2","IsCurrent":true)"))
        << "a read rebuilds the text";
}

TEST_F(OutfitHandlerTest, ASlotsOutfitsReplaceTheOthersEvenWhenItHasNone) {
    OutfitHandler::HandleOutfitAdding({"Outfit001"});
    ASSERT_TRUE(OutfitHandler::IsOutfitUnlocked("Bram"));

    // The next slot never saved outfits: nothing of the previous one remains ...
    OutfitHandler::LoadForSlot(std::nullopt);
    EXPECT_FALSE(OutfitHandler::IsOutfitUnlocked("Bram"));
    // After a slot load there is a text even with no outfits, unlike the nullopt after a plain
    // reset.
    EXPECT_EQ(OutfitHandler::Serialize(),
              "Garrick/|Bram/|Orrin/|OrrinOnABike/|Tamsin/|Tobren/|Rowenna/|Ysolde/|Corwin/");
    // ... and a collectible it holds turns into its outfit again.
    OutfitHandler::HandleOutfitAdding({"Outfit001"});
    EXPECT_TRUE(OutfitHandler::IsOutfitUnlocked("Bram"));

    OutfitHandler::LoadForSlot(std::string());
    EXPECT_FALSE(OutfitHandler::IsOutfitUnlocked("Bram"));
    EXPECT_TRUE(OutfitHandler::ProccessedCollectibles().empty());
}

// The character and satchel pages show what the registry names; a picture the shipped interface atlas lacks would
// draw as the atlas's fallback square.
TEST_F(OutfitHandlerTest, EveryPictureItNamesIsInTheShippedInterfaceAtlas) {
    // The game sets up one resolution level, "HD", whose suffix the atlas files carry.
    std::ifstream file(content_tests::LaidOutAssets() / "Atlases" / "UIAtlasHD.json");
    ASSERT_TRUE(file) << "the build lays out the interface atlas";
    const nlohmann::json atlas = nlohmann::json::parse(file);
    std::set<std::string> frames;
    for (const auto& [name, frame] : atlas.at("frames").items()) frames.insert(name);

    std::set<std::string> named = {OutfitHandler::GetSelectedSpriteforCharacter("")};
    for (const char* character : {"Garrick", "Bram", "Orrin", "Tamsin", "Tobren", "Rowenna", "Ysolde", "Corwin"}) {
        // The portrait and the button picture are asked for before and after the outfit is worn,
        // because both depend on it.
        named.insert(OutfitHandler::GetUICharacterImageName(character));
        named.insert(OutfitHandler::GetUIOutfitButtonImageName(character));
        OutfitHandler::AddOutfit(character);
        OutfitHandler::SetCurrentOutfitForCharacter(character);
        named.insert(OutfitHandler::GetUICharacterImageName(character));
        named.insert(OutfitHandler::GetUIOutfitButtonImageName(character));
        named.insert(OutfitHandler::GetSelectedSpriteforCharacter(character));
        named.insert(OutfitHandler::GetUnselectedSpriteforCharacter(character));
    }
    // One fallback picture, one button picture shared by the characters without an outfit, and for
    // each of the 8 characters a plain portrait, a worn portrait, a worn button and two sprites: 1
    // + 1 + 40 = 42. A name used twice would make the set smaller.
    EXPECT_EQ(named.size(), 1u + 1u + 8u * 5u) << "each character has pictures of its own";
    for (const std::string& picture : named) EXPECT_TRUE(frames.count(picture)) << picture;
}

}  // namespace
