/*
 * Checks worlds that are watched rather than played: a theater, which shows a film behind seated
 * characters, and a cinematic scene, which runs a countdown. Tests write small maps and an encoded
 * film to the asset folder, load a world and step frames until it hands over to another. The film
 * player is static and turns the sound manager's two volumes down to zero while a film plays, so
 * many checks ask whether they come back after the film's end, the close button, a world change or
 * a film that never moves. Maps have to be written before the first world load, because the
 * catalogue is read then.
 */
#include "world/theater/FWorldTheater.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "anim/audio/FSoundManager.h"
#include "anim/sprites/FAnimationController.h"
#include "anim/video/FVideoPlayer.h"
#include "app/FApp.h"
#include "app/FGameUtil.h"
#include "app/FPlayerStats.h"
#include "data/FDialogueManager.h"
#include "data/FProtoUnit.h"
#include "data/FProtoUnitManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"
#include "hud/FHUD.h"
#include "hud/pages/FPageTheaterWorld.h"
#include "hud/world/WorldPageFixture.h"
#include "support/CapturedLog.h"
#include "support/VideoFiles.h"
#include "units/FUnit.h"
#include "world/theater/FWorldCinematic.h"

namespace {

using game::FVideoPlayer;
using game::FWorldTheater;

// The two volumes differ from each other and from zero, so a check can tell a restored volume from
// a muted one and would notice the two being swapped.
constexpr float cEffects = 0.8f;
constexpr float cMusic = 0.6f;
constexpr int cFilmFps = 5;
constexpr int cFilmFrames = 20;  // four seconds
// Counted in the log to tell how many times a film was brought to its end.
constexpr std::string_view cShuttingDown = "FVideoPlayer.LoopPointReached: Shutting down video player.";

// Gives the tests a Town to fall back to, a film named Reel and known volumes. Halls are left to
// the tests, since the name of their film is what varies.
class TheaterTest : public hud_world_tests::WorldPageFixture {
protected:
    void SetUp() override {
        hud_world_tests::WorldPageFixture::SetUp();
        engine::VideoClip::RegisterLoader();
        FWorldTheater::RegisterKind();
        game::FWorldCinematic::RegisterKind();
        game::FApp::SoundManager = std::make_unique<game::FSoundManager>();
        game::FApp::SoundManager->SetEffectVolume(cEffects);
        game::FApp::SoundManager->SetMusicVolume(cMusic);
        // Seats go to units with this tag, so without it the hero would not be in the audience.
        HeroChildren = R"(<Tag Name="PlayerCharacter"/>)";
        WriteFilm("Reel");

        testing_support::TestMap town;
        town.Name = "Town";
        town.Rows = {"######", "#....#", "#....#", "######"};
        town.Rooms = {{{0, 0}, 6, 4}};
        town.Start = math::FPoint2(2, 1);
        WriteMap(town);
        SetDefaultWorld("Town");
    }
    void TearDown() override {
        FVideoPlayer::ResetStatics();
        game::FWorld::ClearKinds();
        hud_world_tests::WorldPageFixture::TearDown();
        game::FApp::SoundManager.reset();
    }

