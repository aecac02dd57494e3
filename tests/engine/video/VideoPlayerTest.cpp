/*
 * Encodes small Theora films in memory and checks them at three levels: the loaded clip and its
 * decoder, the player's clock and events, and what reaches the screen and the sound output. A film
 * description is turned into Ogg bytes, the bytes into a clip, and a player made on the render
 * fixture shows that clip. Time moves only when a test steps it, so the frame expected after a
 * step follows from the frame rate. The six pictures at 10 frames a second last 0.6 s, and the
 * numbers in the playback tests rest on that. Colours are compared with a tolerance because the
 * encoding is lossy.
 */
#include "engine/video/VideoPlayer.h"

#include <gtest/gtest.h>
#include <ogg/ogg.h>

#include <memory>
#include <vector>

#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Texture.h"
#include "engine/video/TheoraDecoder.h"
#include "engine/video/VideoClip.h"
#include "support/CapturedLog.h"
#include "support/RenderFixture.h"
#include "support/SoundCapture.h"
#include "support/SoundFiles.h"
#include "support/VideoFiles.h"

namespace {

using engine::Color32;
using engine::Ref;
using engine::VideoClip;
using engine::VideoPlayer;
using testing_support::TestFilm;

// The film colours differ from each other by at least 170 in some channel, far more than the
// tolerance, so a match with one rules out the others.
constexpr Color32 cRed{200, 30, 30, 255};
constexpr Color32 cGreen{30, 200, 30, 255};
constexpr Color32 cBlue{30, 30, 200, 255};
constexpr Color32 cWhite{235, 235, 235, 255};
constexpr int cFps = 10;
// Encoding is lossy: a flat colour comes back within this of what went in.
constexpr int cTolerance = 24;

// Each colour lasts two frames: red is 0 and 1, green 2 and 3, blue 4 and 5. A colour check
// therefore tells only the pair, and the tests read the frame index as well where the exact frame
// matters. With no sound length given, the film has no sound track.
TestFilm ThreeColours(double soundSeconds = 0.0) {
    TestFilm film;
    film.fps = cFps;
    film.frames = {cRed, cRed, cGreen, cGreen, cBlue, cBlue};
    film.soundSeconds = soundSeconds;
    return film;
}

Ref<VideoClip> ClipOf(const TestFilm& film, const char* name = "Film") {
    return VideoClip::LoadBytes(testing_support::OggTheoraBytes(film), name);
}

/// Rewrites the position of the film's last page (its pictures' last) so that the file claims that many frames.
void ClaimFrames(std::vector<std::byte>& file, std::int64_t frames) {
    // Offsets in an Ogg page header: 27 fixed bytes, of which byte 26 counts the segments and
    // bytes 6 to 13 hold the granule position. One length byte for each segment follows the fixed
    // part.
    constexpr std::size_t cFixedHeader = 27, cSegmentCount = 26, cGranule = 6;
    // A Theora granule position keeps the keyframe's number above this many low bits, and the
    // count of frames since that keyframe in the low bits.
    constexpr int cKeyframeShift = 6;  // the encoder's default
    std::size_t at = 0;
    // Walks page by page from the start, since a page's length is known only from its own header.
    // The bytes must be whole, well-formed pages, because neither the header nor the segment table
    // is checked against the end of the file.
    for (;;) {
        auto* header = reinterpret_cast<unsigned char*>(file.data() + at);
        const std::size_t headerLength = cFixedHeader + header[cSegmentCount];
        std::size_t bodyLength = 0;
        // The body is as long as its segment lengths added up: 255, 255 and 90 make 600 bytes.
        for (std::size_t i = cFixedHeader; i < headerLength; ++i) bodyLength += header[i];
        if (at + headerLength + bodyLength < file.size()) {
            at += headerLength + bodyLength;
            continue;
        }
        // The low bits stay zero, which claims a keyframe at that position: 1,000,000 frames
        // become 64,000,000.
        const std::int64_t granule = frames << cKeyframeShift;
        // Ogg stores the position with its lowest byte first, so 64,000,000 is written as 00 90 D0
        // 03 and four zero bytes.
        for (int b = 0; b < 8; ++b) header[cGranule + b] = static_cast<unsigned char>(granule >> (8 * b));
        ogg_page page{header, static_cast<long>(headerLength), header + headerLength, static_cast<long>(bodyLength)};
        // The checksum covers the header too. Without a new one libogg would reject the page as
        // corrupt, and the false length would not be seen.
        ogg_page_checksum_set(&page);
        return;
    }
}

bool Near(Color32 a, Color32 b) {
    return testing_support::ColorsNear(a, b, cTolerance);
}

class VideoPlayerTest : public testing_support::RenderFixture {
protected:
    // Takes a raw pointer, so each test holds its own Ref to the clip while the player runs. The
    // player is neither prepared nor started here.
    VideoPlayer* MakePlayer(VideoClip* clip) {
        auto object = engine::GameObject::Create("Screen");
        auto* player = object->AddComponent<VideoPlayer>();
        player->SetClip(clip);
        return player;
    }
};

TEST_F(VideoPlayerTest, AClipReadsItsShapeAndPicturesTheRightWayUp) {
    const Ref<VideoClip> silent = ClipOf(ThreeColours());
    const Ref<VideoClip> sounding = ClipOf(ThreeColours(0.6));
    // Both clips must exist before the loop below calls through their pointers.
    ASSERT_TRUE(silent && sounding);
    for (VideoClip* clip : {silent.Get(), sounding.Get()}) {
        EXPECT_EQ(clip->Width(), 32);
        EXPECT_EQ(clip->Height(), 16);
        EXPECT_DOUBLE_EQ(clip->FrameRate(), cFps);
        EXPECT_EQ(clip->FrameCount(), 6);
        EXPECT_DOUBLE_EQ(clip->Length(), 0.6);
    }
    EXPECT_EQ(silent->AudioTrackCount(), 0);
    ASSERT_EQ(sounding->AudioTrackCount(), 1);
    EXPECT_EQ(sounding->AudioTrack(0)->Frequency(), testing_support::cTestFrequency);
    // Asking for a track past the last gives an empty result.
    EXPECT_FALSE(sounding->AudioTrack(1));

    const std::unique_ptr<engine::TheoraDecoder> decoder = sounding->OpenDecoder();
    ASSERT_TRUE(decoder);
    std::vector<std::uint8_t> rgba;
    const Color32 expected[] = {cRed, cRed, cGreen, cGreen, cBlue, cBlue};
    for (int frame = 0; frame < 6; ++frame) {
        ASSERT_TRUE(decoder->NextFrame(&rgba)) << frame;
        EXPECT_EQ(decoder->FrameIndex(), frame);
        // Rows from the bottom: the film's white top rows are the last ones.
        const auto at = [&rgba](int x, int y) {
            // Four bytes a pixel in rows of 32: the point (16, 2) starts at byte (2 * 32 + 16) * 4
            // = 320.
            const std::size_t i = (static_cast<std::size_t>(y) * 32 + x) * 4;
            return Color32{rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
        };
        EXPECT_TRUE(Near(at(16, 2), expected[frame])) << frame;
        EXPECT_TRUE(Near(at(16, 15), cWhite)) << frame;
    }
    // After the sixth picture the decoder reports the end, and a rewind makes the same decoder
    // start again from frame 0.
    EXPECT_FALSE(decoder->NextFrame(&rgba));
    decoder->Rewind();
    ASSERT_TRUE(decoder->NextFrame(&rgba));
    EXPECT_EQ(decoder->FrameIndex(), 0);
}

TEST_F(VideoPlayerTest, BytesThatHoldNoFilmItCanShowGiveNoClipAndOneLine) {
    const std::vector<std::byte> sound =
        testing_support::OggVorbisBytes(testing_support::SineSamples(440.0, 0.2, 1, 48000), 1, 48000);
    std::vector<std::byte> cut = testing_support::OggTheoraBytes(ThreeColours());
    // Only the first twentieth of a good film is kept.
    cut.resize(cut.size() / 20);
    const std::vector<std::byte> text{std::byte{'h'}, std::byte{'i'}};
    // A picture far wider than any screen: its frames would not fit in memory, let alone decode in time.
    TestFilm wide;
    wide.width = 8200;
    wide.frames = {cRed};
    const std::vector<std::byte> huge = testing_support::OggTheoraBytes(wide);
    const std::vector<std::byte>* inputs[] = {&sound, &cut, &text, &huge};
    for (const std::vector<std::byte>* bytes : inputs) {
        // A fresh capture for each input, so the count of one belongs to that input alone.
        testing_support::CapturedLog log;
        EXPECT_FALSE(VideoClip::LoadBytes(*bytes, "Broken"));
        EXPECT_EQ(log.CountContaining("Video clip Broken could not be loaded"), 1u);
    }
}

TEST_F(VideoPlayerTest, ASoundTrackThatCannotBePlayedLeavesTheFilmSilentWithOneLine) {
    TestFilm surround = ThreeColours(0.6);
    surround.soundChannels = 3;
    // The film made without sound is the control: having no track is not worth a log line, while a
    // track of three channels is dropped with one.
    const struct {
        TestFilm film;
        std::size_t lines;
    } cases[] = {{ThreeColours(), 0u}, {surround, 1u}};
    for (const auto& c : cases) {
        testing_support::CapturedLog log;
        const Ref<VideoClip> clip = ClipOf(c.film, "Surround");
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->AudioTrackCount(), 0);
        EXPECT_EQ(log.CountContaining("Video clip Surround plays without its sound track"), c.lines);
    }
}

TEST_F(VideoPlayerTest, PreparingReportsOnTheNextFrameAndPlayingFollowsTheRealClock) {
    const Ref<VideoClip> clip = ClipOf(ThreeColours());
    VideoPlayer* player = MakePlayer(clip.Get());
    int prepared = 0, loops = 0;
    player->PrepareCompleted().Add(player, "count", [&prepared](VideoPlayer*) { ++prepared; });
    player->LoopPointReached().Add(player, "count", [&loops](VideoPlayer*) { ++loops; });
    StepFrames(1);
    player->Prepare();
    EXPECT_TRUE(player->IsPrepared());
    // Preparing is done at once, with the first picture already in the texture, but the event
    // waits for the next frame step.
    EXPECT_EQ(prepared, 0);
    EXPECT_EQ(player->Frame(), 0);
    EXPECT_TRUE(Near(player->CurrentTexture()->GetPixel(16, 2), cRed));
    StepFrames(1);
    EXPECT_EQ(prepared, 1);

    engine::Time::SetTimeScale(0.25f);  // the film keeps real time whatever the game's pace
    player->Play();
    // 0.25 s at 10 frames a second is 2.5 frames, so frame 2 shows. Had the film followed the
    // scaled time, only 0.0625 s would have passed and it would still be on frame 0.
    StepSeconds(0.25);
    EXPECT_EQ(player->Frame(), 2);
    EXPECT_TRUE(Near(player->CurrentTexture()->GetPixel(16, 2), cGreen));
    // A long step decodes the frames it passed over.
    StepSeconds(0.2);
    EXPECT_EQ(player->Frame(), 4);
    EXPECT_TRUE(Near(player->CurrentTexture()->GetPixel(16, 2), cBlue));
    player->Pause();
    // Paused time must not count: 0.3 s more would have carried the film past its end at 0.6 s.
    StepSeconds(0.3);
    EXPECT_EQ(player->Frame(), 4);
    EXPECT_EQ(loops, 0);

    // Not looping: the end is reported once and the player stops on the last picture.
    player->Play();
    // Playing resumes from 0.45 s, so this step reaches 0.65 s and crosses the end.
    StepSeconds(0.2);
    EXPECT_EQ(loops, 1);
    EXPECT_FALSE(player->IsPlaying());
    StepSeconds(0.2);
    EXPECT_EQ(loops, 1);
}

TEST_F(VideoPlayerTest, ALoopingClipReportsEachEndAndStartsAgain) {
    const Ref<VideoClip> clip = ClipOf(ThreeColours());
    VideoPlayer* player = MakePlayer(clip.Get());
    player->SetLooping(true);
    int loops = 0;
    player->LoopPointReached().Add(player, "count", [&loops](VideoPlayer*) { ++loops; });
    player->Play();
    for (int step = 0; step < 13; ++step) StepSeconds(0.1);  // 1.3 s of a 0.6 s clip
    // The ends fall at 0.6 s and 1.2 s. The 0.1 s left over puts the third round on frame 1, which
    // is still red.
    EXPECT_EQ(loops, 2);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->Frame(), 1);
    EXPECT_TRUE(Near(player->CurrentTexture()->GetPixel(16, 2), cRed));
}

