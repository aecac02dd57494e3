/*
 * Checks how a sound set is read from XML and how it picks its next clip. The fixture writes short
 * tones into the data folder, loads a set that names them and collects the names of successive
 * picks, so that the order shows the selection rule at work. Clips must be written before the set
 * is loaded, because an entry whose clip can't be loaded is dropped at that point. The rules
 * covered are random by weight, a cycle in file order, and a cycle shuffled anew each round.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim/audio/FSoundSet.h"
#include "core/FCoreUtil.h"
#include "support/DataFoldersFixture.h"
#include "support/SoundFiles.h"

namespace {

using game::FSoundSet;
using testing_support::cTestFrequency;

class FSoundSetTest : public testing_support::DataFoldersFixture {
protected:
    /// A short tone saved as "Sounds/<name>.wav".
    void WriteClip(const std::string& name, double hertz = 440.0) const {
        // One channel of 0.05 s is enough, since these tests look at clip names and never listen.
        const auto bytes =
            testing_support::WavBytes(testing_support::SineSamples(hertz, 0.05, 1, cTestFrequency), 1, cTestFrequency);
        WriteAsset("Sounds/" + name + ".wav",
                   std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

    FSoundSet Load(const std::string& xml) const {
        FSoundSet set;
        // A fatal ASSERT can't be used in a function that returns a value, so a failed load is
        // noted and the set is returned anyway.
        EXPECT_TRUE(set.LoadXml(core::FCoreUtil::LoadXmlString(xml)));
        return set;
    }

    /// The clip names of `count` picks in order.
    static std::vector<std::string> Picks(FSoundSet& set, int count) {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) {
            auto* entry = set.Select();
            // A pick that finds nothing is kept as an empty name, so the list has `count` names
            // whatever happens.
            names.push_back(entry ? entry->Clip->Name() : "");
        }
        return names;
    }
};

TEST_F(FSoundSetTest, ReadsRangesOfSetAndEntry) {
    WriteClip("A");
    auto set = Load(R"(<Set Name="Hit" Volume="0.5" MaxVolume="0.8" MinPitch="2" MaxPitch="1" InWorld="false"
                            MinAttenuateDistance="0.5" MaxAttenuateDistance="2" MinTimeBetweenPlays="0">
                         <Sound Name="A" Weight="3" Pitch="1.5" Volume="oops"/><Other Name="A"/></Set>)");
    EXPECT_EQ(set.Name, "Hit");
    // "Volume" gives both bounds and "MaxVolume" then replaces the upper one, hence 0.5 to 0.8.
    EXPECT_FLOAT_EQ(set.PlaybackInfo.MinVolume, 0.5f);
    EXPECT_FLOAT_EQ(set.PlaybackInfo.MaxVolume, 0.8f);
    EXPECT_FLOAT_EQ(set.PlaybackInfo.MinPitch, 1.0f);  // crossed bounds are swapped
    EXPECT_FLOAT_EQ(set.PlaybackInfo.MaxPitch, 2.0f);
    EXPECT_FALSE(set.PlaybackInfo.InWorld);
    EXPECT_FLOAT_EQ(set.PlaybackInfo.MinAttenuateDistance, 0.5f);
    EXPECT_FLOAT_EQ(set.PlaybackInfo.MaxAttenuateDistance, 2.0f);
    EXPECT_FLOAT_EQ(set.MinTimeBetweenPlays, 0.0f);
    ASSERT_EQ(set.Entries.size(), 1u);  // only "Sound" children are entries
    const auto& entry = set.Entries[0];
    EXPECT_EQ(entry.Weight, 3);
    EXPECT_FLOAT_EQ(entry.PlaybackInfo.MinVolume, 1.0f);  // an unreadable volume keeps the default
    // A single "Pitch" sets the lower and the upper bound alike.
    EXPECT_FLOAT_EQ(entry.PlaybackInfo.MinPitch, 1.5f);
    EXPECT_FLOAT_EQ(entry.PlaybackInfo.MaxPitch, 1.5f);
    for (int i = 0; i < 20; ++i) {
        // The argument scales the range: 0.5 to 0.8 times 2 gives 1.0 to 1.6. The draw can differ
        // from call to call, so it is repeated.
        const float volume = set.PlaybackInfo.GetVolume(2.0f);
        EXPECT_GE(volume, 1.0f);
        EXPECT_LE(volume, 1.6f);
    }
}

TEST_F(FSoundSetTest, DropsEntriesWhoseClipDoesNotLoad) {
    WriteClip("A");
    auto set = Load(R"(<Set Name="S" SelectType="Cycle"><Sound Name="Missing"/><Sound/><Sound Name="A"/></Set>)");
    // Of the three entries one names a clip that doesn't exist and one has no name; both are
    // dropped with a message and the set still loads.
    ASSERT_EQ(set.Entries.size(), 1u);
    EXPECT_EQ(mLog->CountContaining("Sounds/Missing.ogg is missing"), 1u);
    EXPECT_EQ(mLog->CountContaining("failed to load sound: "), 1u) << "the entry without a name";
    // The cycle runs over the entries that are left, so a single clip follows itself.
    EXPECT_EQ(Picks(set, 2), (std::vector<std::string>{"A", "A"}));

    auto empty = Load(R"(<Set Name="E"><Sound Name="Missing"/></Set>)");
    EXPECT_EQ(empty.Select(), nullptr);
}

TEST_F(FSoundSetTest, CyclesInFileOrder) {
    for (const char* name : {"A", "B", "C"}) WriteClip(name);
    auto set = Load(R"(<Set SelectType="Cycle"><Sound Name="A"/><Sound Name="B"/><Sound Name="C"/></Set>)");
    EXPECT_EQ(set.GetSelectType(), FSoundSet::SelectType::Cycle);
    // Five picks from three clips show the wrap back to the first.
    EXPECT_EQ(Picks(set, 5), (std::vector<std::string>{"A", "B", "C", "A", "B"}));
}

TEST_F(FSoundSetTest, PicksAtRandomByWeightAndUnderAnyOtherSelectType) {
    for (const char* name : {"A", "B", "Z"}) WriteClip(name);
    // The wrong case is no member name, so the set picks by weight.
    auto set = Load(R"(<Set SelectType="cycle"><Sound Name="A" Weight="3"/><Sound Name="Z" Weight="0"/>
                         <Sound Name="B"/></Set>)");
    EXPECT_EQ(set.GetSelectType(), FSoundSet::SelectType::Random);
    int a = 0;
    constexpr int cPicks = 4000;
    for (const auto& name : Picks(set, cPicks)) {
        // A weight of 0 keeps an entry in the set but must keep it from being chosen, even though
        // it stands between two others.
        ASSERT_NE(name, "Z");
        if (name == "A") ++a;
    }
    // "B" has no weight and counts as 1, so "A" is due 3 of 4 picks. Over 4000 picks chance moves
    // the share by about 0.007, so the margin of 0.05 is some seven times that.
    EXPECT_NEAR(static_cast<double>(a) / cPicks, 0.75, 0.05);

    auto weightless = Load(R"(<Set><Sound Name="Z" Weight="0"/></Set>)");
    // With a total weight of 0 there is nothing to draw from, and the pick is null.
    EXPECT_EQ(weightless.Select(), nullptr);
}

TEST_F(FSoundSetTest, ShuffledCycleNeverRepeatsAcrossARound) {
    for (const char* name : {"A", "B", "C", "D"}) WriteClip(name);
    auto set = Load(R"(<Set SelectType="ShuffledCycle"><Sound Name="A"/><Sound Name="B"/><Sound Name="C"/>
                         <Sound Name="D"/></Set>)");
    // 400 picks of four clips make 100 rounds.
    const auto picks = Picks(set, 400);
    bool reordered = false;
    for (std::size_t i = 0; i < picks.size(); i += 4) {
        std::vector<std::string> round(picks.begin() + static_cast<std::ptrdiff_t>(i),
                                       picks.begin() + static_cast<std::ptrdiff_t>(i + 4));
        auto sorted = round;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<std::string>{"A", "B", "C", "D"}));  // each clip once a round
        // One round out of file order is enough to show that shuffling happens; any single round
        // may come out in file order by chance.
        if (round != std::vector<std::string>{"A", "B", "C", "D"}) reordered = true;
    }
    // This runs over the joins between rounds as well: pick 4 opens the second round and must
    // differ from pick 3, the last of the first.
    for (std::size_t i = 1; i < picks.size(); ++i) ASSERT_NE(picks[i], picks[i - 1]) << "at pick " << i;
    EXPECT_TRUE(reordered);

    // Two clips have one order only: they alternate.
    auto pair = Load(R"(<Set SelectType="ShuffledCycle"><Sound Name="A"/><Sound Name="B"/></Set>)");
    // After "A", "B" the next round may not open with "B", so it has to be "A", "B" again.
    EXPECT_EQ(Picks(pair, 4), (std::vector<std::string>{"A", "B", "A", "B"}));
}

}  // namespace
