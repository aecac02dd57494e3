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
    Resources::ClearLoaders();
    engine::RegisterEngineLoaders();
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

}  // namespace