TEST_F(VideoPlayerTest, AFilmThatClaimsMoreFramesThanItHoldsEndsWhereTheyRunOut) {
    std::vector<std::byte> bytes = testing_support::OggTheoraBytes(ThreeColours());
    ClaimFrames(bytes, 1'000'000);
    const Ref<VideoClip> clip = VideoClip::LoadBytes(bytes, "Damaged");
    ASSERT_TRUE(clip);
    // A million frames at 10 a second claim 100,000 s. This makes sure the rewritten page was
    // accepted; otherwise the film would simply end at its true length and prove nothing.
    ASSERT_GT(clip->Length(), 1000.0);
    for (const bool looping : {false, true}) {
        VideoPlayer* player = MakePlayer(clip.Get());
        player->SetLooping(looping);
        int loops = 0;
        player->LoopPointReached().Add(player, "count", [&loops](VideoPlayer*) { ++loops; });
        player->Play();
        for (int step = 0; step < 10; ++step) StepSeconds(0.1);  // the six pictures hold 0.6 s
        // One second of steps passes the real end once; a second round would not end before about
        // 1.2 s.
        EXPECT_EQ(loops, 1) << looping;
        EXPECT_EQ(player->IsPlaying(), looping);
        // Started again, it shows its pictures from the first.
        if (looping) {
            // About 0.4 s remains after the restart, hence frame 4 at the latest.
            EXPECT_LE(player->Frame(), 4);
        }
    }
}

