/*
 * Fills two tables at start-up: one maps a resource kind to the function that reads such a file,
 * the other lists the components that can be created from template fields. Most classes add their
 * own entries, while the loaders for textures and fonts are entered here.
 */
#include "engine/resources/EngineLoaders.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/font/Font.h"
#include "engine/physics3d/Cloth.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/physics3d/Terrain.h"
#include "engine/render/Light.h"
#include "engine/render/LightProbeGroup.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"

#include "engine/render/canvas/PlainCanvas.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/video/VideoClip.h"

namespace engine {

void RegisterEngineLoaders() {
    TextAsset::RegisterLoaders();
    ObjectTemplate::RegisterLoader();
    Scene::RegisterLoader();
    // This lambda and the font one below state Ref<Object> as their result, so that the typed
    // reference from LoadFile is converted to the base type.
    Resources::SetLoader(ResourceKind::Texture,
                         [](const std::filesystem::path& file) -> Ref<Object> { return Texture::LoadFile(file); });
    Resources::SetLoader(ResourceKind::Font, [](const std::filesystem::path& file) -> Ref<Object> {
        return Font::LoadFile(file.string());
    });
    AudioClip::RegisterLoader();
    SpriteSheet::RegisterLoader();
    VideoClip::RegisterLoader();
}

// A PlainCanvas with a font field loads it through Resources while it is being created, so the
// font loader above must be in place before such a component is made.
void RegisterEngineComponentFactories() {
    Animation::RegisterFactory();
    AudioSource::RegisterFactory();
    Cloth::RegisterFactory();
    Light::RegisterFactory();
    LightProbeGroup::RegisterFactory();
    MeshRenderer::RegisterFactory();
    Projector::RegisterFactory();
    SkinnedMeshRenderer::RegisterFactory();
    Terrain::RegisterFactory();
    TrailRenderer::RegisterFactory();
    Collider3D::RegisterFactories();
    Rigidbody3D::RegisterFactory();
    FixedJoint3D::RegisterFactory();
    PlainCanvas::RegisterFactory();
}

}  // namespace engine
