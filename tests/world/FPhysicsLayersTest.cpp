#include "world/FPhysicsLayers.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "anim/fx/FAttachPositionOnly.h"
#include "anim/fx/FRefractHelper.h"
#include "engine/scene/Layers.h"
#include "ui2d/Tessera.h"
#include "world/FChapterTitleCamera.h"
#include "world/FTile.h"

namespace game {
namespace {

// The layers that code names by number agree with the project's table, and no named layer is one that a camera
// takes for itself.
TEST(FPhysicsLayersTableTest, TheProjectsLayersMeetTheNumbersTheCodeUses) {
    FPhysicsLayers::NameEngineLayers();
    FPhysicsLayers::Init();
    EXPECT_EQ(static_cast<std::uint32_t>(FPhysicsLayers::GetLayerMask(Layers::Ground)),
              FAttachPositionOnly::cGroundMask);
    EXPECT_EQ(FPhysicsLayers::GetLayerIndex(Layers::Refract), FRefractHelper::cRefractLayer);
    for (const int cameras :
         {FChapterTitleCamera::cLayer, ui2d::Tessera::cActiveCameraLayer, ui2d::Tessera::cInactiveCameraLayer})
        EXPECT_EQ(engine::Layers::NameOf(cameras), "") << cameras;
    EXPECT_GE(engine::Layers::IndexOf(FTile::cTileLayerName), 0);
    engine::Layers::Clear();
    FPhysicsLayers::Init();
}

}  // namespace
}  // namespace game
