#pragma once

namespace engine {

/// Fills the resource loader table with every kind the engine itself can read: text and bytes, object templates,
/// scenes, textures, fonts and audio clips. The application calls it once at start-up.
void RegisterEngineLoaders();

}  // namespace engine
