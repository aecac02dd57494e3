#pragma once

namespace ui2d {

/// Registers the node properties that tweens reach by name: "Position", "x", "y", "Scale", "ScaleX", "ScaleY",
/// "Rotation", "SkewX", "Alpha", "Color" and "AdditiveTintColor". Start-up calls it once, after the engine's own.
void RegisterNodeTweenProperties();

}  // namespace ui2d
