/*
 * Checks that files are replaced whole or not at all, and that reading tells an empty file from
 * none. The tests work in temporary folders and count the entries afterwards, which would reveal a
 * leftover from writing.
 */
#include "engine/resources/Files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/CapturedLog.h"
#include "support/TempFolder.h"

namespace {

using engine::Files;
namespace fs = std::filesystem;

std::size_t EntriesIn(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(FilesTest, AtomicWritesReplaceTheWholeFileAndLeaveNothingBehind) {
    testing_support::TempFolder folder;
    const fs::path file = folder.Path() / "Savegames" / "Slot1.sav";
    // The length is given because the text holds a zero byte, where a plain C string would end.
    // The value is also shorter than the first version, so a remnant of that would show.
    const std::string binary("a\0b\xff", 4);

    ASSERT_TRUE(Files::WriteAtomically(file, "a much longer first version"));
    ASSERT_TRUE(Files::WriteAtomically(file, binary));
    EXPECT_EQ(Files::ReadAll(file), binary);
    EXPECT_EQ(EntriesIn(file.parent_path()), 1u);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::others_read, fs::perms::none);
}

TEST(FilesTest, AFailedWriteKeepsTheOldFileAndSaysWhich) {
    testing_support::TempFolder folder;
    testing_support::CapturedLog log;

    // A folder in the file's place cannot be replaced.
    const fs::path blocked = folder.Path() / "Blocked.txt";
    // The folder is not empty, so it cannot simply be removed or renamed over.
    fs::create_directories(blocked / "inside");
    EXPECT_FALSE(Files::WriteAtomically(blocked, "new"));
    EXPECT_TRUE(fs::is_directory(blocked / "inside"));

    // A file where a folder should be.
    const fs::path notAFolder = folder.Write("Plain", "old");
    EXPECT_FALSE(Files::WriteAtomically(notAFolder / "Child.txt", "new"));
    EXPECT_EQ(Files::ReadAll(notAFolder), "old");

    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    EXPECT_EQ(log.CountContaining(blocked.string()), 1u);
    // Just Blocked.txt and Plain: neither failed write left a temporary file here.
    EXPECT_EQ(EntriesIn(folder.Path()), 2u);
}

TEST(FilesTest, ReadingAMissingFileOrAFolderGivesNothing) {
    testing_support::TempFolder folder;
    EXPECT_FALSE(Files::ReadAll(folder.Path() / "missing"));
    EXPECT_FALSE(Files::ReadAll(folder.Path()));
    // An empty file gives an empty string, which is a value, unlike the two results above.
    EXPECT_EQ(Files::ReadAll(folder.Write("empty", "")), "");
}

}  // namespace