// No render mode is set at first, so the opening checks also pin the far plane as the default.
TEST_F(VideoPlayerTest, TheFarPlaneIsBehindEverySpriteAndTheNearPlaneInFront) {
    engine::Camera* camera = MakeCamera(engine::Color::Black());
    const Ref<VideoClip> clip = ClipOf(ThreeColours());
    VideoPlayer* player = MakePlayer(clip.Get());
    player->SetTargetCamera(camera);
    auto white = SolidTexture({255, 255, 255, 255});
    // A sprite over the left half of the view; the film shows on the right.
    MakeSprite(white.Get(), {16.0f, 24.0f}, {32.0f, 48.0f});
    player->Play();
    auto shown = RenderAndCapture();
    EXPECT_TRUE(Near(shown.At(48, 8), cRed));
    EXPECT_TRUE(Near(shown.At(8, 8), {255, 255, 255, 255}));
    // The picture moves on with the film.
    StepSeconds(0.25);
    shown = RenderAndCapture();
    EXPECT_TRUE(Near(shown.At(48, 8), cGreen));

    player->SetRenderMode(engine::VideoRenderMode::CameraNearPlane);
    shown = RenderAndCapture();
    // The same point showed the sprite's white before, so green here means the film is now drawn
    // over it.
    EXPECT_TRUE(Near(shown.At(8, 8), cGreen));

    // Stopped or disabled, it draws nothing.
    player->SetEnabled(false);
    shown = RenderAndCapture();
    // What remains beside the sprite is the camera's black background.
    EXPECT_TRUE(Near(shown.At(48, 8), {0, 0, 0, 255}));
}

