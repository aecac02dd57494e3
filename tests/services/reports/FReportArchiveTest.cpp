/*
 * Writes report archives into a temporary folder and reads them back, as listing lines or as raw
 * bytes. A file that cannot be added is refused by AddFile's result alone and leaves the archive
 * good, whereas an archive that cannot be written is reported by Close and in the log.
 */
#include "services/reports/FReportArchive.h"

#include <gtest/gtest.h>

#include <fstream>

#include "services/reports/ArchiveListing.h"
#include "support/TempFolder.h"
#include "ui2d/FLogLines.h"

namespace {

TEST(FReportArchiveTest, FilesGoInStoredUnderTheirBareNamesAndMissingOnesAreSkipped) {
    testing_support::TempFolder folder("archive");
    // 4000 equal characters would shrink to almost nothing if compressed, so a listed size of 4000
    // on both sides proves that the entry is stored as it is.
    const auto log = folder.Write("logs/Meridian.txt", std::string(4000, 'a'));
    const auto empty = folder.Write("logs/empty.txt", "");
    FLogLines lines;
    game::FReportArchive archive((folder.Path() / "Report.zip").string());
    ASSERT_TRUE(archive.IsOpen());
    EXPECT_TRUE(archive.AddFile(log.string(), 0));
    EXPECT_FALSE(archive.AddFile((folder.Path() / "logs/none.txt").string(), 0));
    EXPECT_FALSE(archive.AddFile("", 0));
    // A folder is refused just like an absent file or an empty path, and none of the three
    // refusals writes to the log.
    EXPECT_FALSE(archive.AddFile(folder.Path().string(), 0));
    EXPECT_TRUE(archive.AddFileWithItsTime(empty.string()));
    EXPECT_TRUE(archive.Close());
    EXPECT_EQ(lines.Count(), 0u);

    const auto entries = hud_tests::ArchiveEntryLines(folder.Path() / "Report.zip");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(entries[0].starts_with("    4000  Stored     4000"));
    EXPECT_TRUE(entries[0].ends_with(" Meridian.txt"));
    EXPECT_TRUE(entries[1].starts_with("       0  Stored        0"));
    EXPECT_TRUE(entries[1].ends_with(" empty.txt"));
}

TEST(FReportArchiveTest, AnArchiveThatCannotBeWrittenLeavesNoFileAndSaysSo) {
    testing_support::TempFolder folder("archive");
    const auto log = folder.Write("Meridian.txt", "line");
    FLogLines lines;
    // The folder "gone" is never made, so the archive's file cannot be created there.
    const auto path = folder.Path() / "gone" / "Report.zip";
    {
        game::FReportArchive archive(path.string());
        // The result is ignored on purpose: the verdict on an unwritable archive is read from
        // Close.
        archive.AddFile(log.string(), 0);
        EXPECT_FALSE(archive.Close());
    }
    // Checked once the archive has been destroyed, so its destructor is also held to leaving no
    // file and to adding no second log line.
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(lines.CountContaining("Could not write the report archive " + path.string()), 1u);

    // With nothing to hold, the archive is still a zip: its end record alone.
    game::FReportArchive none((folder.Path() / "None.zip").string());
    EXPECT_TRUE(none.Close());
    std::ifstream in(folder.Path() / "None.zip", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The length 4 is given for the signature and 18 zero bytes follow, making the 22 bytes of a
    // zip end record with no entries and no comment.
    EXPECT_EQ(bytes, std::string("PK\x05\x06", 4) + std::string(18, '\0'));
}

}  // namespace
