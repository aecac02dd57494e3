/*
 * Checks how animation tags are built from XML, which values the different kinds read, and when an
 * entry fires them. The fixture's helpers parse a snippet into one tag, or wrap several tags in a
 * set and load a whole entry. Both go through the shared document member, so a second parse
 * replaces the first. Entry tests pass a recording responder to the evaluation and compare the
 * recorded tag addresses with the entry's own tags.
 */
#include "anim/defs/FAnimTag.h"

#include <gtest/gtest.h>

#include <vector>

#include "anim/defs/FAnimDefManager.h"
#include "anim/defs/FAnimTagKinds.h"
#include "core/FCoreUtil.h"
#include "support/GameDataFixture.h"

using game::AnimTagTypes;
using game::FAnimTag;

namespace {

/// Records each tag it is given with the action id.
class FRecordingResponder final : public game::IAnimTagResponder {
public:
    struct Fired {
        // Points into the entry that owns the tag, so a record may be read only while that entry
        // is alive.
        const FAnimTag* tag;
        int actionID;
    };
    std::vector<Fired> fired;
    void FireTag(const FAnimTag& tag, int actionID) override { fired.push_back({&tag, actionID}); }
    void FireLoopTag(int) override {}
    void FireEndTag(int) override {}
};

class FAnimTagTest : public testing_support::GameDataFixture {
protected:
    std::unique_ptr<FAnimTag> Tag(std::string_view xml) {
        mDocument = core::FCoreUtil::LoadXmlString(xml);
        return FAnimTag::CreateFromXml(mDocument);
    }
    // Moves ownership from the base pointer to the wanted kind. The cast is checked before the
    // release, so a tag of another kind is still freed by its first owner. A failed cast reports
    // the XML and returns null, which callers that dereference at once do not survive.
    template <class T>
    std::unique_ptr<T> TagOf(std::string_view xml) {
        std::unique_ptr<FAnimTag> tag = Tag(xml);
        T* typed = dynamic_cast<T*>(tag.get());
        EXPECT_NE(typed, nullptr) << xml;
        if (typed == nullptr) return nullptr;
        tag.release();
        return std::unique_ptr<T>(typed);
    }
    // Wraps the tags in an Idle set with one Anim element and loads that element, the first child
    // of the document. The set is a local that is gone on return, so the entry is used afterwards
    // without it.
    game::FAnimEntry LoadEntry(std::string_view tags) {
        const std::string xml = "<S Type=\"Idle\"><Anim SpriteSheet=\"s\">" + std::string(tags) + "</Anim></S>";
        mDocument = core::FCoreUtil::LoadXmlString(xml);
        game::FAnimSet set;
        set.AnimType = 0;
        game::FAnimEntry entry;
        EXPECT_TRUE(entry.LoadXml(set, *core::FXmlElementExtensions::Elements(mDocument).begin()));
        return entry;
    }
    void TearDown() override {
        game::FAnimDefManager::Clear();
        GameDataFixture::TearDown();
    }
    core::FXmlElement mDocument;
};

TEST_F(FAnimTagTest, EachKindKeepsOrDropsItsElementByItsOwnRules) {
    // Each row gives the XML, whether a tag results, and its frame. Attack needs a frame that is a
    // number, and Spawn may omit it if it has a tree. DropLoot and the quest kinds load but ignore
    // the attribute: Frame="4" on DropLoot still gives 0. PlayAnimation reads a frame if there is
    // one and otherwise takes 0. Type names are case sensitive, so "attack" yields nothing.
    const struct {
        const char* xml;
        bool loads;
        int frame;
    } cases[] = {
        {R"(<T Type="Attack" Frame="3"/>)", true, 3},
        {R"(<T Type="Attack"/>)", false, 0},
        {R"(<T Type="Attack" Frame="x"/>)", false, 0},
        {R"(<T Type="Sound" Frame="1" VOName="vo"/>)", true, 1},
        {R"(<T Type="Sound" Frame="1"/>)", false, 0},
        {R"(<T Type="Data" Frame="1"/>)", false, 0},
        {R"(<T Type="Data" Frame="1" Name="n"/>)", true, 1},
        {R"(<T Type="CallMethod" Frame="1"/>)", false, 0},
        {R"(<T Type="ImpactEffect" Frame="1"/>)", false, 0},
        {R"(<T Type="ImpactEffect" Frame="1" ImpactEffectName="boom"/>)", true, 1},
        {R"(<T Type="Spawn" Frame="2"/>)", false, 0},
        {R"(<T Type="Spawn" GOTree="tree"/>)", true, 0},
        {R"(<T Type="DropLoot" Frame="4"/>)", true, 0},
        {R"(<T Type="GrantQuest" Frame="7" DBID="5"/>)", true, 0},
        {R"(<T Type="CompleteQuest" Frame="7"/>)", true, 0},
        {R"(<T Type="PlayAnimation" Name="Wave"/>)", true, 0},
        {R"(<T Type="PlayAnimation" Frame="2" Name="Wave"/>)", true, 2},
        {R"(<T Type="FillPlayerHealth"/>)", true, 0},
        {R"(<T Type="Unknown" Frame="1"/>)", false, 0},
        {R"(<T Type="Explode" Frame="1"/>)", false, 0},
        {R"(<T Type="attack" Frame="1"/>)", false, 0},
        {R"(<T Frame="1"/>)", false, 0},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<FAnimTag> tag = Tag(c.xml);
        EXPECT_EQ(tag != nullptr, c.loads) << c.xml;
        if (tag) {
            EXPECT_EQ(tag->Frame, c.frame) << c.xml;
        }
    }
}

TEST_F(FAnimTagTest, EveryKindIsMadeWithItsOwnNumber) {
    // The bound is the FillPlayerHealth enumerator, so a kind numbered above it would not be
    // covered until the bound is moved.
    for (int type = 0; type <= static_cast<int>(AnimTagTypes::FillPlayerHealth); ++type) {
        const auto tag = FAnimTag::AllocateForType(static_cast<AnimTagTypes>(type));
        ASSERT_NE(tag, nullptr) << type;
        EXPECT_EQ(static_cast<int>(tag->TagType), type);
        EXPECT_TRUE(tag->PlayOnLoops);
    }
    EXPECT_EQ(FAnimTag::AllocateForType(AnimTagTypes::Unknown), nullptr);
    EXPECT_EQ(mLog->Problems(), 0u) << "Unknown yields no tag without an assertion";
}

TEST_F(FAnimTagTest, KindsReadTheirOwnValues) {
    // With both names present VOName wins over Name; Name is used when it stands alone.
    const auto sound = TagOf<game::FAnimTagSound>(R"(<T Type="Sound" Frame="0" Name="step" VOName="grunt"/>)");
    EXPECT_EQ(sound->SoundToPlay(), "grunt");
    EXPECT_EQ(TagOf<game::FAnimTagSound>(R"(<T Type="Sound" Frame="0" Name="step"/>)")->SoundToPlay(), "step");

    // The alive flag is written in LaunchBone.
    EXPECT_TRUE(TagOf<game::FAnimTagSetAlive>(R"(<T Type="SetAlive" Frame="0" LaunchBone="true"/>)")->Alive);
    EXPECT_FALSE(TagOf<game::FAnimTagSetAlive>(R"(<T Type="SetAlive" Frame="0" Alive="true"/>)")->Alive);

    // Parameters come from the attributes first and then from the child elements in document
    // order. FloatParam="x" is no number and Other is no parameter element, so both are skipped:
    // 3, "a", true and an empty string parameter make four. The last one keeps its place as an
    // optional without a value.
    const auto call = TagOf<game::FAnimTagCallMethod>(
        R"(<T Type="CallMethod" Frame="0" Name="Shout" IntParam="3" FloatParam="x"><StringParam Value="a"/>
           <Other/><BoolParam Value="1"/><StringParam/></T>)");
    ASSERT_TRUE(call->Parameters.has_value());
    ASSERT_EQ(call->Parameters->size(), 4u);
    EXPECT_EQ(std::get<int>((*call->Parameters)[0]), 3);
    EXPECT_EQ(std::get<std::optional<std::string>>((*call->Parameters)[1]), "a");
    EXPECT_TRUE(std::get<bool>((*call->Parameters)[2]));
    EXPECT_FALSE(std::get<std::optional<std::string>>((*call->Parameters)[3]).has_value());
    // Without any parameters the optional itself is empty, which differs from an empty list.
    EXPECT_FALSE(TagOf<game::FAnimTagCallMethod>(R"(<T Type="CallMethod" Frame="0" Name="Go"/>)")->Parameters);

    const auto work = TagOf<game::FAnimTagWork>(R"(<T Type="Work" Frame="0" Primary="false"/>)");
    EXPECT_FALSE(work->Primary());
    // Attack reports itself as primary even when the attribute says false, unlike Work above.
    EXPECT_TRUE(TagOf<game::FAnimTagAttack>(R"(<T Type="Attack" Frame="0" Primary="false"/>)")->Primary());

    const auto byTag = TagOf<game::FAnimTagDetachSkinnedAttachmentsByTag>(
        R"(<T Type="DetachSkinnedAttachmentsByTag" Frame="0" Name="hat" OnTarget="1"><Tag Name=""/><Tag Name="cape"/></T>)");
    // The Name attribute comes first, then the Tag children; the child with an empty name is
    // dropped.
    EXPECT_EQ(byTag->TagNames, (std::vector<std::string>{"hat", "cape"}));
    EXPECT_TRUE(byTag->OnTarget);

    const auto footstep = TagOf<game::FAnimTagFootstep>(R"(<T Type="Footstep" Frame="0" WarnDistance="2.5"/>)");
    // Compared as the fixed-point fraction 5/2, so no float rounding enters the check. The stomp
    // distance is not given and falls back to one half.
    EXPECT_EQ(footstep->WarnDistance, math::Fix64(5) / math::Fix64(2));
    EXPECT_EQ(footstep->StompDistance, math::Fix64::Half);
    EXPECT_FALSE(TagOf<game::FAnimTagReact>(R"(<T Type="React" Frame="0" Start="false"/>)")->Start);
}

// An unknown colour mode falls back to None without losing the tag, while a missing lifespan is
// replaced by the default and logged once.
TEST_F(FAnimTagTest, ASpawnWithoutUniqueOrLifespanLivesTenSeconds) {
    const auto spawn = TagOf<game::FAnimTagSpawn>(
        R"(<T Type="Spawn" Frame="1" GOTree="tree" AttachMode="Ground" ColorXformMode="Bogus" Offset="1 2 3"/>)");
    EXPECT_EQ(spawn->Lifespan, game::FAnimTagSpawn::cDefaultLifespanSeconds);
    EXPECT_EQ(mLog->CountContaining("AnimTagSpawn with unique off requires a lifespan to be defined"), 1u);
    EXPECT_EQ(spawn->AttachMode, game::FAttachMode::Ground);
    EXPECT_EQ(spawn->ColorXformMode, game::FColorXformMode::None);
    EXPECT_EQ(spawn->Offset.z, 3.0f);
    EXPECT_EQ(spawn->ToString(), "SpawnTag: tree");

    // The log is emptied so that the count below covers the unique spawn alone. Unique spawns may
    // go without a lifespan, which then reads -1.
    mLog->Clear();
    const auto unique = TagOf<game::FAnimTagSpawn>(R"(<T Type="Spawn" Frame="1" GOTree="t" Unique="1"/>)");
    EXPECT_EQ(unique->Lifespan, -1.0f);
    EXPECT_EQ(mLog->Problems(), 0u);

    EXPECT_EQ(Tag(R"(<T Type="Spawn" Frame="1" Prefab="Missing"/>)"), nullptr);
    EXPECT_EQ(mLog->CountContaining("could not load prefab: Missing"), 1u);
}

// The Bogus tag is dropped at load and the rest are sorted by frame, so Attack at 2 moves ahead of
// the two at 5. Those two share a frame and must keep their file order, which needs a stable sort.
TEST_F(FAnimTagTest, AnEntryFiresItsTagsOfTheFrameInFileOrder) {
    game::FAnimEntry entry = LoadEntry(R"(
        <T Type="Data" Frame="5" Name="first"/>
        <T Type="Attack" Frame="2"/>
        <T Type="Bogus" Frame="2"/>
        <T Type="Data" Frame="5" Name="second" PlayOnLoops="false"/>)");
    ASSERT_EQ(entry.Tags().size(), 3u);
    EXPECT_EQ(entry.Tags()[0]->TagType, AnimTagTypes::Attack);
    EXPECT_EQ(static_cast<game::FAnimTagData&>(*entry.Tags()[1]).Name, "first");
    EXPECT_EQ(static_cast<game::FAnimTagData&>(*entry.Tags()[2]).Name, "second");

    FRecordingResponder responder;
    entry.EvaluateTags(5, 10, 42, responder, true);
    ASSERT_EQ(responder.fired.size(), 2u);
    EXPECT_EQ(responder.fired[0].tag, entry.Tags()[1].get());
    EXPECT_EQ(responder.fired[1].tag, entry.Tags()[2].get());
    EXPECT_EQ(responder.fired[1].actionID, 42);

    // The last argument tells whether this is the first pass. "second" has PlayOnLoops off and is
    // left out when it is false.
    responder.fired.clear();
    entry.EvaluateTags(5, 10, 42, responder, false);
    ASSERT_EQ(responder.fired.size(), 1u) << "a first-pass tag stays quiet on later passes";
    EXPECT_EQ(responder.fired[0].tag, entry.Tags()[1].get());

    responder.fired.clear();
    entry.EvaluateTags(3, 10, 1, responder, true);
    EXPECT_TRUE(responder.fired.empty());

    EXPECT_EQ(entry.GetTagCount(AnimTagTypes::Data, true), 2);
    EXPECT_EQ(entry.GetTagCount(AnimTagTypes::Data, false), 0);
    // The arguments are the lowest and highest frame allowed: Attack rises from 2 to 3, and the
    // Data tag falls from 5 to 4.
    entry.ClampTagFrames(3, 4);
    EXPECT_EQ(entry.Tags()[0]->Frame, 3);
    EXPECT_EQ(entry.Tags()[2]->Frame, 4);
}

}  // namespace
