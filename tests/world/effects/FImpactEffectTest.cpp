/*
 * Writes an XML catalogue of impact effects as an asset, has FImpactEffectManager read it, and
 * checks the effects it hands out by name: their settings, saved references, and what firing one
 * does in the world, on a 2D node or after a delay. SetUp moves the inherited sound manager into
 * FApp, so a started sound shows up as one free player fewer. The catalogue, sound manager, prefab
 * cache and destroy queue are reached through statics, so TearDown resets them between tests. The
 * last tests turn to FImpactPoints, read from a template and then queried by side.
 */
#include <gtest/gtest.h>

#include <string>

#include "anim/actions/FDelayedDestroyQueue.h"
#include "anim/defs/FAnimTagKinds.h"
#include "app/FApp.h"
#include "app/audio/SoundManagerFixture.h"
#include "core/FBinReader.h"
#include "core/FBinWriter.h"
#include "core/FCoreUtil.h"
#include "engine/resources/EngineLoaders.h"
#include "engine/scene/ObjectTemplate.h"
#include "math/FRandom.h"
#include "support/FLogCapture.h"
#include "ui2d/FGameObjectNode.h"
#include "ui2d/FUtil.h"
#include "world/effects/FImpactEffect.h"
#include "world/effects/FImpactPoints.h"
#include "world/effects/FSceneEffectFactories.h"
#include "world/effects/FSpawnImpactEffect.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::FImpactEffect;
using game::FImpactEffectManager;
using math::Cardinal;

// "Boom" fills in the settings the tests read, along with a remark and an unknown tag that the
// reader has to pass over. The second "Boom" names a different sound, so the sound set alone tells
// which of the two was kept.
constexpr const char* cCatalogue = R"(<Effects>
  <!-- a remark -->
  <Effect Name="Boom">
    <Spawn Prefab="Effects/Puff" SpawnAt="Muzzle" UIZOffset="2" Lifespan="3" Offset="1,2,3" AttachMode="CenteredOnTarget"/>
    <Sound Name="Bang"/>
    <CameraShake Duration="2" Magnitude="3"/>
    <Item Name="Rubble"/>
    <Unknown/>
  </Effect>
  <Effect Name="Twice"><Spawn Prefab="Effects/Puff"/><Spawn Prefab="Effects/Puff"/><Spawn Prefab="Effects/Puff"/></Effect>
  <Effect><Sound Name="Bang"/></Effect>
  <Effect Name="Boom"><Sound Name="Other"/></Effect>
  <Effect Name="Quiet"/>
</Effects>)";

class FImpactEffectTest : public testing_support::SoundManagerFixture {
protected:
    void SetUp() override {
        SoundManagerFixture::SetUp();
        anim::FDelayedDestroyQueue::Init();
        engine::RegisterEngineComponentFactories();
        game::FSceneEffectFactories::RegisterFactories();
        WriteAsset("Effects/Puff.json", R"({"name": "Puff"})");
        // The set has to be loaded before the move below, which leaves the fixture's own `manager`
        // empty; from then on the tests reach the sounds through FApp.
        Load(R"(<Set Name="Bang" MinTimeBetweenPlays="0"><Sound Name="A"/></Set>)");
        game::FApp::SoundManager = std::move(manager);
    }
    void TearDown() override {
        FImpactEffectManager::Reset();
        game::FApp::SoundManager.reset();
        ui2d::FUtil::ClearPrefabCache();
        // Disposed nodes go with the next frame.
        StepFrames();
        // The queue is reset only after that frame has run, and the base fixture goes last, in the
        // reverse of the order in SetUp.
        anim::FDelayedDestroyQueue::Reset();
        SoundManagerFixture::TearDown();
    }

    // A failed ASSERT_TRUE returns from this helper only, so the calling test still runs on and
    // meets null lookups.
    void LoadCatalogue() {
        WriteAsset("Data/ImpactEffects.xml", cCatalogue);
        ASSERT_TRUE(FImpactEffectManager::Init());
    }

    // A sound that is playing takes one helper out of the free count. Tests read the count before
    // and after firing: one less means exactly one sound was started, and the same count means
    // none was.
    std::size_t FreeSoundPlayers() const { return game::FApp::SoundManager->FreeHelperCount(); }

