#include "services/reports/FReportArchive.h"

#include <gtest/gtest.h>

#include <zip.h>

#include <fstream>

#include "support/TempFolder.h"
#include "ui2d/FLogLines.h"

namespace {

struct Entry {
    std::string name;
    zip_uint16_t method = 0;
    std::uint64_t size = 0;
};

std::vector<Entry> ReadEntries(const std::filesystem::path& file) {
    std::vector<Entry> entries;
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &error);
    if (!archive) return entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) == 0)
            entries.push_back({stat.name, stat.comp_method, stat.size});
    }
    zip_close(archive);
    return entries;
}

TEST(FReportArchiveTest, FilesGoInStoredUnderTheirBareNamesAndMissingOnesAreSkipped) {
    testing_support::TempFolder folder("archive");
    const auto log = folder.Write("logs/Meridian.txt", std::string(4000, 'a'));
    const auto empty = folder.Write("logs/empty.txt", "");
    FLogLines lines;
    game::FReportArchive archive((folder.Path() / "Report.zip").string());
    ASSERT_TRUE(archive.IsOpen());
    EXPECT_TRUE(archive.AddFile(log.string(), 0));
    EXPECT_FALSE(archive.AddFile((folder.Path() / "logs/none.txt").string(), 0));
    EXPECT_FALSE(archive.AddFile("", 0));
    EXPECT_FALSE(archive.AddFile(folder.Path().string(), 0));
    EXPECT_TRUE(archive.AddFileWithItsTime(empty.string()));
    EXPECT_TRUE(archive.Close());
    EXPECT_EQ(lines.Count(), 0u);

    const auto entries = ReadEntries(folder.Path() / "Report.zip");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "Meridian.txt");
    EXPECT_EQ(entries[0].method, ZIP_CM_STORE);
    EXPECT_EQ(entries[0].size, 4000u);
    EXPECT_EQ(entries[1].name, "empty.txt");
    EXPECT_EQ(entries[1].method, ZIP_CM_STORE);
}

TEST(FReportArchiveTest, AnArchiveThatCannotBeWrittenLeavesNoFileAndSaysSo) {
    testing_support::TempFolder folder("archive");
    const auto log = folder.Write("Meridian.txt", "line");
    FLogLines lines;
    const auto path = folder.Path() / "gone" / "Report.zip";
    {
        game::FReportArchive archive(path.string());
        archive.AddFile(log.string(), 0);
        EXPECT_FALSE(archive.Close());
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(lines.CountContaining("Could not write the report archive " + path.string()), 1u);

    // With nothing to hold, the archive is still a zip that opens.
    game::FReportArchive none((folder.Path() / "None.zip").string());
    EXPECT_TRUE(none.Close());
    int error = 0;
    zip_t* opened = zip_open((folder.Path() / "None.zip").c_str(), ZIP_RDONLY, &error);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(zip_get_num_entries(opened, 0), 0);
    zip_close(opened);
}

}  // namespace
