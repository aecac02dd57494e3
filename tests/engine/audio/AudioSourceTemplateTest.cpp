/*
 * Builds audio sources from JSON object templates written as test assets, then checks the settings
 * that arrive and the problems logged on the way. WriteSound supplies a clip file and Instantiate
 * turns a components string into a live source. A sound file is written before the template naming
 * it is instantiated, and templates name clips without their extension.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/ObjectTemplate.h"
#include "support/DataFoldersFixture.h"
#include "support/SoundFiles.h"

namespace {

using engine::AudioSource;

constexpr int cRate = 22050;

class AudioSourceTemplateTest : public testing_support::DataFoldersFixture {
protected:
    void SetUp() override {
        DataFoldersFixture::SetUp();
        AudioSource::RegisterFactory();
    }

    void WriteSound(std::string_view path, const std::vector<std::byte>& bytes) {
        // The size is passed explicitly because sound data can hold zero bytes, at which a plain C
        // string would end.
        WriteAsset(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

    /// A template of one object with the components given; each call writes a template of its own.
    AudioSource* Instantiate(std::string_view components) {
        // Counting up before use gives Prefabs/Speaker1, then Prefabs/Speaker2. Load takes the
        // path without the .json that the file carries.
        const std::string path = "Prefabs/Speaker" + std::to_string(++mTemplates);
        WriteAsset(path + ".json", std::string(R"({"components": [)") + std::string(components) + "]}");
        auto speaker = engine::ObjectTemplate::Load(path);
        // A template that fails to load gives null, so callers assert on the result before using
        // it.
        if (!speaker) return nullptr;
        return speaker->Instantiate()->GetComponent<AudioSource>();
    }

    int mTemplates = 0;
};

TEST_F(AudioSourceTemplateTest, TemplateSetsTheClipAndSettings) {
    WriteSound("Sounds/Hum.wav",
               testing_support::WavBytes(testing_support::SineSamples(200.0, 0.5, 1, cRate), 1, cRate));
    auto* source = Instantiate(R"({"type": "AudioSource", "fields": {"clip": "Sounds/Hum", "volume": 0.25,
        "pitch": 1.5, "panStereo": -0.5, "loop": true, "mute": true, "priority": 12}})");
    ASSERT_TRUE(source);
    ASSERT_TRUE(source->Clip());
    EXPECT_EQ(source->Clip()->Name(), "Hum");
    EXPECT_EQ(source->Clip()->Samples(), cRate / 2);
    EXPECT_FLOAT_EQ(source->Volume(), 0.25f);
    EXPECT_FLOAT_EQ(source->Pitch(), 1.5f);
    EXPECT_FLOAT_EQ(source->PanStereo(), -0.5f);
    EXPECT_TRUE(source->Loop());
    EXPECT_TRUE(source->Mute());
    EXPECT_EQ(source->Priority(), 12);
    EXPECT_EQ(mLog->Problems(), 0u);

    auto* plain = Instantiate(R"({"type": "AudioSource"})");
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->Clip());
    EXPECT_FLOAT_EQ(plain->Volume(), 1.0f);
    EXPECT_EQ(plain->Priority(), AudioSource::cDefaultPriority);
}

TEST_F(AudioSourceTemplateTest, MissingOrDamagedClipLeavesTheSourceSilentWithOneLineNamingIt) {
    WriteAsset("Sounds/Broken.ogg", "OggS but nothing a decoder could read");
    // Each pair holds the path asked for and the name expected in the log: a missing clip is named
    // as asked, a damaged one by its file, extension included.
    const std::pair<const char*, const char*> cases[] = {{"Sounds/Gone", "Sounds/Gone"},
                                                         {"Sounds/Broken", "Sounds/Broken.ogg"}};
    for (const auto& [path, named] : cases) {
        SCOPED_TRACE(path);
        // Cleared so that the problem logged for the previous case is not counted in this one.
        mLog->Clear();
        auto* source = Instantiate(std::string(R"({"type": "AudioSource", "fields": {"clip": ")") + path + "\"}}");
        ASSERT_TRUE(source);
        EXPECT_FALSE(source->Clip());
        EXPECT_EQ(mLog->Problems(), 1u);
        EXPECT_EQ(mLog->CountContaining(named), 1u) << mLog->Lines().back().message;
    }
}

}  // namespace
