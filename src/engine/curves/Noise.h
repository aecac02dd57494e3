#pragma once

namespace engine {

/// Smooth two-dimensional gradient noise: about 0 to 1 (a value slightly outside can occur), 0.5 at every
/// whole-numbered point, repeating every 256 units on each axis. The same point always gives the same value.
float PerlinNoise(float x, float y);

}  // namespace engine
