/*
 * Opens, changes, saves and reopens the preferences to check what reaches the disk, and what
 * happens when the file is damaged or cannot be written. Preferences is static state shared by the
 * tests, so the fixture closes it after each one and gives each test its own folder.
 */
#include "engine/resources/Preferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using engine::Preferences;

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        mFolder = std::filesystem::temp_directory_path() /
                  ("meridian-prefs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The folder's name can come up again in a later run, so anything left there is removed
        // first.
        std::filesystem::remove_all(mFolder);
        std::filesystem::create_directories(mFolder);
        mFile = mFolder / "prefs.json";
    }
    void TearDown() override {
        // Closing can still write unsaved changes, so it comes before the folder is removed.
        Preferences::Close();
        std::filesystem::remove_all(mFolder);
    }
    std::filesystem::path mFolder;
    std::filesystem::path mFile;
};

TEST_F(PreferencesTest, ValuesSurviveReopening) {
    Preferences::Open(mFile);
    Preferences::SetString("SaveBackup", "QUJD");
    Preferences::SetString("empty", "");
    EXPECT_TRUE(Preferences::HasUnsavedChanges());
    // There was no call to Save(), so closing itself has to write the changes.
    Preferences::Close();

    Preferences::Open(mFile);
    EXPECT_EQ(Preferences::GetString("SaveBackup"), "QUJD");
    EXPECT_EQ(Preferences::GetString("empty"), "");
    // A missing key gives no value at all, whereas the key stored with an empty string gives that
    // string.
    EXPECT_FALSE(Preferences::GetString("missing").has_value());
    Preferences::DeleteKey("SaveBackup");
    Preferences::Save();
    Preferences::Close();
    Preferences::Open(mFile);
    EXPECT_FALSE(Preferences::HasKey("SaveBackup"));
}

TEST_F(PreferencesTest, DamagedFileIsSetAsideNotOverwritten) {
    std::ofstream(mFile) << "{ not json";
    Preferences::Open(mFile);
    EXPECT_FALSE(Preferences::HasKey("anything"));
    auto aside = mFile;
    // Appends to the file name without a separator, giving prefs.json.damaged beside the original.
    aside += ".damaged";
    EXPECT_TRUE(std::filesystem::exists(aside));
}

TEST_F(PreferencesTest, AFailedWriteKeepsTheChangesUnsaved) {
    // A plain file where the settings' folder should be.
    std::ofstream(mFolder / "Plain") << "old";
    Preferences::Open(mFolder / "Plain" / "prefs.json");
    Preferences::SetString("key", "value");
    EXPECT_FALSE(Preferences::Save());
    // After the failed save the change is still marked as unsaved and still readable, so a later
    // save can try again.
    EXPECT_TRUE(Preferences::HasUnsavedChanges());
    EXPECT_EQ(Preferences::GetString("key"), "value");
}

TEST_F(PreferencesTest, WhatAnEarlierWriteLeftBehindDoesNotBlockSaving) {
    Preferences::Open(mFile);
    Preferences::SetString("key", "first");
    ASSERT_TRUE(Preferences::Save());
    auto leftover = mFile;
    leftover += ".tmp";
    // A folder with something in it now stands at prefs.json.tmp, so that name can neither be
    // opened as a file nor removed as an empty folder.
    std::filesystem::create_directories(leftover / "blocker");
    Preferences::SetString("key", "second");
    EXPECT_TRUE(Preferences::Save());
    Preferences::Close();
    // Read back from disk: if the second save had not reached the file, "first" would return.
    Preferences::Open(mFile);
    EXPECT_EQ(Preferences::GetString("key"), "second");
}

}  // namespace
