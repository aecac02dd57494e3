/*
 * Registers the engine's loaders and checks what they give, and what they log, for good, damaged
 * and missing assets. Assets are asked for without their extension, while the log names the file
 * with it. Damage is treated differently by kind: a broken picture gives null, but a broken text
 * table is still handed over after a line in the log.
 */
#include "engine/resources/EngineLoaders.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/font/Font.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "support/DataFoldersFixture.h"

namespace {

using engine::ResourceKind;
using engine::Resources;

class EngineLoadersTest : public testing_support::DataFoldersFixture {};

TEST_F(EngineLoadersTest, EveryEngineKindHasALoader) {
    // Emptied first, so that a loader found below can only come from RegisterEngineLoaders().
    Resources::ClearLoaders();
    engine::RegisterEngineLoaders();
    // The kinds are listed by hand, so a new one is not covered until it is added here.
    for (ResourceKind kind : {ResourceKind::Text, ResourceKind::Bytes, ResourceKind::ObjectTemplate,
                              ResourceKind::Scene, ResourceKind::Texture, ResourceKind::Font, ResourceKind::AudioClip})
        EXPECT_TRUE(Resources::HasLoader(kind)) << engine::ResourceKindName(kind);
}

TEST_F(EngineLoadersTest, ADamagedPictureGivesNullAndOneLineNamingIt) {
    engine::RegisterEngineLoaders();
    WriteAsset("Textures/Broken.png", "not a picture");
    EXPECT_FALSE(Resources::Load(std::string_view("Textures/Broken"), ResourceKind::Texture));
    EXPECT_EQ(mLog->CountContaining("Broken.png"), 1u);
}

TEST_F(EngineLoadersTest, ADamagedTableIsGivenAfterOneLineThatNamesItAndSaysWhy) {
    engine::RegisterEngineLoaders();
    // The damaged files are an empty one, XML cut inside a tag and JSON cut before a value. The
    // whole files, and plain text that is neither format, must pass without a word.
    const struct {
        const char* file;
        const char* contents;
        const char* line;  // null: nothing is said of the file
    } cases[] = {
        {"Data/Empty.xml", "", "Data/Empty.xml is empty"},
        {"Data/Cut.xml", "<Units><Unit Name=\"a\"", "Data/Cut.xml cannot be read: "},
        {"Data/CutList.json", "{\"frames\": {\"a\": ", "Data/CutList.json cannot be read: [json.exception.parse_error"},
        {"Data/Whole.xml", "<Units/>", nullptr},
        {"Data/Whole.json", "{}", nullptr},
        {"Data/Plain.txt", "12", nullptr},
    };
    for (const auto& damage : cases) {
        SCOPED_TRACE(damage.file);
        // The log is shared by the cases, so it is emptied before the file is loaded.
        mLog->Clear();
        WriteAsset(damage.file, damage.contents);
        std::string path = damage.file;
        // Cuts from the last dot on: "Data/Cut.xml" is loaded as "Data/Cut".
        path.erase(path.rfind('.'));
        EXPECT_TRUE(Resources::Load(path, ResourceKind::Text)) << "the reader decides whether it can go on";
        if (damage.line) {
            EXPECT_EQ(mLog->CountContaining(damage.line), 1u);
        } else {
            EXPECT_EQ(mLog->CountContaining(damage.file), 0u);
        }
    }
}

TEST_F(EngineLoadersTest, AnExpectedFileThatIsMissingIsNamedWithItsExtension) {
    engine::RegisterEngineLoaders();
    WriteAsset("Data/There.xml", "<There/>");
    EXPECT_TRUE(Resources::Expect("Data/There", ResourceKind::Text, ".xml"));
    EXPECT_FALSE(Resources::Expect("Data/Gone", ResourceKind::Text, ".xml"));
    // No extension is given here, and the message must still name one: .ogg for an audio clip.
    EXPECT_FALSE(Resources::Expect("Sounds/Gone", ResourceKind::AudioClip));
    // The path without its extension matches any line about the file, so this shows that a file
    // that is present is not mentioned.
    EXPECT_EQ(mLog->CountContaining("Data/There"), 0u);
    EXPECT_EQ(mLog->CountContaining("Data/Gone.xml is missing"), 1u);
    EXPECT_EQ(mLog->CountContaining("Sounds/Gone.ogg is missing"), 1u);
}

}  // namespace