    /// The game's error lines holding `part`.
    std::size_t Errors(std::string_view part) const {
        // Counts lines rather than occurrences, so a line that holds `part` twice still adds one.
        std::size_t count = 0;
        for (const auto& text : mGameLog.Texts("error"))
            if (text.find(part) != std::string::npos) ++count;
        return count;
    }

    // Being a member, it captures from before SetUp, and since each test gets a fresh fixture
    // object the counts start from zero.
    testing_support::FLogCapture mGameLog;
};

TEST_F(FImpactEffectTest, TheCatalogueReadsEachEffectOnceByName) {
    LoadCatalogue();
    const FImpactEffect* boom = FImpactEffectManager::GetImpactEffect("Boom");
    ASSERT_TRUE(boom);
    EXPECT_EQ(boom->SoundSet(), "Bang") << "the first of a name stays";
    EXPECT_EQ(boom->ItemType(), "Rubble");
    ASSERT_TRUE(boom->CameraShake());
    EXPECT_FLOAT_EQ(boom->CameraShake()->mDuration, 2.0f);
    // The catalogue gives this shake no frequency, so 1 is the default.
    EXPECT_FLOAT_EQ(boom->CameraShake()->mFrequency, 1.0f);
    EXPECT_FLOAT_EQ(boom->CameraShake()->mMagnitude, 3.0f);
    ASSERT_TRUE(boom->Spawn());
    EXPECT_EQ(boom->Spawn()->SpawnAt, "Muzzle");
    EXPECT_TRUE(boom->GetCenteredOnTarget());
    EXPECT_EQ(boom->GetOffset(), Vector3(1, 2, 3));

    const FImpactEffect* quiet = FImpactEffectManager::GetImpactEffect("Quiet");
    ASSERT_TRUE(quiet);
    // An effect without a spawn tag has no spawn settings, yet the two getters below still answer
    // with false and a zero offset, so a caller need not test Spawn() first.
    EXPECT_FALSE(quiet->Spawn());
    EXPECT_FALSE(quiet->GetCenteredOnTarget());
    EXPECT_EQ(quiet->GetOffset(), Vector3(0.0f));
    EXPECT_EQ(FImpactEffectManager::GetImpactEffect("Missing"), nullptr);
    // The nameless effect cannot be fetched under an empty name either.
    EXPECT_EQ(FImpactEffectManager::GetImpactEffect(""), nullptr);

    // Two extra spawn tags, one nameless effect and one name given twice.
    EXPECT_EQ(Errors("Impact effect 'Twice' trying to define multiple spawn tags, which is not supported.  You "
                     "currently have to use more than one impact effect for that."),
              2u);
    EXPECT_EQ(Errors("has no name"), 1u);
    EXPECT_EQ(Errors("'Boom' is defined twice"), 1u);
}

// No catalogue is written here, so Init finds no file. A lookup after the failed Init must still
// be possible and give null.
TEST_F(FImpactEffectTest, AMissingCatalogueIsReportedAndLeavesItEmpty) {
    EXPECT_FALSE(FImpactEffectManager::Init());
    EXPECT_EQ(Errors("Failed to load/parse impact effects"), 1u);
    EXPECT_EQ(FImpactEffectManager::GetImpactEffect("Boom"), nullptr);
}

TEST_F(FImpactEffectTest, AReferenceIsStoredByName) {
    LoadCatalogue();
    core::FBinWriter writer;
    FImpactEffect::SaveRef(writer, nullptr);
    FImpactEffect::SaveRef(writer, FImpactEffectManager::GetImpactEffect("Boom"));
    // A bare name written by hand reads back just as a saved reference does. The catalogue has no
    // "Gone", so it loads as null instead of failing.
    writer.Write(std::string_view("Gone"));
    core::FBinReader reader(*writer.GetBytes());
    EXPECT_EQ(FImpactEffect::LoadRef(reader), nullptr);
    // Comparing pointers shows that loading looks the name up and returns the catalogue's own
    // effect, not a copy.
    EXPECT_EQ(FImpactEffect::LoadRef(reader), FImpactEffectManager::GetImpactEffect("Boom"));
    EXPECT_EQ(FImpactEffect::LoadRef(reader), nullptr);

    // A second reader starts over at the first record, to see the raw text that the null reference
    // was saved as.
    core::FBinReader again(*writer.GetBytes());
    EXPECT_EQ(again.ReadString(), "") << "none is the empty name";
}

