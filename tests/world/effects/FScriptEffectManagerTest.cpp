/*
 * Checks a registry of named script effects: which look-ups succeed by name and signature, and how
 * a reference to an entry comes through being written to bytes and read back. Tests declare free
 * functions, fetch them as callable effects and push them through a writer and a reader. The
 * registry is static, so the fixture empties it after a test. Complaints arrive by two channels:
 * failed look-ups in the captured game log, failed saves and loads through the core warning
 * handler.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FBinReader.h"
#include "core/FBinWriter.h"
#include "core/FCoreUtil.h"
#include "support/DataFoldersFixture.h"
#include "support/FLogCapture.h"
#include "world/effects/FScriptEffectManager.h"

namespace {

using game::FScriptEffect;
using game::FScriptEffectManager;

int Twice(int value) {
    return value * 2;
}
int Thrice(int value) {
    return value * 3;
}
void Shout() {}

class FScriptEffectManagerTest : public testing_support::DataFoldersFixture {
protected:
    void SetUp() override {
        DataFoldersFixture::SetUp();
        // The handler captures this fixture, so TearDown has to take it away again; a later
        // warning would otherwise write into a destroyed vector.
        core::FCoreUtil::LogWarningHandler = [this](std::string_view text) { mWarnings.emplace_back(text); };
    }
    void TearDown() override {
        core::FCoreUtil::LogWarningHandler = nullptr;
        FScriptEffectManager::Reset();
        DataFoldersFixture::TearDown();
    }

    /// Saves the value and reads back an effect of the signature.
    template <class T, class V>
    static FScriptEffect<T> RoundTrip(const V& value) {
        // The saved type V is apart from the loaded signature T, so a plain number can be saved
        // here and still be read back as an effect.
        core::FBinWriter writer;
        FScriptEffectManager::SaveScriptRef(writer, value);
        core::FBinReader reader(*writer.GetBytes());
        return FScriptEffectManager::LoadScriptRef<T>(reader);
    }

    bool Asserted(std::string_view part) const {
        for (const auto& warning : mWarnings)
            if (warning.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> mWarnings;
    testing_support::FLogCapture mGameLog;
};

TEST_F(FScriptEffectManagerTest, WithNothingDeclaredEveryLookUpFails) {
    EXPECT_FALSE(FScriptEffectManager::Get<int(int)>("Twice", true));
    EXPECT_TRUE(mGameLog.Lines().empty()) << "a silent look-up reports nothing";
    EXPECT_FALSE(FScriptEffectManager::Get<int(int)>("Twice", false));
    EXPECT_TRUE(
        mGameLog.Contains("Could not find script effect method 'Twice' with the right parameter types for "
                          "int (int)"));
    // The template argument int is no function type, which is reported differently from a name
    // that is missing.
    EXPECT_FALSE(FScriptEffectManager::Get<int>("Twice", false));
    EXPECT_TRUE(mGameLog.Contains("int is not a delegate type!"));
}

TEST_F(FScriptEffectManagerTest, ADeclaredEffectIsFoundByNameAndExactSignature) {
    FScriptEffectManager::Declare<int(int)>("Twice", &Twice);
    FScriptEffectManager::Declare<void()>("Shout", &Shout);
    const auto twice = FScriptEffectManager::Get<int(int)>("Twice", false);
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice(4), 8);
    EXPECT_FALSE(FScriptEffectManager::Get<void()>("Twice", true)) << "another signature";
    EXPECT_FALSE(FScriptEffectManager::Get<int(int)>("", false)) << "no name";
    EXPECT_TRUE(FScriptEffectManager::Get<void()>("Shout", false));
}

TEST_F(FScriptEffectManagerTest, ReferencesGoThroughSavesByName) {
    FScriptEffectManager::Declare<int(int)>("Twice", &Twice);
    const auto back = RoundTrip<int(int)>(FScriptEffectManager::Get<int(int)>("Twice", false));
    ASSERT_TRUE(back);
    EXPECT_EQ(back.Name, "Twice");
    EXPECT_EQ(back(5), 10);

    EXPECT_FALSE(RoundTrip<int(int)>(FScriptEffect<int(int)>{}));
    // Has to stand before the refused saves below, as those add to mWarnings and would make this
    // check fail.
    EXPECT_TRUE(mGameLog.Lines().empty() && mWarnings.empty()) << "none is saved and loaded without a word";

    // An operation from elsewhere posing under a registry name is refused and stored as none.
    EXPECT_FALSE(RoundTrip<int(int)>(FScriptEffect<int(int)>{"Twice", &Thrice}));
    EXPECT_TRUE(Asserted("SaveScriptRef -- Tried to save delegate that's not part of FScriptEffectManager: Twice"));
    EXPECT_FALSE(RoundTrip<int(int)>(42));
    EXPECT_TRUE(Asserted("SaveScriptRef -- Tried to save non-delegate!"));
}

TEST_F(FScriptEffectManagerTest, AReferenceThatNoLongerResolvesLoadsAsNone) {
    FScriptEffectManager::Declare<int(int)>("Twice", &Twice);
    core::FBinWriter writer;
    FScriptEffectManager::SaveScriptRef(writer, FScriptEffectManager::Get<int(int)>("Twice", false));
    // The bytes still name Twice but the registry no longer does, so the load warns and gives
    // none.
    FScriptEffectManager::Reset();
    core::FBinReader reader(*writer.GetBytes());
    EXPECT_FALSE(FScriptEffectManager::LoadScriptRef<int(int)>(reader));
    EXPECT_TRUE(Asserted("LoadScriptRef -- could not find script method: Twice"));
}

}  // namespace
