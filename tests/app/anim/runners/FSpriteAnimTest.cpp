/*
 * Checks how a flip book picks its frame for a time and how the manager loads flip books from XML.
 * FSpriteAnim wraps the time into the duration and rounds to a frame; the manager keeps the good
 * entries of a file and reports by its result whether any were bad. Parse turns inline text into
 * the element that LoadXml takes.
 */
#include "anim/runners/FSpriteAnim.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <memory>

#include "anim/runners/FSpriteAnimManager.h"
#include "support/EngineFixture.h"
#include "support/FLogCapture.h"
#include "ui2d/FAtlasManager.h"

namespace {

core::FXmlElement Parse(const char* xml) {
    auto document = std::make_shared<pugi::xml_document>();
    EXPECT_TRUE(document->load_string(xml));
    // The root is taken before the document is moved away. The element shares ownership of the
    // document, which keeps the node valid after this function returns.
    pugi::xml_node root = document->document_element();
    return core::FXmlElement(std::move(document), root);
}

TEST(FSpriteAnimTest, TimesPickTheNearestFrameWithHalvesToTheEvenOne) {
    game::FSpriteAnim anim;
    anim.Frames.resize(5);
    anim.SetDuration(1.0f);
    struct Case {
        float time;
        int frame;
    };
    // Five frames over one second lie 0.25 apart. 0.125 is halfway between frames 0 and 1 and goes
    // to 0; 0.375 is halfway between 1 and 2 and goes to 2. 1.375 wraps to 0.375 first.
    for (const Case& c :
         {Case{0.0f, 0}, Case{0.1f, 0}, Case{0.125f, 0}, Case{0.375f, 2}, Case{0.99f, 4}, Case{1.375f, 2}}) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(anim.GetFrameForTime(c.time), &anim.Frames[static_cast<std::size_t>(c.frame)]);
    }
    // Wrapping keeps the sign of a negative time, and such a time then shows the first frame.
    EXPECT_FLOAT_EQ(anim.GetWrappedTime(-1.25f), -0.25f);
    EXPECT_EQ(anim.GetFrameForTime(-0.25f), &anim.Frames[0]);

    // A duration of 0 is raised to 0.01, which keeps it from being a divisor of 0.
    anim.SetDuration(0.0f);
    EXPECT_FLOAT_EQ(anim.Duration(), 0.01f);
    anim.Frames.clear();
    EXPECT_EQ(anim.GetFrameForTime(0.5f), nullptr);
}

class FSpriteAnimManagerTest : public testing_support::EngineFixture {
protected:
    void TearDown() override {
        ui2d::FAtlasManager::ResetShared();
        EngineFixture::TearDown();
    }
};

TEST_F(FSpriteAnimManagerTest, BadFlipBooksAreLeftOutAndTheFirstOfANameIsKept) {
    testing_support::FLogCapture log;
    game::FSpriteAnimManager manager;
    // Blink and Spin survive. The second Blink, the nameless entry, the one without a duration and
    // the one with an unknown picture are left out, and the result is false although good entries
    // were loaded.
    const bool good = manager.LoadXml(Parse(R"(<Anims>
        <Anim Name="Blink" Duration="0.5"/>
        <Anim Name="Blink" Duration="2"/>
        <Anim Name="Spin" Duration="0"><Other/></Anim>
        <Anim Duration="1"/>
        <Anim Name="Untimed"/>
        <Anim Name="Broken" Duration="1"><Frame Element="NoSuchPicture"/></Anim>
    </Anims>)"));
    EXPECT_FALSE(good);
    ASSERT_TRUE(manager.GetAnim("Blink"));
    EXPECT_FLOAT_EQ(manager.GetAnim("Blink")->Duration(), 0.5f);
    ASSERT_TRUE(manager.GetAnim("Spin"));
    EXPECT_FLOAT_EQ(manager.GetAnim("Spin")->Duration(), 0.01f);
    EXPECT_FALSE(manager.GetAnim("Untimed"));
    EXPECT_FALSE(manager.GetAnim("Broken"));
    EXPECT_EQ(manager.Anims.size(), 2u);
    EXPECT_TRUE(log.Contains("Duplicate anim name, ignoring: Blink"));
    EXPECT_TRUE(log.Contains("Could not find sprite anim frame element: NoSuchPicture"));

    // An entry without frames is still valid, so this load succeeds.
    EXPECT_TRUE(game::FSpriteAnimManager().LoadXml(Parse(R"(<Anims><Anim Name="A" Duration="1"/></Anims>)")));
    EXPECT_FALSE(manager.LoadAnimFile("Data/NoSuchFlipBooks"));
}

}  // namespace
