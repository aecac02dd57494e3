#pragma once

#include "engine/GameObject.h"

namespace engine {
class Shader;
}

namespace game {

/// Which transparent shader stands in for each opaque one, so that an object tree can be faded out; and which
/// standard shaders fade by switching their blending instead. Built from the shaders present at first use.
class FShaderReplacementManager {
public:
    /// The transparent shader registered for an opaque one, or null.
    static engine::Shader* FindAlphaReplacement(const engine::Shader* opaqueShader);
    /// Whether the shader is one of the standard shaders that fade by their blending.
    static bool NeedsStandardShaderFixup(const engine::Shader* opaqueShader);
    /// Forgets the table, so that the next use builds it again: for shut-down and tests.
    static void Reset();
};

class FShaderReplacementExtensions {
public:
    /// Switches every renderer's material copy in the tree (children first) to its transparent form.
    static void SetAlphaShaderRecursive(engine::GameObject& obj);
};

}  // namespace game