    // Red rises and blue falls by 12 a frame, so no two frames look alike. The last frame, number
    // 19, has red 19 * 12 = 228 and blue 240 - 228 = 12, both still within a byte; a longer film
    // would need a smaller step.
    void WriteFilm(const std::string& name) {
        testing_support::TestFilm film;
        film.fps = cFilmFps;
        for (int i = 0; i < cFilmFrames; ++i)
            film.frames.push_back(
                {static_cast<std::uint8_t>(i * 12), 80, static_cast<std::uint8_t>(240 - i * 12), 255});
        // Makes the sound as long as the picture, 20 / 5 = 4 seconds. The cast keeps the division
        // from dropping a fraction should the constants change.
        film.soundSeconds = static_cast<double>(cFilmFrames) / cFilmFps;
        const auto bytes = testing_support::OggTheoraBytes(film);
        std::filesystem::create_directories(AssetsFolder() / "Video");
        // The temporary stream dies at the end of the statement, which flushes and closes the file
        // before a test can load it.
        std::ofstream(AssetsFolder() / "Video" / (name + ".ogv"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // The film's name goes into the map settings as given. An empty or unknown one makes a theater
    // without a film, which the missing-film test needs.
    void WriteHall(const std::string& video, const std::string& name = "Hall") {
        testing_support::TestMap hall;
        hall.Name = name;
        hall.Rows = {"#####", "#...#", "#####"};
        hall.Rooms = {{{0, 0}, 5, 3}};
        hall.Start = math::FPoint2(2, 1);
        hall.WorldSettings = R"(<SpecialMapType Name="Theater"/><LoadData VideoName=")" + video + R"("/>)";
        WriteMap(hall);
    }

    // Null when there is no world as well as when the world is of another kind, so it cannot by
    // itself tell that a change of worlds is complete.
    FWorldTheater* Theater() const { return dynamic_cast<FWorldTheater*>(World()); }
    game::FPageTheaterWorld& TheaterPage() { return *Hud().PageTheaterWorld; }

    /// Steps until a world of another kind than the theater has started.
    bool StepUntilLeft(int maxFrames = 240) {
        // Gives false when the frames run out, so a theater that never leaves fails the caller's
        // assertion instead of hanging the test.
        for (int i = 0; i < maxFrames; ++i) {
            // Between two worlds there can be none, and Theater() is null then too, so World() is
            // asked first. StepUntilStarted gets one frame at a time, which leaves the limit to
            // this loop.
            if (World() && !Theater() && StepUntilStarted(1)) return true;
            StepOne();
        }
        return false;
    }

    /// Leaves the world for another, as a transition does.
    static void Travel(const std::string& world) {
        game::FApp::DestroyWorld(false);
        // The new world is built by a coroutine, while the old one is let go of before it starts.
        // A test has to step frames before it relies on World().
        game::FGameUtil::StartCoroutine(game::FWorld::Init(world, {}));
    }

    static float Effects() { return game::FApp::SoundManager->EffectVolume(); }
    static float Music() { return game::FApp::SoundManager->MusicVolume(); }
};

TEST_F(TheaterTest, TheFilmPlaysWithSoundBehindTheAudienceAndItsEndLeavesTheTheater) {
    WriteHall("Reel");
    testing_support::CapturedLog log;
    ASSERT_TRUE(LoadWorld("Hall"));
    FWorldTheater* theater = Theater();
    ASSERT_TRUE(theater);
    // The theater is the first world: no player unit was ever made.
    EXPECT_FALSE(game::FWorld::Player);
    EXPECT_FALSE(theater->InputEnabled());
    EXPECT_TRUE(TheaterPage().IsTopPage());
    EXPECT_TRUE(TheaterPage().CloseButtonShown());

    ASSERT_EQ(theater->Characters().size(), 1u);
    EXPECT_EQ(theater->Characters()[0]->GO()->LocalScale(), engine::Vector3(2.0f));

    engine::VideoPlayer* player = FVideoPlayer::CurrentPlayer();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->Owner(), &theater->Camera()->Go());
    // At the camera's far plane the picture lies behind whatever the camera draws, which is what
    // puts the audience in front of the film.
    EXPECT_EQ(player->RenderMode(), engine::VideoRenderMode::CameraFarPlane);
    // Taken before stepping, as the check is that the film moves on and not that it stands at a
    // given frame. At 5 frames a second, half a second is worth 2.5 frames.
    const std::int64_t frame = player->Frame();
    StepGameSeconds(0.5f);
    EXPECT_GT(player->Frame(), frame);
    auto* source = player->Go().GetComponent<engine::AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Clip(), player->Clip()->AudioTrack(0));
    // The film's sound has an audio source of its own, which goes on playing while both of the
    // sound manager's volumes are at zero.
    EXPECT_EQ(Effects(), 0.0f);
    EXPECT_EQ(Music(), 0.0f);

    ASSERT_TRUE(StepUntilLeft());
    EXPECT_EQ(World()->ProtoWorld()->Name(), "Town");
    EXPECT_EQ(Effects(), cEffects);
    EXPECT_EQ(Music(), cMusic);
    EXPECT_FALSE(FVideoPlayer::CurrentPlayer());
    EXPECT_FALSE(source->IsPlaying());
    // One line means the film ended by itself and nothing ended it again on the way out.
    EXPECT_EQ(log.CountContaining(cShuttingDown), 1u);
}

// Every "PlayerCharacter" has its seat in the manager's order; one not yet met leaves its seat empty.
TEST_F(TheaterTest, ALockedCharacterLeavesItsSeatEmpty) {
    // Stranger asks for a current character named Nobody, a condition that is not met here, so it
    // stays locked. With the hero there are three tagged units but two in the audience.
    Prototypes = R"(
        <ProtoUnit Name="Stranger" Prefab="Unit" Visual="Unit" AI="None"><Tag Name="PlayerCharacter"/>
            <UnlockRequire Type="CurrentCharacter" CharacterName="Nobody"/></ProtoUnit>
        <ProtoUnit Name="Wren" Prefab="Unit" Visual="Unit" AI="None"><Tag Name="PlayerCharacter"/></ProtoUnit>)";
    WriteHall("Reel");
    ASSERT_TRUE(LoadWorld("Hall"));
    ASSERT_TRUE(Theater());
    std::vector<std::string> order;
    for (const game::FProtoUnit* proto : game::FApp::ProtoUnitManager->GetProtoUnitsWithTag("PlayerCharacter"))
        order.push_back(proto->Name());
    ASSERT_EQ(order.size(), 3u);
    // A unit's index in the manager's list is its seat number, so the list is read from the
    // manager rather than assumed.
    const auto seatOf = [&order](const std::string& name) {
        return static_cast<float>(std::find(order.begin(), order.end(), name) - order.begin());
    };
    // Were the locked unit behind Wren, leaving out its seat would not move Wren, and the
    // positions below could not show the gap.
    ASSERT_LT(seatOf("Stranger"), seatOf("Wren")) << "the empty seat lies between the two taken";
    const auto& seated = Theater()->Characters();
    ASSERT_EQ(seated.size(), 2u);
    engine::Camera* camera = Theater()->Camera();
    const float size = camera->OrthographicSize();
    // The orthographic size is half the height of the view; times the aspect ratio and the
    // viewport's share it gives half the width. A size of 5 and a full-width viewport make 5 *
    // 1334 / 750, about 8.89.
    const float halfWidth = size * 1334.0f / 750.0f * camera->ViewportRect().width;
    const engine::Vector3 centre = camera->Go().Position();
    // The seats taken are those of the hero and Wren, 1.5 tiles apart per seat from one tile in.
    std::vector<float> xs;
    for (const auto& character : seated) xs.push_back(character->GO()->Position().x);
    std::sort(xs.begin(), xs.end());
    const float first = centre.x - halfWidth + 1.0f;
    // If the order were Hero, Stranger, Wren, the seats would be 0 and 2: the hero at first and
    // Wren 1.5 * 2 = 3 tiles further right. Both lists are sorted, so the order in which
    // characters were made does not matter.
    std::vector<float> expected = {first + 1.5f * seatOf("Hero"), first + 1.5f * seatOf("Wren")};
    std::sort(expected.begin(), expected.end());
    EXPECT_NEAR(xs[0], expected[0], 1e-3f);
    EXPECT_NEAR(xs[1], expected[1], 1e-3f);
    // The lower edge of the view is centre.y - size, and the audience stands half a tile above it.
    EXPECT_NEAR(seated[0]->GO()->Position().y, centre.y - size + 0.5f, 1e-3f);
}

TEST_F(TheaterTest, TheCloseButtonTakesTheRoadOfTheFilmsEndOnce) {
    WriteHall("Reel");
    testing_support::CapturedLog log;
    ASSERT_TRUE(LoadWorld("Hall"));
    ASSERT_TRUE(Theater());
    StepOne();  // drawn once, so that the button stands where it was docked
    Tap(CentreOf(*TheaterPage().CloseButton()));
    EXPECT_TRUE(Theater()->Leaving());
    Theater()->ExitTheater();
    // The volumes are back as soon as the exit is asked for, before any frame is stepped and while
    // the theater is still the world.
    EXPECT_EQ(Effects(), cEffects);
    ASSERT_TRUE(StepUntilLeft());
    EXPECT_EQ(World()->ProtoWorld()->Name(), "Town");
    // The second close ended the film again, but the theater left once: one world destroyed, one built.
    EXPECT_EQ(log.CountContaining(cShuttingDown), 2u);
    EXPECT_EQ(log.CountContaining("FApp::DestroyWorld: Destroying world."), 1u);
    EXPECT_FALSE(FVideoPlayer::CurrentPlayer());
    EXPECT_EQ(Music(), cMusic);
}

TEST_F(TheaterTest, ClosingOverAnotherWorldOnlyPlaysTheSound) {
    ASSERT_TRUE(LoadWorld("Town"));
    Hud().PushPage(&TheaterPage(), false, false);
    StepOne();
    Tap(CentreOf(*TheaterPage().CloseButton()));
    StepOne();
    // With no theater to leave, the button changes no world and does not take its own page down
    // either; that is left to RemovePage below.
    EXPECT_EQ(World()->ProtoWorld()->Name(), "Town");
    EXPECT_TRUE(TheaterPage().On);
    // The play page stood aside while the page was up, and comes back with its removal.
    EXPECT_EQ(Page().x(), 1334.0f);
    Hud().RemovePage(&TheaterPage());
    EXPECT_EQ(Page().x(), 0.0f);
}

// The player unit outlives its world: in the theater it is not shown, and the world after shows it again.
TEST_F(TheaterTest, ThePlayerKeptFromTheWorldBeforeIsHiddenInTheTheaterAndShownAfterIt) {
    WriteHall("Reel");
    ASSERT_TRUE(LoadWorld("Town"));
    // Held weakly and compared with Player() after both changes, which shows that the same unit
    // travelled and was not replaced by a new one.
    const engine::Weak<game::FUnit> player = Player();
    ASSERT_TRUE(player && player->Visible());
    Travel("Hall");
    StepOne();
    ASSERT_TRUE(Theater());
    ASSERT_EQ(Player(), player.Get());
    EXPECT_FALSE(player->Visible()) << "the player stands in front of the film";
    Theater()->ExitTheater();
    ASSERT_TRUE(StepUntilLeft());
    ASSERT_EQ(Player(), player.Get());
    EXPECT_TRUE(player->Visible());
}

TEST_F(TheaterTest, AMissingFilmLeavesTheTheaterAtOnceAndLeavesTheVolumes) {
    // The catalogue is read at the first load: every hall is written before it.
    const std::pair<const char*, const char*> halls[] = {{"HallA", "NoSuchReel"}, {"HallB", ""}};
    for (const auto& [hall, video] : halls) WriteHall(video, hall);
    ASSERT_TRUE(LoadWorld("Town"));
    for (const auto& [hall, video] : halls) {
        SCOPED_TRACE(hall);
        Travel(hall);
        StepOne();
        ASSERT_TRUE(Theater());
        // Already leaving one frame in, so the theater does not wait for the end of a film that
        // never began.
        EXPECT_TRUE(Theater()->Leaving());
        EXPECT_FALSE(FVideoPlayer::CurrentPlayer());
        EXPECT_EQ(Effects(), cEffects);
        ASSERT_TRUE(StepUntilLeft());
        // Each round ends in Town, so the second hall is entered from the same world as the first.
        EXPECT_EQ(World()->ProtoWorld()->Name(), "Town");
    }
}

TEST_F(TheaterTest, ASecondFilmKeepsTheVolumesOfBeforeTheFirst) {
    ASSERT_TRUE(LoadWorld("Town"));
    EXPECT_FALSE(FVideoPlayer::PlayVideo(""));
    ASSERT_TRUE(FVideoPlayer::PlayVideo("Reel"));
    StepOne();
    // The second film starts while the first still holds the volumes at zero. Were they noted
    // afresh here, the noted ones would be zero and ending the film would leave the game mute.
    ASSERT_TRUE(FVideoPlayer::PlayVideo("Reel"));
    EXPECT_EQ(FVideoPlayer::BeforeSoundVolume(), cEffects);
    EXPECT_EQ(FVideoPlayer::BeforeMusicVolume(), cMusic);
    FVideoPlayer::EndVideo();
    EXPECT_EQ(Effects(), cEffects);
    EXPECT_EQ(Music(), cMusic);
    // Ended twice (the clip loops on until it is taken away), the volumes stay as they were.
    game::FApp::SoundManager->SetEffectVolume(0.3f);
    // The volume of 0.3 differs from the noted 0.8, so a second restore would show.
    FVideoPlayer::EndVideo();
    EXPECT_EQ(Effects(), 0.3f);
}

TEST_F(TheaterTest, LoadingAnotherWorldInMidFilmTakesThePlayerAwayAtOnce) {
    WriteHall("Reel");
    ASSERT_TRUE(LoadWorld("Hall"));
    engine::VideoPlayer* player = FVideoPlayer::CurrentPlayer();
    ASSERT_TRUE(player);
    const engine::Weak<engine::VideoPlayer> held(player);
    auto* source = player->Go().GetComponent<engine::AudioSource>();
    Travel("Town");
    ASSERT_FALSE(Theater());
    EXPECT_FALSE(FVideoPlayer::CurrentPlayer());
    // The object may outlast the call until its destruction is carried out, but it must be
    // switched off by then. The check after a full second asks for it to be really gone.
    EXPECT_TRUE(!held || !held->Enabled());
    EXPECT_FALSE(source && source->IsPlaying());
    EXPECT_EQ(Effects(), cEffects);
    EXPECT_EQ(Music(), cMusic);
    ASSERT_TRUE(StepUntilStarted());
    EXPECT_EQ(World()->ProtoWorld()->Name(), "Town");
    StepGameSeconds(1.0f);
    EXPECT_FALSE(held);
    EXPECT_EQ(Effects(), cEffects);
}

TEST_F(TheaterTest, AFilmThatNeverMovesIsGivenUpAfterFiveRestartsSoTheTheaterStillEnds) {
    WriteHall("Reel");
    testing_support::CapturedLog log;
    ASSERT_TRUE(LoadWorld("Town"));
    Travel("Hall");
    StepOne();
    engine::VideoPlayer* player = FVideoPlayer::CurrentPlayer();
    ASSERT_TRUE(player);
    // Held as by the application's pause, which a restart does not lift: the picture never changes.
    player->OnApplicationPause(true);
    // A look at 0.25 s and 0.5 s, then a restart every half second.
    StepGameSeconds(2.3f);
    EXPECT_FALSE(Theater()->Leaving());
    EXPECT_EQ(log.CountContaining("FVideoPlayer.EnsureVideoPlays: Video wasn't playing. Trying to play."), 3u);
    // Restarts at about 1.0, 1.5 and 2.0 seconds have passed by 2.3; those at 2.5 and 3.0 bring
    // the count to five by 2.3 + 0.8 = 3.1.
    StepGameSeconds(0.8f);
    EXPECT_EQ(log.CountContaining("FVideoPlayer.EnsureVideoPlays: Video wasn't playing. Trying to play."), 5u);
    EXPECT_EQ(log.CountContaining("Video wasn't playing after 5 attempts. Calling loop point."), 1u);
    // Giving up calls the loop point, the road a film takes at its natural end, so the volumes
    // return and the theater leaves in the usual way.
    EXPECT_EQ(Effects(), cEffects);
    ASSERT_TRUE(StepUntilLeft());
    EXPECT_EQ(World()->ProtoWorld()->Name(), "Town");
}

// ---- The cinematic world ----

class CinematicTest : public TheaterTest {
protected:
    // The text is pasted into the settings element as its attributes, so it has to be well-formed
    // attribute text; an empty string leaves time, next map and dialogue unset.
    void WriteScene(const std::string& loadData, const std::string& name = "Scene") {
        testing_support::TestMap scene;
        scene.Name = name;
        scene.Rows = {"#####", "#...#", "#...#", "#####"};
        scene.Rooms = {{{0, 0}, 5, 4}};
        scene.Start = math::FPoint2(2, 1);
        scene.WorldSettings = R"(<SpecialMapType Name="Cinematic"/><LoadData )" + loadData + "/>";
        WriteMap(scene);
    }
    game::FWorldCinematic* Cinematic() const { return dynamic_cast<game::FWorldCinematic*>(World()); }

