/*
 * Makes object trees fadeable by one of two routes: swapping an opaque shader for its transparent
 * partner, or keeping a standard shader and changing its blend settings. Both routes consult a
 * table that is resolved from shader names at first use and kept until Reset.
 * SetAlphaShaderRecursive walks the tree and applies whichever route matches each material copy.
 */
#include "anim/fx/FShaderReplacementManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "anim/fx/FGameObjectExtensions.h"
#include "core/FLog.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace game {
namespace {

// Opaque name first, transparent name second. A pair enters the table only if both shaders are
// found. No name here is also in the fixup list below, so a material takes at most one route.
constexpr std::array<std::pair<const char*, const char*>, 11> cShaderOpaqueToAlphaNames{{
    {"Wrenfield/WFD3DUnlit", "Wrenfield/WFD3DUnlitTransparent"},
    {"Wrenfield/WFD3DUnlitColorXformSoftLight", "Wrenfield/WFD3DUnlitColorXformSoftLightTransparent"},
    {"Wrenfield/WFD3DDiffuse", "Wrenfield/WFD3DDiffuseTransparent"},
    {"Wrenfield/WFD3DDiffuseColorXform", "Wrenfield/WFD3DDiffuseColorXformTransparent"},
    {"Mobile/BRDFLit", "Mobile/BRDFLit_Alpha"},
    {"Mobile/BRDFLit_ColorXform", "Mobile/BRDFLit_ColorXform_Alpha"},
    {"Mobile/BRDFLit_ColorXformSoftLight", "Mobile/BRDFLit_ColorXformSoftLight_Alpha"},
    {"Diffuse", "Transparent/Diffuse"},
    {"Wrenfield/BumpSpecXform", "Wrenfield/BumpSpecXformTransparent"},
    {"Wrenfield/BumpSpecXformVertexColor", "Wrenfield/BumpSpecXformVertexColorTransparent"},
    {"Wrenfield/BumpSpec", "Wrenfield/BumpSpecTransparent"},
}};

constexpr std::array<const char*, 4> cStandardShaderFixupNames{
    "Wrenfield/Standard", "Wrenfield/Standard (Specular setup)", "Standard", "Standard (Specular setup)"};

// The engine's blend factors as content shaders number them.
constexpr int cBlendSourceAlpha = 5;
constexpr int cBlendOneMinusSourceAlpha = 10;

// The table owns references to its shaders, which keeps them alive, so comparing by address stays
// valid.
struct Table {
    std::vector<std::pair<engine::Ref<engine::Shader>, engine::Ref<engine::Shader>>> opaqueToAlpha;
    std::vector<engine::Ref<engine::Shader>> standardFixups;
};

// Empty means not built yet, which differs from a table that was built but found no shaders.
std::optional<Table>& TheTable() {
    static std::optional<Table> table;
    return table;
}

engine::Shader* FindLogged(const char* name) {
    engine::Shader* shader = engine::Shader::TryFind(name);
    if (!shader) core::FLog::KilnError(fmt::format("could not find shader: {}", name));
    return shader;
}

// The returned reference is valid until Reset, so callers use it at once and do not store it.
const Table& Shaders() {
    auto& table = TheTable();
    if (table) return *table;
    table.emplace();
    for (const auto& [opaqueName, alphaName] : cShaderOpaqueToAlphaNames) {
        engine::Shader* opaque = FindLogged(opaqueName);
        // The partner is not looked up when the opaque shader is missing, so such a pair logs one
        // error, not two.
        if (!opaque) continue;
        engine::Shader* alpha = FindLogged(alphaName);
        if (alpha) table->opaqueToAlpha.emplace_back(opaque, alpha);
    }
    for (const char* name : cStandardShaderFixupNames)
        if (engine::Shader* standard = FindLogged(name)) table->standardFixups.emplace_back(standard);
    return *table;
}

// Weights the source by its alpha and what lies behind by the rest: at alpha 0.25 the result is
// 0.25 of the source plus 0.75 of the background. Depth writing is turned off so that a faded
// surface does not hide what is drawn after it.
void SwitchToAlphaBlending(engine::Material& material) {
    material.SetFloat("_SrcBlend", cBlendSourceAlpha);
    material.SetFloat("_DstBlend", cBlendOneMinusSourceAlpha);
    material.SetFloat("_ZWrite", 0.0f);
    material.DisableKeyword("_ALPHATEST_ON");
    material.EnableKeyword("_ALPHABLEND_ON");
    material.SetRenderQueue(engine::RenderQueue::cTransparent);
    // What the content shader reads from the values above, the engine's renderer takes from these.
    material.SetBlend(engine::BlendMode::Alpha);
    material.SetDepthWrite(false);
}

}  // namespace

// Matches by shader identity, not by name. Null also means that the caller should leave the shader
// as it is.
engine::Shader* FShaderReplacementManager::FindAlphaReplacement(const engine::Shader* opaqueShader) {
    for (const auto& [opaque, alpha] : Shaders().opaqueToAlpha)
        if (opaque.Get() == opaqueShader) return alpha.Get();
    return nullptr;
}

bool FShaderReplacementManager::NeedsStandardShaderFixup(const engine::Shader* opaqueShader) {
    const auto& fixups = Shaders().standardFixups;
    return std::any_of(fixups.begin(), fixups.end(), [opaqueShader](const engine::Ref<engine::Shader>& shader) {
        return shader.Get() == opaqueShader;
    });
}

void FShaderReplacementManager::Reset() {
    TheTable().reset();
}

void FShaderReplacementExtensions::SetAlphaShaderRecursive(engine::GameObject& obj) {
    FGameObjectExtensions::ApplyFunctionRecursive(obj, [](engine::GameObject& object) {
        engine::Material* copy = FGameObjectExtensions::MaterialCopy(object);
        if (!copy || !copy->GetShader()) return;
        // Kept from before the swap, because SetShader changes what GetShader returns and both
        // lookups must ask about the original shader.
        engine::Shader* former = copy->GetShader();
        if (engine::Shader* alpha = FShaderReplacementManager::FindAlphaReplacement(former)) copy->SetShader(alpha);
        if (FShaderReplacementManager::NeedsStandardShaderFixup(former)) SwitchToAlphaBlending(*copy);
    });
}

}  // namespace game
