/*
 * Checks how XML child elements become effects through a static table of registered kinds, and how
 * a list of them is applied. The table lasts from test to test, so the fixture clears it on both
 * sides and registers two kinds afresh: one that counts its applications and the real resource
 * grant. Errors are compared with a captured log, text for text.
 */
#include <gtest/gtest.h>

#include "core/FCoreUtil.h"
#include "core/FXmlElementExtensions.h"
#include "support/FLogCapture.h"
#include "world/trees/FEffectGrantResource.h"
#include "world/trees/FEffectList.h"

namespace game {
namespace {

/// Counts its applications and refuses to load when its element says so.
class CountingEffect final : public FEffect {
public:
    // Shared by the instances, so one number covers however many the list made. SetUp has to reset
    // it.
    static inline int Applied = 0;
    bool Apply() override {
        ++Applied;
        return true;
    }
    bool LoadXml(const core::FXmlElement& root) override { return !root.Node().attribute("Refuse"); }
};

// Its sole constructor wants an argument, so it cannot be made from an element's name alone.
class NeedsArgument final : public FEffect {
public:
    explicit NeedsArgument(int) {}
};

// Can be made without arguments but does not derive from FEffect, so registering it passes and
// creating it gives null.
struct NotAnEffect {};

class FEffectListTest : public testing::Test {
protected:
    void SetUp() override {
        FEffect::ClearConstructors();
        CountingEffect::Applied = 0;
        FEffect::AddConstructorInfo<CountingEffect>("Count");
        FEffect::AddConstructorInfo<FEffectGrantResource>("GrantResource");
    }
    void TearDown() override { FEffect::ClearConstructors(); }

    testing_support::FLogCapture mLog;
};

TEST_F(FEffectListTest, ChildElementsBecomeEffectsInOrderAndUnknownKindsAreLeftOut) {
    const auto root = core::FCoreUtil::LoadXmlString(
        "<Effects><Count/>text<!-- note --><Teleport/><GrantResource/><Count Refuse='1'/></Effects>");
    const auto list = FEffectList::CreateFromXml(root);
    // Six nodes leave two effects: the text and the comment are no elements, Teleport has no
    // registered kind and the last Count refuses to load. Teleport alone is logged as an error.
    ASSERT_EQ(list->GetNumEffects(), 2);
    EXPECT_TRUE(dynamic_cast<CountingEffect*>(list->GetEffect(0)));
    EXPECT_TRUE(dynamic_cast<FEffectGrantResource*>(list->GetEffect(1)));
    EXPECT_EQ(list->GetEffect(2), nullptr);
    EXPECT_EQ(list->GetEffect(-1), nullptr);
    EXPECT_EQ(mLog.Texts("error"),
              std::vector<std::string>{"No constructor registered for type: Teleport. Add to static FEffect "
                                       "constructor or register somewhere at startup."});
    EXPECT_TRUE(list->Apply());
    EXPECT_EQ(CountingEffect::Applied, 1);
}

TEST_F(FEffectListTest, KindsThatCannotBeMadeWithoutArgumentsAreRefused) {
    FEffect::AddConstructorInfo<NeedsArgument>("Needs");
    EXPECT_FALSE(FEffect::IsRegistered("Needs"));
    EXPECT_EQ(mLog.Texts("error"),
              std::vector<std::string>{"Did not find parameterless constructor for: game::(anonymous "
                                       "namespace)::NeedsArgument"});

    // A registered kind that is no effect gives none; a name registered twice keeps its first kind.
    FEffect::AddConstructorInfo<NotAnEffect>("Plain");
    FEffect::AddConstructorInfo<FEffectGrantResource>("Count");
    const auto root = core::FCoreUtil::LoadXmlString("<Effects><Plain/><Count/></Effects>");
    EXPECT_EQ(FEffect::CreateFromXmlNode(core::FXmlElementExtensions::GetChild(root, "Plain")), nullptr);
    EXPECT_TRUE(dynamic_cast<CountingEffect*>(
        FEffect::CreateFromXmlNode(core::FXmlElementExtensions::GetChild(root, "Count")).get()));
}

TEST_F(FEffectListTest, AnElementWithoutANameIsAMissingType) {
    // A default element stands for no node, so there is no name to look a kind up by.
    EXPECT_EQ(FEffect::AllocateForXmlNode(core::FXmlElement()), nullptr);
    EXPECT_EQ(mLog.Texts("error"), std::vector<std::string>{"Missing effect type"});
}

}  // namespace
}  // namespace game
