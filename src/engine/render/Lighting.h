#pragma once

#include "engine/Math.h"

namespace engine {

/// The scene's lighting outside its lights, and the model that lit shaders ("Engine/Lit", "Engine/LitTransparent")
/// follow. A lit fragment's colour is its surface colour (texture × vertex colour × `_Color`) times the light that
/// reaches it, plus the material's "_EmissionColor":
///   - ambient: the light probes' colour at the renderer's position when it uses probes and the scene has any
///     (`LightProbeGroup`), else the scene's ambient colour set here;
///   - the main directional light (the brightest enabled one): colour × intensity × max(0, n·l), times 0 where the
///     shadow map finds something between it and the fragment;
///   - up to `cMaxPointLights` point lights (those reaching the renderer most strongly): colour × intensity ×
///     max(0, n·l) × falloff, the falloff being (1 - (d / range)²)² for a distance d below the range, 0 beyond it,
///     so that a light fades smoothly to nothing at its range.
/// A mesh without normals faces the camera (-z). Unlit shaders ignore all of this, and a camera that draws nothing
/// lit gathers no lights.
class Lighting {
public:
    static constexpr int cMaxPointLights = 4;
    static constexpr Color cDefaultAmbient{0.2f, 0.2f, 0.2f, 1.0f};

    static Color Ambient() { return sAmbient; }
    static void SetAmbient(Color ambient) { sAmbient = ambient; }

    /// The side of the main light's shadow map at a quality level (`Screen::QualityLevel`): none at the lowest,
    /// then 512, 1024 and 2048 texels.
    static int ShadowMapSize(int qualityLevel);

    static void Reset() { sAmbient = cDefaultAmbient; }

private:
    static inline Color sAmbient = cDefaultAmbient;
};

}  // namespace engine