    /// Goes from the world being played into the scene and steps until its countdown runs; false when it never does.
    bool EnterScene(const std::string& name = "Scene") {
        // Town is loaded only when there is no world yet, so in a run of several scenes the next
        // one is entered from wherever the last one led.
        if (!World() && !LoadWorld("Town")) return false;
        Travel(name);
        for (int i = 0; i < 120; ++i) {
            if (Cinematic() && Cinematic()->Started()) return true;
            StepFrames(1);
        }
        return false;
    }

    /// Fixed steps from the start of the countdown until the scene moves on.
    int StepsUntilMovedOn(int maxSteps = 1200) {
        int steps = 0;
        // The scene has moved on once there is no world, a world of another kind or one not
        // started. A result equal to maxSteps means it never did; at sixty steps a second the
        // default allows 20 seconds, while the longest case takes 5.
        for (; steps < maxSteps && Cinematic() && Cinematic()->Started(); ++steps) StepFrames(1);
        return steps;
    }
};

TEST_F(CinematicTest, TheSceneIsWatchedForItsTimeAndMovesOn) {
    struct Case {
        std::string loadData;
        int seconds;
        std::string next;
    };
    // The third case shows that a time which is not a whole number counts as none: 1.5 gives five
    // seconds, not one or two.
    const Case cases[] = {
        {R"(Time="2" LeadsTo="Town")", 2, "Town"},
        {"", 5, ""},  // no time, no next map: five seconds, then back to the slot's world
        {R"(Time="1.5")", 5, ""},
        {R"(Time="1" LeadsTo="Nowhere")", 1, ""},  // a next map that does not exist: back to the slot's world
    };
    // Written together before the first scene is entered, as a map added after the first load
    // would not be in the catalogue. The numbers keep the maps from overwriting one another.
    for (std::size_t i = 0; i < std::size(cases); ++i) WriteScene(cases[i].loadData, "Scene" + std::to_string(i));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.loadData);
        ASSERT_TRUE(EnterScene("Scene" + std::to_string(i)));
        EXPECT_TRUE(Cinematic()->Started());
        EXPECT_FALSE(Cinematic()->InputEnabled());
        EXPECT_FALSE(TheaterPage().CloseButtonShown());
        ASSERT_TRUE(Player());
        EXPECT_FALSE(Player()->Obstructs());
        // Read while the scene is still running, since moving on to another world may change what
        // the slot names.
        const std::string slotWorld = game::FApp::PlayerStats->CurrentWorld();
        // The case's own map comes first, then the slot's world and last Town, the default world.
        // The map that does not exist is entered in the table as an empty name, so it takes the
        // second road.
        const std::string next = !c.next.empty() ? c.next : !slotWorld.empty() ? slotWorld : "Town";
        const int steps = StepsUntilMovedOn();
        // At sixty steps a second a case of 2 seconds is due after 120 steps, with two steps of
        // leeway at either side.
        EXPECT_NEAR(steps, c.seconds * 60, 2);
        ASSERT_TRUE(StepUntilStarted());
        EXPECT_EQ(World()->ProtoWorld()->Name(), next);
    }
}