TEST_F(VideoPlayerTest, TheSoundTrackPlaysThroughItsSourceOnlyWhileTheFilmPlays) {
    testing_support::SoundCapture capture;
    ASSERT_TRUE(capture.IsOpen());
    const Ref<VideoClip> clip = ClipOf(ThreeColours(0.6));
    VideoPlayer* player = MakePlayer(clip.Get());
    auto* source = player->Go().AddComponent<engine::AudioSource>();
    player->SetAudioOutputMode(engine::VideoAudioOutputMode::AudioSource);
    player->SetTargetAudioSource(0, source);

    // A track that is switched off is not heard.
    player->EnableAudioTrack(0, false);
    player->Play();
    // A frame has to pass before sound is measured, so that the player can act on its source.
    StepFrames(1);
    EXPECT_LT(capture.RenderSeconds(0.1).Peak(0), 0.01f);
    player->Stop();

    player->EnableAudioTrack(0, true);
    player->Play();
    StepFrames(1);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_GT(capture.RenderSeconds(0.1).Rms(0, 1024), 0.1f);
    player->Stop();
    StepFrames(1);
    EXPECT_FALSE(source->IsPlaying());
    // This stretch is rendered and thrown away, so that the tail of the stopped sound does not
    // count in the peak measured next.
    capture.RenderSeconds(0.05);
    EXPECT_LT(capture.RenderSeconds(0.1).Peak(0), 0.01f);
}

}  // namespace
