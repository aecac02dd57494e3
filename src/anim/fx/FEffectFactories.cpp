/*
 * Enters the effect components in the engine's component table in one call, so that they can be
 * built by name from template fields. Most classes bring their own RegisterFactory, and the last
 * few are added here directly. A new effect component needs its header above and a line in the
 * list below.
 */
#include "anim/fx/ChapterTitleAlphaSetter.h"
#include "anim/fx/FAnimateUVOffset.h"
#include "anim/fx/FAttachPositionOnly.h"
#include "anim/fx/FBeamRenderer.h"
#include "anim/fx/FCamera.h"
#include "anim/fx/FCameraLerp.h"
#include "anim/fx/FCameraParams.h"
#include "anim/fx/FCameraPreCull.h"
#include "anim/fx/FCameraShake.h"
#include "anim/fx/FCircularCutout.h"
#include "anim/fx/FDebrisTracker.h"
#include "anim/fx/FDecal.h"
#include "anim/fx/FDecalRenderer.h"
#include "anim/fx/FEffectMarkers.h"
#include "anim/fx/FExecuteOnOther.h"
#include "anim/fx/FFXTimer.h"
#include "anim/fx/FFadeLifespan.h"
#include "anim/fx/FLightFlicker.h"
#include "anim/fx/FLineRendererNoBillboard.h"
#include "anim/fx/FMaterialPropertyHelper.h"
#include "anim/fx/FParabolicMotion.h"
#include "anim/fx/FParticleCollisionPlane.h"
#include "anim/fx/FRagdollHelper.h"
#include "anim/fx/FRefractHelper.h"
#include "anim/fx/FRefractionRenderer.h"
#include "anim/fx/FSetRenderQueue.h"
#include "anim/fx/FSkeletonRemapTracker.h"
#include "anim/fx/FSlotBoneNames.h"
#include "anim/fx/FSmallBehaviours.h"
#include "anim/fx/FTerrainDecal.h"
#include "anim/fx/FTrailScaler.h"
#include "anim/fx/FWindClothController.h"
#include "anim/fx/FWindFXController.h"
#include "anim/fx/FWindGenerator.h"
#include "anim/fx/Pixelate.h"
#include "anim/runners/FAnimToCurveHelper.h"
#include "anim/runners/FPlayAnim.h"
#include "engine/scene/ComponentFactories.h"
#include "text/F3DTracker.h"
#include "text/FFontMesh.h"

namespace game {

// Registering makes no component. Decal, FCircularCutout, FDebrisTracker and FFXTimer, for
// instance, each hand over a function that makes one and fills it from its fields later.
void FEffectFactories::RegisterFactories() {
    ChapterTitleAlphaSetter::RegisterFactory();
    FAnimateUVOffset::RegisterFactory();
    FAnimToCurveHelper::RegisterFactory();
    FAttachPositionOnly::RegisterFactory();
    FBeamRenderer::RegisterFactory();
    FBillboard::RegisterFactory();
    FCamera::RegisterFactory();
    FCameraLerp::RegisterFactory();
    FCameraParams::RegisterFactory();
    FCameraPreCull::RegisterFactory();
    FCameraShake::RegisterFactory();
    // The table knows this one as "Decal", without the F that begins most of the names here.
    Decal::RegisterFactory();
    FCircularCutout::RegisterFactory();
    // A tracker made through this entry takes a cap of 50 unless its fields give "ItemCap", and
    // becomes the shared one only if none exists when it awakes.
    FDebrisTracker::RegisterFactory();
    // The renderer looks for a camera on its own object when enabled, so a template must put both
    // on the same object to have decals recorded.
    FDecalRenderer::RegisterFactory();
    FDisableInLightmap::RegisterFactory();
    FFadeLifespan::RegisterFactory();
    FFXTimer::RegisterFactory();
    FLightFlicker::RegisterFactory();
    FLineRendererNoBillboard::RegisterFactory();
    FMaterialPropertyHelper::RegisterFactory();
    FParabolicMotion::RegisterFactory();
    FParticleCollisionPlane::RegisterFactory();
    FPlayAnim::RegisterFactory();
    FRagdollHelper::RegisterFactory();
    FRefractHelper::RegisterFactory();
    FRefractionRenderer::RegisterFactory();
    FRotateForever::RegisterFactory();
    FSetRenderQueue::RegisterFactory();
    FSkeletonRemapTracker::RegisterFactory();
    FSlotBoneNames::RegisterFactory();
    FTerrainDecal::RegisterFactory();
    FTrailScaler::RegisterFactory();
    FWindClothController::RegisterFactory();
    FWindFXController::RegisterFactory();
    FWindGenerator::RegisterFactory();
    HackMotion::RegisterFactory();
    LockSpriteToFauxPixels::RegisterFactory();
    Pixelate::RegisterFactory();
    text::F3DTracker::RegisterFactory();
    text::FFontMesh::RegisterFactory();
    Rotator::RegisterFactory();
    // These three have no fields to read, so the plain form with a type and a name is enough. The
    // name is the key a template must use.
    engine::ComponentFactories::Add<FEditorTempObject>("FEditorTempObject");
    engine::ComponentFactories::Add<FExecuteOnOther>("FExecuteOnOther");
    engine::ComponentFactories::Add<FProjectorMaterialIsUnique>("FProjectorMaterialIsUnique");
}

}  // namespace game
