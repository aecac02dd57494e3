/*
 * Checks where the engine keeps its persistent, read-only and temporary data, and that the folders
 * appear when they are asked for. The rules for the default folder depend on environment
 * variables, which ScopedEnvironment changes for the length of a scope. The last test goes through
 * a file on disk to show that preferences live in the persistent folder.
 */
#include "engine/resources/DataFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/resources/Preferences.h"
#include "engine/resources/Resources.h"
#include "support/DataFoldersFixture.h"

namespace {

using engine::DataFolders;
namespace fs = std::filesystem;

/// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    // The name is kept as a pointer, so it must outlive this object; string literals do. A null
    // value unsets the variable.
    ScopedEnvironment(const char* name, const char* value) : mName(name) {
        // Copied before the variable changes, since setenv may invalidate what getenv returned.
        // mOld stays empty if the variable was not set, which lets the destructor tell unset from
        // set to an empty string.
        if (const char* old = std::getenv(name)) mOld = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnvironment() {
        if (mOld)
            ::setenv(mName, mOld->c_str(), 1);
        else
            ::unsetenv(mName);
    }

private:
    const char* mName;
    std::optional<std::string> mOld;
};

using DataFoldersTest = testing_support::DataFoldersFixture;

TEST_F(DataFoldersTest, ThePersistentFolderIsMadeOnFirstUse) {
    const fs::path folder = DataFolder() / "meridian";
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(DataFolders::PersistentData(), folder);
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(DataFoldersTest, TheDefaultPersistentFolderFollowsTheBaseDirectoryRules) {
    struct Case {
        const char* dataHome;
        const char* home;
        fs::path expected;
    };
    // An absolute XDG_DATA_HOME is used as it is. Unset, relative and empty values all fall back
    // to .local/share under HOME.
    const Case cases[] = {
        {"/x/data", "/home/p", "/x/data/meridian"},
        {nullptr, "/home/p", "/home/p/.local/share/meridian"},
        {"relative/data", "/home/p", "/home/p/.local/share/meridian"},
        {"", "/home/p", "/home/p/.local/share/meridian"},
    };
    for (const auto& test : cases) {
        ScopedEnvironment dataHome("XDG_DATA_HOME", test.dataHome);
        ScopedEnvironment home("HOME", test.home);
        EXPECT_EQ(DataFolders::DefaultPersistentData(), test.expected) << (test.dataHome ? test.dataHome : "unset");
    }
    // With neither variable there is no expected folder to name, but the result must still not
    // depend on the working directory.
    ScopedEnvironment dataHome("XDG_DATA_HOME", nullptr);
    ScopedEnvironment home("HOME", nullptr);
    EXPECT_TRUE(DataFolders::DefaultPersistentData().is_absolute());
}

TEST_F(DataFoldersTest, TheOtherFoldersAreTheAssetsAndAPrivateTemporaryFolder) {
    EXPECT_EQ(DataFolders::ReadOnlyData(), engine::Resources::AssetsFolder());
    EXPECT_EQ(DataFolders::Temporary(), mTemporary.Path());

    DataFolders::Reset();
    const fs::path temporary = DataFolders::Temporary();
    EXPECT_TRUE(fs::is_directory(temporary));
    // The mask keeps the permission bits for other users, and none of them may be set.
    EXPECT_EQ(fs::status(temporary).permissions() & fs::perms::others_all, fs::perms::none);
}

TEST_F(DataFoldersTest, PreferencesAreKeptInThePersistentFolder) {
    DataFolders::OpenPreferences();
    engine::Preferences::SetString("Volume", "0.5");
    ASSERT_TRUE(engine::Preferences::Save());
    EXPECT_EQ(DataFolders::PreferencesFile().parent_path(), DataFolder() / "meridian");
    EXPECT_TRUE(fs::is_regular_file(DataFolders::PreferencesFile()));

    // Closing and opening again makes the value come from the file and not from memory.
    engine::Preferences::Close();
    DataFolders::OpenPreferences();
    EXPECT_EQ(engine::Preferences::GetString("Volume"), "0.5");
}

}  // namespace
