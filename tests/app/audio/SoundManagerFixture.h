#pragma once

#include <memory>
#include <string>

#include "anim/audio/FAudioHelper.h"
#include "anim/audio/FSoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/ObjectTemplate.h"
#include "support/DataFoldersFixture.h"
#include "support/SoundCapture.h"
#include "support/SoundFiles.h"

namespace testing_support {

inline constexpr int cLeft = 0;
inline constexpr int cRight = 1;
inline constexpr double cToneHertz = 440.0;
inline constexpr double cToneSeconds = 0.5;
inline constexpr double cToneAmplitude = 0.5;
// The output glides to a new gain over its first few hundred frames; measurements start after that.
inline constexpr std::size_t cSettleFrames = 1024;

/// Tones "A" and "B" as clips, the players' template, and a sound manager read from the sets a test gives, with
/// the mix captured.
class SoundManagerFixture : public DataFoldersFixture {
protected:
    void SetUp() override {
        DataFoldersFixture::SetUp();
        capture = std::make_unique<SoundCapture>();
        engine::AudioSource::RegisterFactory();
        game::FAudioHelper::RegisterFactory();
        WriteAsset("Prefabs/AudioHelper.json",
                   R"({"name": "AudioHelper", "components": [{"type": "AudioSource"}, {"type": "FAudioHelper"}]})");
        for (const char* name : {"A", "B"}) WriteTone(name, cToneSeconds);
    }
    void TearDown() override {
        manager.reset();
        capture.reset();
        DataFoldersFixture::TearDown();
    }

    /// Writes the tone as the clip "Sounds/<name>", lasting `seconds`.
    void WriteTone(const std::string& name, double seconds) const {
        const auto bytes =
            WavBytes(SineSamples(cToneHertz, seconds, 1, cTestFrequency, cToneAmplitude), 1, cTestFrequency);
        WriteAsset("Sounds/" + name + ".wav",
                   std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

    /// Writes "Data/SoundSets" with `sets` inside its root and makes the manager from it.
    void Load(const std::string& sets, bool withTemplate = true) {
        WriteAsset("Data/SoundSets.xml", "<SoundSets>" + sets + "</SoundSets>");
        const auto helperTemplate = engine::ObjectTemplate::Load("Prefabs/AudioHelper");
        ASSERT_TRUE(helperTemplate);
        manager =
            game::FSoundManager::CreateFromXmlFile("Data/SoundSets", withTemplate ? helperTemplate.Get() : nullptr);
    }

    std::unique_ptr<SoundCapture> capture;
    std::unique_ptr<game::FSoundManager> manager;
};

}  // namespace testing_support
