#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/LoadedObjects.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/Shader.h"

namespace engine {

class Texture;

/// How something is drawn: a shader with named values (floats, colours, vectors, matrices, textures) and a render
/// queue. Render layers, sprites, particles and meshes each use one.
class Material final : public Object {
public:
    static Ref<Material> Create(Shader* shader);
    /// A material of the named shader; null when the shader is unknown.
    static Ref<Material> Create(std::string_view shaderName);
    /// One material per shader name, shared by everything drawn with the defaults (so that sprites batch);
    /// null when the shader is unknown.
    static Material* Shared(std::string_view shaderName);
    static void ReleaseShared();
    /// A separate copy with the same shader, values, queue and blending.
    static Ref<Material> Copy(const Material& other);

    /// What content calls it; a renderer's own copy is named after its original with " (Instance)" added.
    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    Shader* GetShader() const { return mShader.Get(); }
    void SetShader(Shader* shader) { mShader = shader; }

    void SetFloat(std::string_view name, float value) { Set(name, value); }
    void SetColor(std::string_view name, Color value) { Set(name, value); }
    void SetVector(std::string_view name, Vector4 value) { Set(name, value); }
    void SetMatrix(std::string_view name, const Matrix4& value) { Set(name, value); }
    void SetTexture(std::string_view name, Texture* texture);
    float GetFloat(std::string_view name) const;
    /// A colour, or white when unset.
    Color GetColor(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;
    Matrix4 GetMatrix(std::string_view name) const;
    Texture* GetTexture(std::string_view name) const;
    bool HasProperty(std::string_view name) const { return mValues.find(name) != mValues.end(); }
    void ClearProperty(std::string_view name);
    const std::map<std::string, ShaderValue, std::less<>>& Values() const { return mValues; }

    /// Named switches that content shaders read to pick a variant ("_ALPHABLEND_ON"); the engine's own shaders
    /// have none. A copy takes them along.
    void EnableKeyword(std::string_view keyword) { mKeywords.emplace(keyword); }
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const { return mKeywords.find(keyword) != mKeywords.end(); }

    /// "_MainTex" and "_Color", which most shaders take.
    Texture* MainTexture() const { return GetTexture(cMainTexture); }
    void SetMainTexture(Texture* texture) { SetTexture(cMainTexture, texture); }
    Color MainColor() const { return GetColor(cColor); }
    void SetMainColor(Color color) { SetColor(cColor, color); }

    /// The queue set here, else the shader's.
    int RenderQueueValue() const;
    void SetRenderQueue(int queue) { mQueue = queue; }
    void ResetRenderQueue() { mQueue.reset(); }
    BlendMode Blend() const;
    void SetBlend(BlendMode blend) { mBlend = blend; }
    /// Depth testing against what was drawn before in the same camera; on by default.
    bool DepthTest() const { return mDepthTest; }
    void SetDepthTest(bool test) { mDepthTest = test; }
    /// Whether drawing writes depth; by default only materials below the transparent queues do.
    bool DepthWrite() const;
    void SetDepthWrite(bool write) { mDepthWrite = write; }

    static constexpr std::string_view cMainTexture = "_MainTex";
    static constexpr std::string_view cColor = "_Color";

private:
    template <class T, class... A>
    friend auto Make(A&&... args);
    explicit Material(Shader* shader) : mShader(shader) {}
    void Set(std::string_view name, ShaderValue value);
    const ShaderValue* Find(std::string_view name) const;

    std::string mName;
    Ref<Shader> mShader;
    std::map<std::string, ShaderValue, std::less<>> mValues;
    std::optional<int> mQueue;
    std::optional<BlendMode> mBlend;
    bool mDepthTest = true;
    std::optional<bool> mDepthWrite;
    std::set<std::string, std::less<>> mKeywords;

    LoadedObjectEntry mLoaded{LoadedKind::Material, this};
};

}  // namespace engine
