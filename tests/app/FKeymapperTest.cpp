/*
 * Loads default key bindings from an XML asset and lays the user's own bindings over them.
 * FKeymapper holds the defaults and consults the static FUserOptions, so a change made there shows
 * in a keymapper that already exists. Both readers skip a bad entry with a warning and keep the
 * rest. The user's bindings are also taken through storage by dropping them from memory and
 * starting again.
 */
#include <gtest/gtest.h>

#include "app/FKeyNames.h"
#include "app/FKeymapper.h"
#include "app/FUserOptions.h"
#include "support/ShellFixture.h"

namespace game {
namespace {

using engine::Key;

/// Default bindings from a data file of the test's own, and the user's saved in this test's persistent folder.
class FKeymapperTest : public testing_support::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // Two good entries stand among one of each bad kind: a repeated name, no name, an empty
        // key, an unknown key name and an element that is no Action.
        WriteAsset("Data/Keys.xml", R"(<Keys>
            <Action Name="Jump" DefaultKey="Space"/>
            <Action Name="Map" DefaultKey="M"/>
            <Action Name="Map" DefaultKey="Tab"/>
            <Action DefaultKey="K"/>
            <Action Name="Dash" DefaultKey=""/>
            <Action Name="Roll" DefaultKey="Shift"/>
            <Other Name="Pause" DefaultKey="P"/>
        </Keys>)");
    }
    void TearDown() override {
        // The user's options are static and would otherwise carry over into the next test.
        FUserOptions::Reset();
        ShellFixture::TearDown();
    }
};

TEST_F(FKeymapperTest, TheDefaultsKeepTheFirstOfEachNameAndLeaveOutBadEntriesWithAWarning) {
    auto keymapper = FKeymapper::CreateFromXmlFile("Data/Keys");
    // Jump and Map are left of the seven entries, and Map keeps M because its second entry, Tab,
    // is refused.
    EXPECT_EQ(keymapper->NumMappedKeys(), 2);
    EXPECT_EQ(keymapper->GetKey("Jump"), Key::Space);
    EXPECT_EQ(keymapper->GetKey("Map"), Key::M);
    // An action that was not loaded gives Key::None, so callers cannot tell it from one bound to
    // nothing.
    EXPECT_EQ(keymapper->GetKey("Pause"), Key::None);
    EXPECT_EQ(mLog->CountContaining("Keymapper already has Action (Map) defined"), 1u);
    EXPECT_EQ(mLog->CountContaining("Keymapper has an action defined with no Name"), 1u);
    EXPECT_EQ(mLog->CountContaining("Action (Dash) has an invalid DefaultKey"), 1u);
    EXPECT_EQ(mLog->CountContaining("Action (Roll) could not find KeyCode (Shift)"), 1u);

    EXPECT_FALSE(keymapper->LoadXml("Data/Missing"));
    EXPECT_EQ(mLog->CountContaining("Failed to parse Keymapper file 'Data/Missing'."), 1u);
}

TEST_F(FKeymapperTest, TheUsersBindingWinsAndMovesWhatCountsAsMapped) {
    auto keymapper = FKeymapper::CreateFromXmlFile("Data/Keys");
    FUserOptions::Init();
    const FKeyBindings mine = {{"Jump", Key::J}, {"Map", Key::None}};
    FUserOptions::ChangeUserKeymapping(&mine);

    EXPECT_EQ(keymapper->GetKey("Jump"), Key::J);
    EXPECT_TRUE(keymapper->IsKeyMapped(Key::J));
    // Jump no longer uses Space; Map was bound to nothing, which is not a binding of the user's own.
    EXPECT_FALSE(keymapper->IsKeyMapped(Key::Space));
    // GetKey and IsKeyMapped differ for a binding to None: GetKey returns the user's None, yet the
    // default M still counts as mapped.
    EXPECT_EQ(keymapper->GetKey("Map"), Key::None);
    EXPECT_FALSE(FUserOptions::IsActionDefinedByUser("Map"));
    EXPECT_TRUE(keymapper->IsKeyMapped(Key::M));
    EXPECT_FALSE(keymapper->IsKeyMapped(Key::Q));
    EXPECT_FALSE(FUserOptions::IsActionDefinedByUser(""));

    // Null changes nothing: both entries stay, the one bound to None included.
    FUserOptions::ChangeUserKeymapping(nullptr);
    EXPECT_EQ(FUserOptions::UserKeymapping().size(), 2u);
}

TEST_F(FKeymapperTest, TheUsersBindingsAreWrittenAtEveryChangeAndReadAtTheNextStart) {
    FUserOptions::Init();
    const FKeyBindings mine = {{"Jump", Key::J}, {"Map", Key::F1}};
    FUserOptions::ChangeUserKeymapping(&mine);
    // Reset drops the bindings from memory, so what Init brings back must have been stored by
    // ChangeUserKeymapping itself; no save is asked for here.
    FUserOptions::Reset();
    FUserOptions::Init();
    EXPECT_EQ(FUserOptions::UserKeymapping(), mine);

    // Clearing has to be stored as well, or J and F1 would return at the next Init.
    FUserOptions::ClearUserKeymapping();
    FUserOptions::Reset();
    FUserOptions::Init();
    EXPECT_TRUE(FUserOptions::UserKeymapping().empty());
}

TEST_F(FKeymapperTest, UserEntriesAreCheckedAsTheDefaultsAre) {
    core::FXmlElement document = core::FXmlElement::NewDocument();
    ASSERT_TRUE(document.Document().load_string(R"(<Options><Keymap>
        <Action Name="Jump" Key="J"/><Action Name="Jump" Key="K"/><Action Name="Map" Key="Nope"/>
        <Action Name="Dash"/></Keymap></Options>)"));
    // Load is given the root element directly, so no file is involved. Of the four entries only
    // the first Jump is kept: K repeats its name, Nope is no key, and Dash has no Key attribute.
    FUserOptions::Load(document.Wrap(document.Document().document_element()));
    EXPECT_EQ(FUserOptions::UserKeymapping(), (FKeyBindings{{"Jump", Key::J}}));
    EXPECT_EQ(mLog->CountContaining("User Keymapping already has Action (Jump) defined"), 1u);
    EXPECT_EQ(mLog->CountContaining("User Keymapping Action (Map) could not find KeyCode (Nope)"), 1u);
    EXPECT_EQ(mLog->CountContaining("User Keymapping Action (Dash) has an invalid Key"), 1u);
}

TEST_F(FKeymapperTest, EveryKeyHasANameThatReadsBack) {
    // Covers all values below Key::Count, so a key added without a name of its own fails here; two
    // keys sharing a name fail too, since the name can read back as just one of them.
    for (int i = 0; i < static_cast<int>(Key::Count); ++i) {
        const auto key = static_cast<Key>(i);
        EXPECT_EQ(FKeyNames::FromName(FKeyNames::Name(key)), key) << i;
    }
    // Names must match in case, and an unknown one gives a result that tests false.
    EXPECT_FALSE(FKeyNames::FromName("escape"));
}

}  // namespace
}  // namespace game
