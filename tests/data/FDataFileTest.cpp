/*
 * Checks that data tables which share one failure message still say which file failed and why.
 * Each table is loaded three times: with its file missing, empty and cut off in the middle of a
 * tag. After each load the table must be empty, and the log must hold exactly one line with the
 * shared words, opening with the table's own path and the reason.
 */
#include "data/FDataFile.h"

#include <gtest/gtest.h>

#include <functional>

#include "data/FDialogueManager.h"
#include "data/FNameGenerator.h"
#include "data/FProtoWeaponManager.h"
#include "data/FWorldManager.h"
#include "engine/resources/Resources.h"
#include "hud/pages/FMapMarkerManager.h"
#include "support/GameDataFixture.h"

namespace game {
namespace {

class FDataFileTest : public testing_support::GameDataFixture {};

/// The words that several loaders share for a failed file, which are the resources table's own.
constexpr std::string_view cSharedWords = "Failed to parse Resources file.";

/// A table whose failure line carries the shared words: its file, and a load that says whether it came up empty.
struct SharedWordsTable {
    // This path is the one the test damages, while loadsEmpty picks its own path, in two cases
    // from a cFilename constant. Both must name the same file, or the load would not see the
    // damage.
    const char* file;
    std::function<bool()> loadsEmpty;
};

TEST_F(FDataFileTest, ATableThatSharesTheResourcesFilesWordsNamesItsOwnFileAndWhyFirst) {
    const SharedWordsTable tables[] = {
        {"Data/ProtoWeapons",
         [] { return FProtoWeaponManager::CreateFromFile("Data/ProtoWeapons")->ProtoWeapons().empty(); }},
        {"Data/Dialogue", [] { return FDialogueManager::CreateFromFile("Data/Dialogue")->DialogueSets().empty(); }},
        {"Data/MapMarkers",
         [] { return FMapMarkerManager::CreateFromFile(FMapMarkerManager::cFilename)->MapMarkers().empty(); }},
        {"Data/Worlds", [] { return FWorldManager::CreateFromFile(FWorldManager::cFilename)->ProtoWorlds().empty(); }},
        {"Data/Names", [] { return FNameGenerator::CreateFromXmlFile("Data/Names")->FirstNames().empty(); }},
    };
    // A null text means that no file is written, which differs from "", an empty file. The last
    // reason ends in a colon because further detail may follow it.
    const std::pair<const char*, const char*> damages[] = {
        {nullptr, "is missing"},
        {"", "is empty"},
        {"<Root><Entry Name=\"Bob\"", "cannot be read: "},
    };
    for (const SharedWordsTable& table : tables) {
        for (auto [text, why] : damages) {
            const std::string file = std::string(table.file) + ".xml";
            SCOPED_TRACE(file + " " + why);
            // The previous round may have left a file behind. Removing one that does not exist is
            // not an error.
            std::filesystem::remove(AssetsFolder() / file);
            if (text) WriteAsset(file, text);
            // The cache is shared, so without clearing it a load could see the result of an
            // earlier round.
            engine::Resources::ClearCache();
            mLog->Clear();
            EXPECT_TRUE(table.loadsEmpty());
            std::vector<std::string> lines;
            for (const auto& line : mLog->Lines())
                if (line.message.find(cSharedWords) != std::string::npos) lines.push_back(line.message);
            // ASSERT rather than EXPECT, because front() on an empty list is undefined.
            ASSERT_EQ(lines.size(), 1u);
            // Searching backwards from position 0 can match at the start alone, so this asks
            // whether the line begins with, for example, "Data/Names.xml is missing".
            EXPECT_EQ(lines.front().rfind(file + " " + why, 0), 0u) << "the line reads: " << lines.front();
        }
    }
}

}  // namespace
}  // namespace game
