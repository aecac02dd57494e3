/*
 * Checks how sounds become clips: WAV and Ogg Vorbis, from bytes or files, held as samples or read
 * as they play. Helpers make the sound data from sine samples, so the expected shape and values
 * are known before LoadBytes or LoadFile sees them. A sound that cannot be loaded gives null and
 * one log line with its name, which the fixture's CapturedLog holds for the test to read. Lengths
 * are counted in frames, a frame being one value for each channel.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cstring>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/Object.h"
#include "engine/audio/AudioStream.h"
#include "engine/audio/VorbisStream.h"
#include "support/CapturedLog.h"
#include "support/Descriptors.h"
#include "support/SoundFiles.h"
#include "support/TempFolder.h"

namespace {

using engine::AudioClip;
using engine::AudioLoadMode;
using testing_support::OggVorbisBytes;
using testing_support::SineSamples;
using testing_support::WavBytes;

// The lengths used come out as whole frames at this rate: 0.5 s is 11025, 0.2 s is 4410 and 0.1 s
// is 2205.
constexpr int cFrequency = 22050;

std::vector<std::byte> Bytes(std::string_view text) {
    const auto* data = reinterpret_cast<const std::byte*>(text.data());
    // Copies by the view's length, not up to a zero byte, so text with embedded zeros comes
    // through whole.
    return {data, data + text.size()};
}

class AudioClipTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Dropped objects are only queued, so they are freed here before the count; one still
        // alive after that is held by a Ref that outlived the test.
        engine::Object::FreePending();
        EXPECT_EQ(engine::Object::LiveCount(), 0u);
    }
    testing_support::CapturedLog log;
};

struct WavCase {
    const char* label;
    int channels;
    bool eightBit;
};

TEST_F(AudioClipTest, WavOfEveryKindReadsItsShapeAndSamples) {
    const WavCase cases[] = {
        {"16-bit mono", 1, false}, {"16-bit stereo", 2, false}, {"8-bit mono", 1, true}, {"8-bit stereo", 2, true}};
    for (const WavCase& c : cases) {
        SCOPED_TRACE(c.label);
        auto samples = SineSamples(300.0, 0.5, c.channels, cFrequency);
        // Distinct channels show that the interleaving survives.
        if (c.channels == 2) samples[1] = -12800;
        auto clip = AudioClip::LoadBytes(WavBytes(samples, c.channels, cFrequency, c.eightBit), "tone");
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->Name(), "tone");
        EXPECT_EQ(clip->Channels(), c.channels);
        EXPECT_EQ(clip->Frequency(), cFrequency);
        // Frames, not values: half a second of stereo is 11025 here while Pcm holds 22050 numbers.
        EXPECT_EQ(clip->Samples(), cFrequency / 2);
        EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
        EXPECT_FALSE(clip->IsStreamed());
        ASSERT_EQ(clip->Pcm().size(), samples.size());
        // Eight bits keep only the high byte of each sample.
        const int tolerance = c.eightBit ? 256 : 0;
        // The stride is odd, so in stereo the checked values fall on both channels in turn: 0, 97,
        // 194.
        for (std::size_t i = 0; i < samples.size(); i += 97) ASSERT_NEAR(clip->Pcm()[i], samples[i], tolerance) << i;
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AudioClipTest, WavSkipsChunksItDoesNotKnow) {
    auto bytes = WavBytes(SineSamples(300.0, 0.1, 1, cFrequency), 1, cFrequency);
    // An odd-sized "LIST" chunk, padded, between the header and the format.
    const auto extra =
        Bytes(std::string_view("LIST\x03\x00\x00\x00"
                               "abc\x00",
                               12));
    // Offset 12 is right after the RIFF size and the WAVE tag. The chunk says 3 bytes but takes 4
    // with its padding; a reader that skipped just 3 would look for the next chunk one byte early.
    // The literal is in two pieces because \x00abc would be read as one long hex escape.
    bytes.insert(bytes.begin() + 12, extra.begin(), extra.end());
    auto clip = AudioClip::LoadBytes(bytes, "listed");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Samples(), cFrequency / 10);
}

TEST_F(AudioClipTest, WavInTheExtensibleLayoutReadsAsPlainPcm) {
    const auto samples = SineSamples(300.0, 0.1, 2, cFrequency);
    const auto plain = WavBytes(samples, 2, cFrequency);
    // The plain 16-byte format grows to 40: extra size, valid bits, speaker mask and the sub-format, whose first
    // two bytes are the plain format's tag.
    constexpr std::size_t cPlainFormatEnd = 36;
    // 36 is 12 bytes of file header, 8 of chunk header and 16 of format, so the copy stops just
    // before the data chunk.
    std::vector<std::byte> extensible(plain.begin(), plain.begin() + cPlainFormatEnd);
    // Low byte of the format chunk's size, raised from 16 to match the 24 bytes added below.
    extensible[16] = std::byte{40};
    extensible[20] = std::byte{0xFE};
    extensible[21] = std::byte{0xFF};
    const std::uint8_t extension[24] = {22, 0, 16,   0, 3,    0, 0, 0,    1, 0,    0,    0,
                                        0,  0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
    for (std::uint8_t b : extension) extensible.push_back(std::byte{b});
    extensible.insert(extensible.end(), plain.begin() + cPlainFormatEnd, plain.end());

    auto clip = AudioClip::LoadBytes(extensible, "extensible");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Pcm(), samples);

    // The sub-format starts 8 bytes into the extension, after the extra size, the valid bits and
    // the speaker mask: 2 + 2 + 4.
    extensible[cPlainFormatEnd + 8] = std::byte{3};  // a sub-format of floats
    EXPECT_FALSE(AudioClip::LoadBytes(extensible, "floats"));
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(AudioClipTest, OggVorbisDecodesShortSoundsAndStreamsLongOnes) {
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        const auto samples = SineSamples(440.0, 0.5, channels, cFrequency);
        const auto bytes = OggVorbisBytes(samples, channels, cFrequency);

        auto decoded = AudioClip::LoadBytes(bytes, "effect");
        ASSERT_TRUE(decoded);
        EXPECT_FALSE(decoded->IsStreamed());
        EXPECT_EQ(decoded->Channels(), channels);
        EXPECT_EQ(decoded->Frequency(), cFrequency);
        EXPECT_EQ(decoded->Samples(), cFrequency / 2);
        ASSERT_EQ(decoded->Pcm().size(), samples.size());
        // Lossy, but the tone is there: compare one sample in the middle.
        EXPECT_NEAR(decoded->Pcm()[samples.size() / 2 + 5], samples[samples.size() / 2 + 5], 800);

        // The same bytes again, now with streaming asked for: shape and length are known although
        // no samples are held.
        auto streamed = AudioClip::LoadBytes(bytes, "music", AudioLoadMode::Stream);
        ASSERT_TRUE(streamed);
        EXPECT_TRUE(streamed->IsStreamed());
        EXPECT_TRUE(streamed->Pcm().empty());
        EXPECT_EQ(streamed->Samples(), cFrequency / 2);
        EXPECT_FLOAT_EQ(streamed->Length(), 0.5f);
    }
    // One second over the limit, with no mode given, so the length alone decides for streaming.
    // The low rate of 8000 keeps the sound small.
    const float longSeconds = AudioClip::cStreamAboveSeconds + 1.0f;
    auto music = AudioClip::LoadBytes(OggVorbisBytes(SineSamples(220.0, longSeconds, 1, 8000), 1, 8000), "theme");
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->IsStreamed());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AudioClipTest, LongOrStreamedWavIsReadAsItPlays) {
    constexpr int cSlowRate = 8000;
    const float longSeconds = AudioClip::cStreamAboveSeconds + 1.0f;
    auto music = AudioClip::LoadBytes(WavBytes(SineSamples(220.0, longSeconds, 2, cSlowRate), 2, cSlowRate), "theme");
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->IsStreamed());
    EXPECT_TRUE(music->Pcm().empty());

    const auto samples = SineSamples(300.0, 0.1, 2, cFrequency);
    auto clip = AudioClip::LoadBytes(WavBytes(samples, 2, cFrequency), "short", AudioLoadMode::Stream);
    ASSERT_TRUE(clip && clip->IsStreamed());
    EXPECT_EQ(clip->Samples(), cFrequency / 10);
    auto stream = clip->OpenStream();
    ASSERT_TRUE(stream);
    // Read past the end, then again from a point inside.
    std::vector<std::int16_t> read(samples.size() + 100);
    // Read counts frames: 2205 + 50 are asked for, which in stereo would fill the buffer's 4410 +
    // 100 values, and the return value stops at the 2205 that exist.
    EXPECT_EQ(stream->Read(read.data(), clip->Samples() + 50), clip->Samples());
    EXPECT_TRUE(std::equal(samples.begin(), samples.end(), read.begin()));
    ASSERT_TRUE(stream->Seek(clip->Samples() - 10));
    EXPECT_EQ(stream->Read(read.data(), 100), 10);
    // Ten frames before the end are twenty stereo values before the end of `samples`.
    EXPECT_EQ(read[0], samples[samples.size() - 20]);
}

TEST_F(AudioClipTest, LoadFileNamesTheClipAfterTheFile) {
    const auto folder = std::filesystem::temp_directory_path() / "meridian_audio_clip_test";
    std::filesystem::create_directories(folder);
    const auto path = folder / "Door_Open.wav";
    const auto bytes = WavBytes(SineSamples(300.0, 0.2, 1, cFrequency), 1, cFrequency);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before LoadFile opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());

    auto clip = AudioClip::LoadFile(path);
    // Removed before the assertions, so that a failing ASSERT cannot leave the folder behind; the
    // name and length below must come from the clip itself.
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "Door_Open");
    EXPECT_EQ(clip->Samples(), cFrequency / 5);
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::byte>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

TEST_F(AudioClipTest, OggVorbisFilesAreReadWhenTheirSoundIsDecodedNotHeldFromLoading) {
    const auto folder = std::filesystem::temp_directory_path() / "meridian_audio_clip_vorbis_test";
    std::filesystem::create_directories(folder);
    const auto samples = SineSamples(440.0, 0.5, 2, cFrequency);
    const auto bytes = OggVorbisBytes(samples, 2, cFrequency);
    const auto effectPath = folder / "Chime.ogg";
    const auto musicPath = folder / "Theme.ogg";
    WriteFile(effectPath, bytes);
    WriteFile(musicPath, bytes);

    // The test leaves this clip's Pcm alone until the file is gone, since the first use is what
    // decodes it.
    auto effect = AudioClip::LoadFile(effectPath);
    auto music = AudioClip::LoadFile(musicPath, AudioLoadMode::Stream);
    ASSERT_TRUE(effect && music);
    EXPECT_EQ(effect->Name(), "Chime");
    EXPECT_FALSE(effect->IsStreamed());
    EXPECT_TRUE(music->IsStreamed());
    EXPECT_EQ(music->Samples(), cFrequency / 2);
    // Every voice reads the file afresh, and hears what the same bytes held in memory give.
    const auto fromMemory = AudioClip::LoadBytes(bytes, "Theme", AudioLoadMode::Stream)->OpenStream();
    std::vector<std::int16_t> expected(samples.size()), heard(samples.size());
    ASSERT_EQ(fromMemory->Read(expected.data(), cFrequency / 2), cFrequency / 2);
    // The first voice reads to the end; the second must still start at the beginning, so the two
    // cannot share a position.
    for (int voice = 0; voice < 2; ++voice) {
        auto stream = music->OpenStream();
        ASSERT_TRUE(stream);
        ASSERT_EQ(stream->Read(heard.data(), cFrequency / 2), cFrequency / 2);
        EXPECT_EQ(heard, expected);
    }

    // Loading kept nothing of the effect's sound: once the file is gone, its first use finds nothing to decode.
    std::filesystem::remove_all(folder);
    // This call tries to decode and fails, which logs the line about "Chime". Samples then reports
    // 0 and adds no line, so the second one belongs to the music's OpenStream.
    EXPECT_TRUE(effect->Pcm().empty());
    EXPECT_EQ(effect->Samples(), 0);
    EXPECT_FALSE(music->OpenStream());
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[0].message.find("Chime"), std::string::npos) << log.Lines()[0].message;
    EXPECT_NE(log.Lines()[1].message.find("Theme"), std::string::npos) << log.Lines()[1].message;
}

TEST_F(AudioClipTest, MissingFileGivesNullAndOneLineNamingIt) {
    auto clip = AudioClip::LoadFile("/nonexistent/Sounds/Gone.ogg");
    EXPECT_FALSE(clip);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].message.find("/nonexistent/Sounds/Gone.ogg"), std::string::npos) << log.Lines()[0].message;
}

// Works on its own copy and writes 16 bits, low byte first; 24, for example, becomes 0x18 0x00.
// The cases below use it for the channel and bit-count fields as well as the tag.
std::vector<std::byte> WithFormatTag(std::vector<std::byte> wav, std::size_t offset, std::uint16_t value) {
    wav[offset] = static_cast<std::byte>(value & 0xFF);
    wav[offset + 1] = static_cast<std::byte>(value >> 8);
    return wav;
}

TEST_F(AudioClipTest, DamagedSoundsGiveNullAndOneLineNamingThem) {
    const auto samples = SineSamples(300.0, 0.2, 1, cFrequency);
    const auto wav = WavBytes(samples, 1, cFrequency);
    const auto ogg = OggVorbisBytes(samples, 1, cFrequency);
    // A sound long enough to be streamed is opened, not decoded, when it is loaded.
    const auto music = OggVorbisBytes(SineSamples(220.0, AudioClip::cStreamAboveSeconds + 1.0f, 1, 8000), 1, 8000);
    // Offsets in the plain 44-byte header: format tag 20, channels 22, bits 34.
    const std::pair<const char*, std::vector<std::byte>> cases[] = {
        {"empty", {}},
        {"text", Bytes("just some words, not a sound")},
        {"wav cut inside its data", std::vector<std::byte>(wav.begin(), wav.begin() + 1000)},
        {"wav cut inside its header", std::vector<std::byte>(wav.begin(), wav.begin() + 30)},
        {"wav of floats", WithFormatTag(wav, 20, 3)},
        {"wav of six channels", WithFormatTag(wav, 22, 6)},
        {"wav of 24 bits", WithFormatTag(wav, 34, 24)},
        {"wav without samples", WavBytes({}, 1, cFrequency)},
        {"ogg of six channels",
         OggVorbisBytes(SineSamples(300.0, 0.2, 6, cFrequency), 6, cFrequency)},
        {"ogg chained to a part of another shape", [&] {
             auto bytes = ogg;
             const auto stereo = OggVorbisBytes(SineSamples(300.0, 0.2, 2, cFrequency), 2, cFrequency, 2);
             // A stereo stream now follows a mono one, so the channel count changes partway; a
             // clip has one shape and the load must fail.
             bytes.insert(bytes.end(), stereo.begin(), stereo.end());
             return bytes;
         }()},
        {"ogg cut after its first page", std::vector<std::byte>(ogg.begin(), ogg.begin() + 60)},
        {"ogg cut in half", std::vector<std::byte>(ogg.begin(), ogg.begin() + ogg.size() / 2)},
        {"long ogg cut in half", std::vector<std::byte>(music.begin(), music.begin() + music.size() / 2)},
        {"long ogg without its last page", [&] {
             // Cut where a page starts: what is left is whole pages, none of them the stream's last.
             std::size_t last = music.size() - 4;
             while (std::memcmp(music.data() + last, "OggS", 4) != 0) --last;
             // `last` is the offset of the final "OggS" mark, found by walking back from the last
             // place where four bytes fit, and the cut leaves that page out.
             return std::vector<std::byte>(music.begin(), music.begin() + static_cast<std::ptrdiff_t>(last));
         }()},
        {"ogg with a scrambled header",
         [&] {
             auto bytes = ogg;
             // Starts well after the "OggS" mark, so the bytes still begin like an Ogg file and it
             // is the header's content that fails.
             for (std::size_t i = 30; i < 60; ++i) bytes[i] = std::byte{0x5A};
             return bytes;
         }()},
    };
    for (const auto& [label, bytes] : cases) {
        SCOPED_TRACE(label);
        // Makes the count of one below belong to this case alone.
        log.Clear();
        const std::string name = std::string("Sounds/") + label;
        EXPECT_FALSE(AudioClip::LoadBytes(bytes, name));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].message.find(name), std::string::npos) << log.Lines()[0].message;
    }
}

TEST_F(AudioClipTest, CreateRefusesSamplesThatAreNotWholeFrames) {
    // Four values in two channels are two whole frames. Below, three values leave half a frame,
    // six channels are refused although their one frame is whole, and a rate of 0 is refused too.
    EXPECT_TRUE(AudioClip::Create("ok", {1, 2, 3, 4}, 2, cFrequency));
    EXPECT_FALSE(AudioClip::Create("odd", {1, 2, 3}, 2, cFrequency));
    EXPECT_FALSE(AudioClip::Create("surround", {1, 2, 3, 4, 5, 6}, 6, cFrequency));
    EXPECT_FALSE(AudioClip::Create("rateless", {1, 2}, 1, 0));
    EXPECT_EQ(log.Lines().size(), 3u);
}

TEST_F(AudioClipTest, AStreamedFileIsClosedOnExec) {
    const testing_support::TempFolder folder("vorbis");
    const auto bytes = OggVorbisBytes(SineSamples(220.0, 0.5, 1, 8000), 1, 8000);
    const auto path = folder.Write("theme.ogg", {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    const auto before = testing_support::DescriptorsKeptAcrossExec();
    std::string error;
    const auto stream = engine::VorbisStream::OpenFile(path, error);
    ASSERT_TRUE(stream) << error;
    // `stream` is still open here, so a descriptor of its own that survived exec would show up in
    // the comparison.
    EXPECT_EQ(testing_support::DescriptorsKeptAcrossExec(), before);
}

}  // namespace
