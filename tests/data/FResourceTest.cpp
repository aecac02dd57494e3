/*
 * Checks how resource types are declared in XML and how buckets of amounts, indexed by type id,
 * are limited, paid from and saved. A test writes a Resources file and loads a manager from it;
 * the bucket tests install that manager in FApp first, because ids and names are checked against
 * it. Both saved forms of a bucket, XML by name and JSON by id, are read against the same types.
 * Amounts are Fix64 fixed-point numbers, so the tests can compare them exactly.
 */
#include <gtest/gtest.h>

#include "core/FCoreUtil.h"
#include "data/FResourceBucket.h"
#include "data/FResourceBucketSerializer.h"
#include "data/FResourceManager.h"
#include "support/GameDataFixture.h"
#include "text/FLoc.h"

using game::FApp;
using game::FResourceBucket;
using game::FResourceManager;
using math::Fix64;

namespace {

class FResourceTest : public testing_support::GameDataFixture {
protected:
    /// Four types: Gold 0, Gems 1, Wood 2, Ore 3.
    void LoadFourTypes() {
        WriteData("Resources", R"(<R Name="Gold"/><R Name="Gems"/><R Name="Wood"/><R Name="Ore"/>)");
        // A bucket is constructed without arguments, so the manager has to be installed globally
        // before a test makes one.
        FApp::ResourceManager = FResourceManager::CreateFromXmlFile("Data/Resources");
    }
};

TEST_F(FResourceTest, DeclarationsTakeIdsInOrderOfSuccess) {
    // The text id is built from the resource name, as in Resource.Gold.VisibleName. Every other id
    // gets an empty string.
    game::FDataText::LookUpQuietly = [](std::string_view id) {
        return id == "Resource.Gold.VisibleName" ? std::string("Gold coins") : std::string();
    };
    // The middle declaration has no name and fails without using up an id. It was tried as id 1,
    // which the log message shows, and Bloom then receives that same id.
    WriteData("Resources", R"(
        <Res Name="Gold" Icon="coin" SmallIcon="tiny" IsXP="true">
            <FlyoffTextColor Color="FF000080"/><FlyoffTextColor R="0.5"/></Res>
        <Res Icon="x"/>
        <Res Name="Bloom" Icon="bloom.png" MediumIcon=""><FlyoffTextColor Color="00FF00"/></Res>)");
    const auto resources = FResourceManager::CreateFromXmlFile("Data/Resources");
    ASSERT_EQ(resources->NumberResources(), 2);
    const game::FResourceType* gold = resources->GetType("Gold");
    EXPECT_EQ(gold->ID(), 0);
    EXPECT_EQ(gold->VisibleName(), "Gold coins");
    // The extension is added only where it is absent: "coin" becomes "coin.png" and "bloom.png"
    // stays as it is. A medium icon that is missing or empty falls back to the main icon.
    EXPECT_EQ(gold->Icon(), "coin.png");
    EXPECT_EQ(gold->MediumIcon(), "coin.png");
    EXPECT_EQ(gold->SmallIcon(), "tiny.png");
    EXPECT_TRUE(gold->IsXP());
    // The second colour sets only R and the other channels are 1, so nothing of the first colour
    // is carried over.
    EXPECT_EQ(gold->FlyoffTextColor(), engine::Color(0.5f, 1, 1, 1)) << "the last colour wins";

    const game::FResourceType* bloom = resources->GetType(1);
    EXPECT_EQ(bloom->Name(), "Bloom");
    EXPECT_EQ(bloom->Icon(), "bloom.png");
    EXPECT_EQ(bloom->MediumIcon(), "bloom.png");
    EXPECT_EQ(bloom->FlyoffTextColor(), engine::Color(0, 1, 0, 1));
    // Bloom's id was recorded when its type was declared. A special id whose type was not declared
    // stays at -1, the value GetID also gives for an unknown name.
    EXPECT_EQ(resources->BloomID(), 1);
    EXPECT_EQ(resources->XPHumanID(), -1);
    EXPECT_EQ(resources->GetType(2), nullptr);
    EXPECT_EQ(resources->GetID("Nope"), -1);
    EXPECT_EQ(mLog->CountContaining("Invalid Name specified for ResourceID=1"), 1u);
    EXPECT_EQ(mLog->CountContaining("Error loading Resource name ''."), 1u);
    EXPECT_EQ(resources->BoostAmount("Gold"), Fix64::Zero);
    EXPECT_FALSE(resources->IsBoosted("Gold"));
}

TEST_F(FResourceTest, TheFileLoadsOncePerManager) {
    WriteData("Resources", R"(<R Name="Gold"/>)");
    FResourceManager resources;
    EXPECT_TRUE(resources.LoadXml("Data/Resources"));
    // The expected text has a Root element around the declaration given to WriteData, so the hash
    // covers the wrapped document. A different space or quote in it would change the digest.
    const std::string digest =
        core::FCoreUtil::HexString(core::FCoreUtil::SHA1Hash(std::string_view(R"(<Root><R Name="Gold"/></Root>)")));
    EXPECT_EQ(mLog->CountContaining("Data/Resources canonical hash: " + digest), 1u);
    // A second load reports success but reads nothing new. Taking the declarations again would
    // meet the name Gold twice, and the count of 1 below shows that this does not happen.
    EXPECT_TRUE(resources.LoadXml("Data/Resources"));
    EXPECT_EQ(mLog->CountContaining("already have canonical data loaded"), 1u);
    EXPECT_EQ(resources.NumberResources(), 1);

    FResourceManager missing;
    EXPECT_FALSE(missing.LoadXml("Data/Nothing"));
    EXPECT_EQ(mLog->CountContaining("Failed to parse Resources file."), 1u);
}

TEST_F(FResourceTest, AmountsStayBetweenZeroAndTheMaximum) {
    LoadFourTypes();
    FResourceBucket bucket;
    // The result tells whether the id is valid, not whether the amount was taken as given: -3 is
    // stored as 0 and the call still returns true.
    EXPECT_TRUE(bucket.SetAmount(0, Fix64(-3)));
    EXPECT_EQ(bucket.GetAmount(0), Fix64::Zero);
    bucket.SetMaximum(0, Fix64(10));
    bucket.SetAmount("Gold", Fix64(12));
    EXPECT_EQ(bucket.GetAmount("Gold"), Fix64(10));
    // Lowering the maximum cuts the amount already held, so 10 becomes 4 at once and not only at
    // the next change.
    bucket.SetMaximum(0, Fix64(4));
    EXPECT_EQ(bucket.GetAmount(0), Fix64(4));
    // A maximum of -1 means no limit, so 4 plus 100 gives the full 104.
    bucket.SetMaximum(0, Fix64::MinusOne);
    bucket.AdjustAmount(0, Fix64(100));
    EXPECT_EQ(bucket.GetAmount(0), Fix64(104));
    EXPECT_FALSE(bucket.HasMaximum(0));

    // With four types the valid ids are 0 to 3. Writes to another id or an unknown name return
    // false, and reads outside the range give zero.
    EXPECT_FALSE(bucket.SetAmount(4, Fix64::One));
    EXPECT_FALSE(bucket.SetAmount("Nope", Fix64::One));
    EXPECT_EQ(bucket.GetAmount(-1), Fix64::Zero);
    EXPECT_EQ(bucket.GetMaximum(9), Fix64::Zero);
    // The static forms accept a null bucket: reading gives zero and writing reports false.
    EXPECT_EQ(FResourceBucket::GetAmount(nullptr, "Gold"), Fix64::Zero);
    EXPECT_FALSE(FResourceBucket::SetAmount(nullptr, "Gold", Fix64::One));
}

TEST_F(FResourceTest, MaxedWithinOneTenThousandth) {
    LoadFourTypes();
    FResourceBucket bucket;
    // Without a maximum there is nothing to reach, so the resource does not count as maxed.
    EXPECT_FALSE(bucket.IsMaxed(0));
    bucket.SetMaximum(0, Fix64(10));
    // The amount is one raw step less than Epsilon below the maximum and still counts as full. Two
    // Epsilons below, as set next, is too far.
    bucket.SetAmount(0, Fix64(10) - Fix64::FromRaw(Fix64::Epsilon.RawValue() - 1));
    EXPECT_TRUE(bucket.IsMaxed(0));
    bucket.SetAmount(0, Fix64(10) - Fix64::FromRaw(2 * Fix64::Epsilon.RawValue()));
    EXPECT_FALSE(bucket.IsMaxed("Gold"));
}

TEST_F(FResourceTest, PayingIsAllOrNothing) {
    LoadFourTypes();
    FResourceBucket purse, price, free;
    purse.SetAmount(0, Fix64(5));
    purse.SetAmount(1, Fix64(1));
    price.SetAmount(0, Fix64(3));
    price.SetAmount(1, Fix64(2));
    // The purse holds 5 and 1 and the price is 3 and 2. The second resource falls short by 1, so
    // the first must not be charged either and stays at 5.
    EXPECT_FALSE(purse.CanPayAmount(&price));
    EXPECT_FALSE(purse.PayAmount(&price));
    EXPECT_EQ(purse.GetAmount(0), Fix64(5));
    price.SetAmount(1, Fix64(1));
    // With the price now 3 and 1, both are charged together and leave 2 and 0.
    EXPECT_TRUE(purse.PayAmount(&price));
    EXPECT_EQ(purse.GetAmount(0), Fix64(2));
    EXPECT_EQ(purse.GetAmount(1), Fix64::Zero);

    FResourceBucket empty;
    // A price of nothing, given as an empty bucket or as null, can be paid even by an empty purse.
    EXPECT_TRUE(empty.CanPayAmount(&free));
    EXPECT_TRUE(empty.CanPayAmount(nullptr));
    EXPECT_FALSE(empty.PayAmount(0, Fix64::One));
    EXPECT_TRUE(purse.PayAmount(0, Fix64(2)));
    EXPECT_FALSE(purse.HasAnything());
}

TEST_F(FResourceTest, NonZeroResourcesInIdOrder) {
    LoadFourTypes();
    FResourceBucket bucket;
    bucket.SetAmount(1, Fix64(5));
    bucket.SetAmount(3, Fix64(2));
    int id = 0;
    Fix64 amount;
    // The index counts only the non-zero entries, starting from 0. Ids 1 and 3 are filled, so
    // index 0 gives id 1 and index 1 gives id 3.
    EXPECT_TRUE(bucket.GetNonZeroResource(1, id, amount));
    EXPECT_EQ(id, 3);
    EXPECT_EQ(amount, Fix64(2));
    EXPECT_TRUE(bucket.GetFirstNonZeroResource(id, amount));
    EXPECT_EQ(id, 1);
    // There is no third entry. The outputs are reset to -1 and zero, so the values of the previous
    // call do not linger in them.
    EXPECT_FALSE(bucket.GetNonZeroResource(2, id, amount));
    EXPECT_EQ(id, -1);
    EXPECT_EQ(amount, Fix64::Zero);
    EXPECT_EQ(bucket.GetNumberNonZeroResources(), 2);

    const auto copy = bucket.DeepCopy();
    // Tripling the copy makes its 5 and 2 into 15 and 6 and leaves the original alone. Adding the
    // copy then gives 2 + 6 = 8 for id 3, and subtracting it returns to 2.
    copy->MultiplyAmount(Fix64(3));
    EXPECT_EQ(copy->GetAmount(1), Fix64(15));
    EXPECT_EQ(bucket.GetAmount(1), Fix64(5));
    bucket.AdjustAmount(copy.get());
    EXPECT_EQ(bucket.GetAmount(3), Fix64(8));
    bucket.SubtractAmount(copy.get());
    EXPECT_EQ(bucket.GetAmount(3), Fix64(2));
    // The 1 is the type id. Counted as a position among the non-zero entries it would have given
    // Ore.
    EXPECT_EQ(bucket.ToDictionary()[1], (std::pair<std::string, Fix64>{"Gems", Fix64(5)}));
}

TEST_F(FResourceTest, TheXmlFormKeepsAmountsAndMaxima) {
    LoadFourTypes();
    FResourceBucket bucket;
    // Gold gets only an amount, Gems only a maximum and Wood a fraction, so each part of the saved
    // form is tested by itself.
    bucket.SetAmount(0, Fix64(5));
    bucket.SetMaximum(1, Fix64(7));
    bucket.SetAmount(2, Fix64::Make(1.5f));
    const core::FXmlElement root = core::FCoreUtil::LoadXmlString("<Save/>");
    bucket.SaveXML(root, "Purse");
    const core::FXmlElement purse = core::FXmlElementExtensions::GetChild(root, "Purse");
    EXPECT_EQ(core::FXmlElementExtensions::GetAttrib(purse, "Gold", ""), "5");
    // The maximum is stored under the resource name followed by "Max", and a missing limit is
    // written as -1. Reading that back again gives no maximum, as checked for Gold below.
    EXPECT_EQ(core::FXmlElementExtensions::GetAttrib(purse, "GoldMax", ""), "-1");

    FResourceBucket loaded;
    loaded.LoadXML(root, "Purse");
    EXPECT_EQ(loaded.GetAmount(0), Fix64(5));
    EXPECT_EQ(loaded.GetMaximum(1), Fix64(7));
    EXPECT_EQ(loaded.GetAmount(2), Fix64::Make(1.5f));
    EXPECT_FALSE(loaded.HasMaximum(0));

    FResourceBucket clamped;
    // The limit also applies to loaded data: 9 with a maximum of 4 is held as 4.
    clamped.LoadXML(core::FCoreUtil::LoadXmlString(R"(<B Gold="9" GoldMax="4"/>)"), "");
    EXPECT_EQ(clamped.GetAmount(0), Fix64(4));
    // A missing child is logged and the bucket keeps what it had, so a failed load does not empty
    // it.
    clamped.LoadXML(root, "Missing");
    EXPECT_EQ(mLog->CountContaining("Could not find parent during FResourceBucket::LoadTerseXML"), 1u);
    EXPECT_EQ(clamped.GetAmount(0), Fix64(4));
}

TEST_F(FResourceTest, TheJsonFormHoldsRawAmountsByIdAlone) {
    LoadFourTypes();
    FResourceBucket bucket;
    bucket.SetAmount(2, Fix64::Make(1.5));
    const nlohmann::ordered_json json = game::FResourceBucketSerializer::WriteJson(&bucket);
    // The key is the type id and the value is the raw fixed-point number with 32 fraction bits:
    // 1.5 times 2^32 is 6442450944. Resources at zero are left out.
    EXPECT_EQ(json.dump(), R"({"2":6442450944})");
    EXPECT_TRUE(game::FResourceBucketSerializer::WriteJson(nullptr).is_null());

    // Entries that fit no resource are skipped, here the id 9 and the key "x". The -4 is raised to
    // zero like any other negative amount, so only id 2 ends up non-zero.
    const auto read = game::FResourceBucketSerializer::ReadJson(
        nlohmann::ordered_json::parse(R"({"2":6442450944,"9":5,"x":1,"0":-4})"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetAmount(2), Fix64::Make(1.5));
    EXPECT_EQ(read->GetAmount(0), Fix64::Zero);
    EXPECT_EQ(read->GetNumberNonZeroResources(), 1);
    // Unlike an unknown key, a bad value rejects the whole bucket. Text and fractions are refused,
    // and so is 2^64 - 1, which is an integer but too large for a signed 64-bit one. Each case
    // logs one error.
    for (const char* bad : {R"({"1":"a"})", R"({"1":1.5})", R"({"1":18446744073709551615})"}) {
        EXPECT_EQ(game::FResourceBucketSerializer::ReadJson(nlohmann::ordered_json::parse(bad)), nullptr) << bad;
    }
    EXPECT_EQ(mLog->CountContaining("Resource bucket amount is not a 64-bit integer: '1'"), 3u);
}

}  // namespace

namespace {

TEST_F(FResourceTest, ANameDeclaredTwiceFailsItsSecondDeclaration) {
    WriteData("Resources", R"(<R Name="Gold"/><R Name="Gold" Icon="other"/><R Name="Gems"/>)");
    FResourceManager resources;
    // One failed declaration makes the whole load return false, yet the others are kept and Gems
    // still gets the next free id, 1.
    EXPECT_FALSE(resources.LoadXml("Data/Resources"));
    ASSERT_EQ(resources.NumberResources(), 2);
    // The first Gold gave no Icon, so its name is only the extension. The second declaration's
    // "other" has not replaced it.
    EXPECT_EQ(resources.GetType(0)->Icon(), ".png");
    EXPECT_EQ(resources.GetID("Gems"), 1);
    EXPECT_EQ(mLog->CountContaining("Resource name declared twice: 'Gold'"), 1u);
    EXPECT_EQ(mLog->CountContaining("Error loading Resource name 'Gold'."), 1u);
}

TEST_F(FResourceTest, PayingByAnIdOutsideTheBucketFails) {
    LoadFourTypes();
    FResourceBucket bucket;
    // Paying zero succeeds for a valid id but fails for 4 and -1, so the id has to be valid
    // whatever the amount is.
    EXPECT_TRUE(bucket.CanPayAmount(0, Fix64::Zero));
    EXPECT_FALSE(bucket.CanPayAmount(4, Fix64::Zero));
    EXPECT_FALSE(bucket.CanPayAmount(-1, Fix64::Zero));
    EXPECT_FALSE(bucket.PayAmount(4, Fix64::Zero));
    // These are checked while compiling, so a wrong answer stops the build and not just this test.
    static_assert(game::FResourceBucketSerializer::CanConvert<FResourceBucket>());
    static_assert(!game::FResourceBucketSerializer::CanConvert<FResourceManager>());
}

TEST_F(FResourceTest, ATypeShowsAsItsLastVisual) {
    WriteData("Resources", R"(
        <R Name="Gold"><Visual Sprite="coin"/><Visual Sprite="bar" Image="Pictures/Bar"/></R>
        <R Name="Gems"/>)");
    const auto resources = FResourceManager::CreateFromXmlFile("Data/Resources");
    const game::FVisualDefinition* gold = resources->GetType("Gold")->VisualDefinition();
    ASSERT_NE(gold, nullptr);
    // The later Visual replaces the earlier one. Sprite receives the extension like the icons do,
    // while Image is kept as written.
    EXPECT_EQ(gold->Sprite(), "bar.png");
    EXPECT_EQ(gold->ImageName(), "Pictures/Bar");
    EXPECT_EQ(resources->GetType("Gems")->VisualDefinition(), nullptr);
}

TEST_F(FResourceTest, VisibleNamesComeFromTheStringTables) {
    core::FXmlElement table = core::FXmlElement::NewDocument();
    ASSERT_TRUE(table.Document().load_string(
        "<Strings><String name='Resource.Gold.VisibleName'>Gold coins</String></Strings>"));
    // The strings must be loaded before the manager, because the visible names are fetched while
    // the types are being declared.
    text::FLoc::LoadStringsXml(table.Wrap(table.Document().document_element()));
    WriteData("Resources", R"(<R Name="Gold"/><R Name="Gems"/>)");
    const auto resources = FResourceManager::CreateFromXmlFile("Data/Resources");
    // The tables are emptied before the names are checked, so "Gold coins" below can only come
    // from the text stored in the type.
    text::FLoc::Reset();
    EXPECT_EQ(resources->GetType("Gold")->VisibleName(), "Gold coins");
    EXPECT_EQ(resources->GetType("Gems")->VisibleName(), "");
    EXPECT_EQ(mLog->CountContaining("did not find string"), 0u) << "looked up quietly";
}

}  // namespace
