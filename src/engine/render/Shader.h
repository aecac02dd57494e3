#pragma once

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/LoadedObjects.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/Texture.h"

namespace engine {

/// How a draw's colour meets what is already there.
enum class BlendMode {
    Opaque,
    Alpha,          ///< straight alpha: src × a + dst × (1 - a)
    Additive,       ///< src × a + dst
    Premultiplied,  ///< src + dst × (1 - a)
};

/// Render queues: lower draws first; above cTransparentQueueStart things are sorted back to front.
struct RenderQueue {
    static constexpr int cBackground = 1000;
    static constexpr int cGeometry = 2000;
    static constexpr int cTransparentQueueStart = 2500;
    static constexpr int cTransparent = 3000;
    static constexpr int cOverlay = 4000;
};

/// A value that a material or the global table gives a shader's uniform.
using ShaderValue = std::variant<float, Color, Vector4, Matrix4, Ref<Texture>>;

/// A GPU program built from GLSL ES 3.00 source, looked up by name (the engine's own are registered on first use).
/// Vertex inputs sit at fixed locations: 0 position (vec3), 1 colour (vec4), 2 additive tint (vec4), 3 uv0 (vec2),
/// 4 uv1 (vec2), 5 uv2 (vec2), 6 uv3 (vec4). The engine sets `_MatrixMVP`, `_ObjectToWorld`, `_MatrixV`,
/// `_MatrixP` and `_Time` (seconds, in x) when a shader declares them; every other uniform comes from the
/// material, then from the global values, by name. A texture's scale and offset, "<texture>_ST" (scale in x and y,
/// offset in z and w, as texture scrolling writes it), reads (1, 1, 0, 0) when nothing gives one.
class Shader final : public Object {
public:
    /// Makes and registers a shader under `name` (replacing one of that name). It is compiled when first drawn
    /// with; a compile error is logged once, with the name, and the shader then draws nothing.
    static Ref<Shader> Create(std::string name, std::string vertexSource, std::string fragmentSource,
                              BlendMode blend = BlendMode::Alpha, int queue = RenderQueue::cTransparent);
    /// The engine's vertex program: it passes every stream on as vColor, vTint, vUV (uv0 under "_MainTex_ST"),
    /// vUV1, vUV2 and vUV3, so that a shader of one's own needs only its fragment program.
    static const char* StandardVertexSource();
    static Ref<Shader> CreateWithStandardVertex(std::string name, std::string fragmentSource,
                                                BlendMode blend = BlendMode::Alpha,
                                                int queue = RenderQueue::cTransparent);
    /// A registered shader, or null (logged) when the name is unknown.
    static Shader* Find(std::string_view name);
    /// The same without a word when the name is unknown.
    static Shader* TryFind(std::string_view name);
    /// The engine's own shaders: "Engine/Sprite" (texture × vertex colour × `_Color`, plus the additive tint),
    /// "Engine/SpriteAdditive", "Engine/SpritePremultiplied", "Engine/UnlitTexture" (opaque), "Engine/UnlitColor"
    /// (opaque, `_Color` only), "Engine/TransparentColor" (`_Color` with its alpha, blended), "Engine/Blit"
    /// (copies `_MainTex`, for post effects), "Engine/Projector" (see `Projector`), and the lit "Engine/Lit"
    /// (opaque) and "Engine/LitTransparent" (blended), which `Lighting` describes. Each reads `_MainTex` through
    /// "_MainTex_ST", as every program on the engine's vertex program does.
    static void RegisterBuiltins();
    /// Forgets every registered shader; for shut-down and tests.
    static void ClearRegistry();
    /// Compiles the named shaders and draws one pixel with each, in its own blend, into a target of its own, so
    /// that the driver's first-use work is done now and not in a frame of play; every other shader is compiled
    /// when first drawn with. The bound target and viewport are as they were afterwards. Gives the names that
    /// cannot draw: those that do not compile (each logged when compiled) and those not registered.
    static std::vector<std::string> WarmUp(std::span<const std::string_view> names);
    /// How many registered shaders hold a compiled program in the current context.
    static int CompiledCount();

    const std::string& Name() const { return mName; }
    BlendMode Blend() const { return mBlend; }
    int Queue() const { return mQueue; }
    /// Compiles now if needed; false with the log's text in `error` when it fails or there is no display.
    bool Compile(std::string* error = nullptr);
    bool HasUniform(std::string_view name);
    /// The value a uniform takes when neither the material nor the global table gives one (else zero, and a
    /// white texture for samplers).
    void SetDefault(std::string_view name, ShaderValue value);
    const ShaderValue* Default(std::string_view name) const;
    /// Says that the fragment's alpha is `_MainTex`'s alpha times the vertex colour's alpha and `_Color`'s (where
    /// the shader has one), as the sprite shaders make it. With an opaque texture and opaque colours such a shader
    /// makes only opaque fragments, which alpha blending (straight or premultiplied) would write unchanged, so
    /// the renderer draws them without blending.
    void SetAlphaFromInputs(bool fromInputs) { mAlphaFromInputs = fromInputs; }
    bool AlphaFromInputs() const { return mAlphaFromInputs; }
    /// Says that the shader is lit: the camera gives its draws the scene's lights, ambient and shadow (the
    /// uniforms "_AmbientLight", "_PointLightPositions", "_PointLightColors", "_MainLightDirection",
    /// "_MainLightColor", "_ShadowMap", "_WorldToShadow", "_ReceivesShadow") and the mesh's normals at input 7.
    void SetLit(bool lit) { mLit = lit; }
    bool Lit() const { return mLit; }

    // Global values, read by every shader that declares a uniform of that name and whose material has none.
    static void SetGlobalFloat(std::string_view name, float value);
    static void SetGlobalColor(std::string_view name, Color value);
    static void SetGlobalVector(std::string_view name, Vector4 value);
    static void SetGlobalMatrix(std::string_view name, const Matrix4& value);
    static void SetGlobalTexture(std::string_view name, Texture* value);
    static const ShaderValue* GetGlobal(std::string_view name);
    static float GetGlobalFloat(std::string_view name);
    static void ClearGlobals();

    /// For the engine's renderer: uses the program (compiling first); false when it cannot draw.
    bool Use();
    struct Uniform {
        int location = -1;
        unsigned type = 0;
        int textureUnit = -1;
    };
    const std::unordered_map<std::string, Uniform>& Uniforms() const { return mUniforms; }

private:
    template <class T, class... A>
    friend auto Make(A&&... args);
    Shader(std::string name, std::string vertexSource, std::string fragmentSource, BlendMode blend, int queue);
    ~Shader() override;
    void ReadUniforms();

    std::string mName;
    std::string mVertexSource;
    std::string mFragmentSource;
    BlendMode mBlend;
    int mQueue;
    std::unordered_map<std::string, Uniform> mUniforms;
    std::unordered_map<std::string, ShaderValue> mDefaults;
    static inline bool sBuiltinsRegistered = false;
    std::uint32_t mProgram = 0;
    unsigned mGeneration = 0;
    bool mFailed = false;
    bool mAlphaFromInputs = false;
    bool mLit = false;
    std::string mError;

    LoadedObjectEntry mLoaded{LoadedKind::Shader, this};
};

}  // namespace engine