TEST_F(FImpactEffectTest, FiringPlaysTheSoundAndShowsNoVisualInTheWorld) {
    LoadCatalogue();
    const std::size_t free = FreeSoundPlayers();
    // "Boom" has a spawn tag, yet firing it at a world position returns null; only its sound is
    // played.
    EXPECT_EQ(FImpactEffectManager::GetImpactEffect("Boom")->SpawnAtPosition(Vector3(1, 2, 0), true), nullptr);
    EXPECT_EQ(FreeSoundPlayers(), free - 1);
    EXPECT_EQ(FImpactEffectManager::GetImpactEffect("Quiet")->SpawnAtPosition(Vector3(1, 2, 0), false), nullptr);
    EXPECT_EQ(FreeSoundPlayers(), free - 1);
    // Looks through the scene's root objects as well, to catch a visual that was created but not
    // returned.
    for (const auto& root : GameObject::Roots()) EXPECT_NE(root->Name(), "Puff");
}

TEST_F(FImpactEffectTest, ADelayedEffectFiresOnceAndGoes) {
    LoadCatalogue();
    auto spot = GameObject::Create("Spot");
    auto* spawn = spot->AddComponent<game::FSpawnImpactEffect>();
    spawn->Delay = 0.5f;
    spawn->ImpactEffect = "Boom";
    const std::size_t free = FreeSoundPlayers();
    // The two steps bracket the delay of 0.5 s. With frames of 1/60 s, 20 frames come to 0.33 s,
    // too early to fire, and 32 come to 0.53 s, just past it.
    StepFrames(20);
    EXPECT_EQ(FreeSoundPlayers(), free);
    EXPECT_FALSE(spawn->IsDestroyed());
    StepFrames(12);
    EXPECT_EQ(FreeSoundPlayers(), free - 1);
    // Asked through the owner, because `spawn` may point at nothing once the component has gone.
    EXPECT_FALSE(spot->GetComponent<game::FSpawnImpactEffect>());

    // An unknown effect fires nothing, and the component goes all the same.
    auto* unknown = spot->AddComponent<game::FSpawnImpactEffect>();
    unknown->ImpactEffect = "Missing";
    StepFrames(2);
    EXPECT_FALSE(spot->GetComponent<game::FSpawnImpactEffect>());
}

TEST_F(FImpactEffectTest, ANodeVisualSitsOnTheNamedSpotAboveTheNode) {
    LoadCatalogue();
    WriteAsset("Props/Gun.json", R"({"name": "Gun", "children": [{"name": "Muzzle", "position": [5, 6, 0]}]})");
    auto gunNode = engine::Make<ui2d::FGameObjectNode>("Gun");
    gunNode->SetGameObjectFromTemplate("Props/Gun");
    gunNode->SetSortZ(1.0f);

    FImpactEffect* boom = FImpactEffectManager::GetImpactEffect("Boom");
    const std::size_t free = FreeSoundPlayers();
    auto visual = boom->SpawnNode(gunNode.Get(), -1.0f);
    ASSERT_TRUE(visual);
    auto* hosted = dynamic_cast<ui2d::FGameObjectNode*>(visual.Get());
    ASSERT_TRUE(hosted && hosted->GameObj());
    EXPECT_EQ(hosted->GameObj()->Name(), "Puff");
    // The gun node stands at the origin, so the visual's place is simply the muzzle's x and y; the
    // depth comes from the sort value instead.
    EXPECT_EQ(visual->Position(), engine::Vector2(5, 6));
    // The node's sort value of 1 plus the effect's UIZOffset of 2.
    EXPECT_FLOAT_EQ(visual->sortZ(), 3.0f);
    // The visual comes back without a parent: attaching it is left to the caller, and so is
    // disposing it, as the loop at the end does.
    EXPECT_EQ(visual->Parent(), nullptr);
    EXPECT_EQ(FreeSoundPlayers(), free - 1);

    // Without the named spot the visual takes the node's own place.
    auto plain = engine::Make<ui2d::FNode>("Plain");
    plain->SetPosition({7, 8});
    auto elsewhere = boom->SpawnNode(plain.Get(), 2.0f);
    ASSERT_TRUE(elsewhere);
    EXPECT_EQ(elsewhere->Position(), engine::Vector2(7, 8));

    EXPECT_EQ(FImpactEffectManager::GetImpactEffect("Quiet")->SpawnNode(plain.Get(), 1.0f), nullptr);
    // The cast gives each entry the type FNode*, as a braced list in a range-for must hold a
    // single type.
    for (auto* node : {visual.Get(), elsewhere.Get(), static_cast<ui2d::FNode*>(gunNode.Get()), plain.Get()})
        node->Dispose();
}

