/*
 * Stores shader values by name and resolves the state a draw uses. Setters go through Set and
 * typed getters through Find; a getter that meets a missing value or an unsuitable type returns a
 * default instead of failing. Queue, blending and depth writing are optional overrides that fall
 * back to the shader or to the queue. A map keyed by shader name keeps the shared materials alive
 * until ReleaseShared.
 */
#include "engine/render/Material.h"

#include "engine/render/Texture.h"

namespace engine {

Ref<Material> Material::Create(Shader* shader) {
    return Make<Material>(shader);
}

Ref<Material> Material::Create(std::string_view shaderName) {
    Shader* shader = Shader::Find(shaderName);
    return shader ? Create(shader) : nullptr;
}

namespace {

// Built on first use, so it does not depend on the order of static initialisation. std::less<>
// lets a string_view be looked up without building a string.
std::map<std::string, Ref<Material>, std::less<>>& SharedMaterials() {
    static std::map<std::string, Ref<Material>, std::less<>> materials;
    return materials;
}

}  // namespace

Material* Material::Shared(std::string_view shaderName) {
    auto& materials = SharedMaterials();
    auto found = materials.find(shaderName);
    if (found != materials.end()) return found->second.Get();
    auto material = Create(shaderName);
    // A failed lookup is not stored, so the name can still succeed once its shader is registered.
    if (!material) return nullptr;
    return materials.emplace(std::string(shaderName), material).first->second.Get();
}

// Drops the map's references; a plain pointer from Shared stays valid only if a Ref elsewhere
// holds the material.
void Material::ReleaseShared() {
    SharedMaterials().clear();
}

// Copies field by field, so a new member has to be added here too. Texture values are references:
// both materials then use the same texture.
Ref<Material> Material::Copy(const Material& other) {
    auto copy = Make<Material>(other.mShader.Get());
    copy->mName = other.mName;
    copy->mValues = other.mValues;
    copy->mQueue = other.mQueue;
    copy->mBlend = other.mBlend;
    copy->mDepthTest = other.mDepthTest;
    copy->mDepthWrite = other.mDepthWrite;
    copy->mKeywords = other.mKeywords;
    return copy;
}

void Material::DisableKeyword(std::string_view keyword) {
    // Erasing through an iterator avoids building a std::string for the key.
    if (auto found = mKeywords.find(keyword); found != mKeywords.end()) mKeywords.erase(found);
}

// Replacing a value may also change its type; the last Set decides which getters can read it.
void Material::Set(std::string_view name, ShaderValue value) {
    auto found = mValues.find(name);
    if (found != mValues.end())
        found->second = std::move(value);
    else
        mValues.emplace(std::string(name), std::move(value));
}

// The pointer leads into the map and holds until that entry is erased.
const ShaderValue* Material::Find(std::string_view name) const {
    auto found = mValues.find(name);
    return found == mValues.end() ? nullptr : &found->second;
}

void Material::SetTexture(std::string_view name, Texture* texture) {
    // A null texture still makes an entry, so HasProperty is true afterwards; ClearProperty
    // removes it.
    Set(name, Ref<Texture>(texture));
}

void Material::ClearProperty(std::string_view name) {
    auto found = mValues.find(name);
    if (found != mValues.end()) mValues.erase(found);
}

float Material::GetFloat(std::string_view name) const {
    const ShaderValue* value = Find(name);
    const float* number = value ? std::get_if<float>(value) : nullptr;
    return number ? *number : 0.0f;
}

Color Material::GetColor(std::string_view name) const {
    const ShaderValue* value = Find(name);
    if (!value) return Color::White();
    // Colours and vectors can be read as each other, component by component.
    if (const Color* color = std::get_if<Color>(value)) return *color;
    if (const Vector4* vector = std::get_if<Vector4>(value)) return {vector->x, vector->y, vector->z, vector->w};
    return Color::White();
}

Vector4 Material::GetVector(std::string_view name) const {
    const ShaderValue* value = Find(name);
    if (!value) return Vector4(0.0f);
    if (const Vector4* vector = std::get_if<Vector4>(value)) return *vector;
    if (const Color* color = std::get_if<Color>(value)) return {color->r, color->g, color->b, color->a};
    return Vector4(0.0f);
}

Matrix4 Material::GetMatrix(std::string_view name) const {
    const ShaderValue* value = Find(name);
    const Matrix4* matrix = value ? std::get_if<Matrix4>(value) : nullptr;
    // Identity, so an unset matrix transforms nothing.
    return matrix ? *matrix : Matrix4(1.0f);
}

Texture* Material::GetTexture(std::string_view name) const {
    const ShaderValue* value = Find(name);
    const Ref<Texture>* texture = value ? std::get_if<Ref<Texture>>(value) : nullptr;
    return texture ? texture->Get() : nullptr;
}

int Material::RenderQueueValue() const {
    if (mQueue) return *mQueue;
    return mShader ? mShader->Queue() : RenderQueue::cGeometry;
}

BlendMode Material::Blend() const {
    if (mBlend) return *mBlend;
    return mShader ? mShader->Blend() : BlendMode::Opaque;
}

bool Material::DepthWrite() const {
    if (mDepthWrite) return *mDepthWrite;
    // Follows the effective queue: moving an opaque material to cTransparentQueueStart or above
    // also stops its depth writes, unless SetDepthWrite was called.
    return RenderQueueValue() < RenderQueue::cTransparentQueueStart;
}

}  // namespace engine
