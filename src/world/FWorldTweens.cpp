/*
 * Lets the tween engine read and write a sprite's colour and the world camera's zoom by name,
 * through the getters and setters they already have.
 */
#include "world/FWorldTweens.h"

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenProperties.h"
#include "world/FWorld.h"

namespace game {

void FWorldTweens::Register() {
    // Lasts for the whole run, so each caller may call this before its first tween and the second
    // call changes nothing.
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::TweenProperties::Register<engine::SpriteRenderer, engine::Color>(
        std::string(cSpriteColor), [](engine::SpriteRenderer& sprite) { return sprite.GetColor(); },
        [](engine::SpriteRenderer& sprite, engine::Color color) { sprite.SetColor(color); });
    engine::TweenProperties::Register<FWorld, float>(
        std::string(cCameraOrthographicSize), [](FWorld& world) { return world.CameraOrthographicSize(); },
        [](FWorld& world, float size) { world.SetCameraOrthographicSize(size); });
}

}  // namespace game