// Transform paths start with the template's root name, so "Boss/Shield" resolves to the Shield
// child of the new instance. A null transform still makes a point, which is why two are expected.
TEST_F(FImpactEffectTest, TemplatesNameTheDelayedEffectAndThePoints) {
    WriteAsset("Props/Boss.json", R"({"name": "Boss", "components": [
        {"type": "FSpawnImpactEffect", "fields": {"Delay": 1.5, "ImpactEffect": "Boom"}},
        {"type": "FImpactPoints", "fields": {"Points": [{"Transform": "Boss/Shield", "Directions": "front,left"},
                                                        {"Transform": null, "Directions": "back"}]}}],
      "children": [{"name": "Shield"}]})");
    auto boss = engine::ObjectTemplate::Load("Props/Boss")->Instantiate();
    auto* spawn = boss->GetComponent<game::FSpawnImpactEffect>();
    EXPECT_FLOAT_EQ(spawn->Delay, 1.5f);
    EXPECT_EQ(spawn->ImpactEffect, "Boom");
    const auto& points = boss->GetComponent<game::FImpactPoints>()->Points;
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].Transform.Get(), boss->Find("Shield"));
    EXPECT_TRUE(points[0].Front && points[0].Left && !points[0].Back);
    EXPECT_EQ(points[1].Transform.Get(), nullptr);
    EXPECT_TRUE(points[1].Back);
}

TEST_F(FImpactEffectTest, PointsAreChosenByTheSidesTheyFace) {
    auto holder = GameObject::Create("Boss");
    auto* points = holder->AddComponent<game::FImpactPoints>();
    bool front, back, left, right;
    struct Case {
        const char* text;
        bool front, back, left, right;
    };
    // Words may be split by commas or spaces and written in either case, and an unknown word such
    // as "up" is passed over.
    const Case cases[] = {{"Front, left", true, false, true, false},
                          {"up,BACK  right", false, true, false, true},
                          {"", false, false, false, false}};
    for (const auto& c : cases) {
        // The four flags are shared by all cases and start uninitialised, so the parser has to
        // write each of them on each call. The first case leaves front and left true, and the
        // second expects them false again.
        game::FImpactPoints::ParseDirectionString(c.text, front, back, left, right);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ((std::vector<bool>{front, back, left, right}), (std::vector<bool>{c.front, c.back, c.left, c.right}))
            << c.text;
    }

    // A fixed seed makes the draws repeatable. With no points added yet, both queries must give
    // null rather than draw from an empty list.
    math::FRandom random(7);
    EXPECT_EQ(points->GetRandomPoint(random), nullptr);
    EXPECT_EQ(points->GetPointForDirection(Cardinal::Front, random), nullptr);
    auto a = GameObject::Create("A", holder.Get());
    auto b = GameObject::Create("B", holder.Get());
    auto c = GameObject::Create("C", holder.Get());
    points->Add(a.Get(), "front");
    // The flags run front, back, left, right, so this point faces back only.
    points->Add(b.Get(), false, true, false, false);
    points->Add(c.Get(), "front left");
    EXPECT_TRUE(points->Points[2].IsValidForDirection(Cardinal::Left));
    EXPECT_FALSE(points->Points[2].IsValidForDirection(Cardinal::Back));
    // The choice is random, so it is repeated. Only B faces back and only C faces left, so each
    // draw must give that point; nothing faces right, and the answer is then null, not some other
    // point.
    for (int draw = 0; draw < 20; ++draw) {
        EXPECT_EQ(points->GetPointForDirection(Cardinal::Back, random)->Transform.Get(), b.Get());
        EXPECT_EQ(points->GetPointForDirection(Cardinal::Left, random)->Transform.Get(), c.Get());
        EXPECT_EQ(points->GetPointForDirection(Cardinal::Right, random), nullptr);
        EXPECT_NE(points->GetRandomPoint(random), nullptr);
    }
    points->Clear();
    EXPECT_EQ(points->GetRandomPoint(random), nullptr);
}

}  // namespace
