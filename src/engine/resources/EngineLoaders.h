#pragma once

namespace engine {

/// Fills the resource loader table with every kind the engine itself can read: text and bytes, object templates,
/// scenes, textures, fonts, audio clips and sprite sheets. The application calls it once at start-up.
void RegisterEngineLoaders();

/// Fills the template component table with the engine's own components. Also called once at start-up.
void RegisterEngineComponentFactories();

}  // namespace engine