TEST_F(CinematicTest, TheDialogueComesAfterTwoSecondsAndHoldsTheCountdown) {
    WriteData("Dialogue", R"(<DialogueSet World="" Unit="SceneTalk"><Dialogue Text="Line.One"/></DialogueSet>)");
    // Made anew from the file just written, and before the scene is entered, so that the set
    // SceneTalk can be found when the scene asks for it.
    game::FApp::DialogManager = game::FDialogueManager::CreateFromFile("Data/Dialogue");
    WriteScene(R"(Time="3" Dialogue="SceneTalk")");
    ASSERT_TRUE(EnterScene());
    ASSERT_TRUE(Cinematic());
    StepGameSeconds(1.9f);
    EXPECT_FALSE(Page().DialogueOnScreen());
    // 1.9 seconds falls just short of the two and 1.9 + 0.2 = 2.1 just past them, so the two
    // checks close in on the moment from both sides.
    StepGameSeconds(0.2f);
    ASSERT_TRUE(Page().DialogueOnScreen());
    // Of three seconds about 0.9 is left here. Two more seconds with the dialogue up would use
    // that up if the countdown were not held.
    const float left = Cinematic()->WatchTime();
    StepGameSeconds(2.0f);
    EXPECT_EQ(Cinematic()->WatchTime(), left);
}

// A scene is passed through, not stopped in: entered by a world change, it leaves the slot naming the world it was
// entered from, and one without a next map goes back there.
TEST_F(CinematicTest, ASceneEnteredByAWorldChangeLeavesTheSlotInTheWorldBefore) {
    WriteScene(R"(Time="1")");
    ASSERT_TRUE(LoadWorld("Town"));
    // Goes through the world's own transition and not through Travel, which would pass it by; what
    // the slot keeps after such a change is the point of this test.
    World()->TryWorldTransition("Scene", nullptr, game::FPlayerStartParams{});
    for (int i = 0; i < 240 && !(Cinematic() && Cinematic()->Started()); ++i) StepFrames(1);
    ASSERT_TRUE(Cinematic() && Cinematic()->Started());
    EXPECT_EQ(game::FApp::PlayerStats->CurrentWorld(), "Town");
    StepsUntilMovedOn();
    ASSERT_TRUE(StepUntilStarted());
    EXPECT_EQ(World()->ProtoWorld()->Name(), "Town");
}

}  // namespace
