/*
 * Builds 3D text by laying a string out with a font and writing the glyph quads into one mesh per
 * line. A change of text, colour, style or size runs Rebuild, which first refreshes the font and
 * the single span, then replaces the line objects. The layout gives quads in font units; a matrix
 * shared by all lines scales and centres them, and each line component turns its own quads into
 * vertices and triangles. Nothing is drawn while there is no Tessera instance or no font, but the
 * settings are kept for a later rebuild. The setter component polls a public string and passes
 * changes on.
 */
#include "text/FFontMesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"
#include "text/FLetterQuad.h"
#include "text/FTextBuilder.h"
#include "text/FTextParams.h"
#include "text/Utf16.h"
#include "ui2d/FAtlas.h"
#include "ui2d/FAtlasManager.h"
#include "ui2d/FMatrix.h"
#include "ui2d/Tessera.h"

namespace text {
namespace {

// Texture times vertex colour, blended by alpha; no lighting.
constexpr const char* cLineFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D _MainTex;
in vec4 vColor;
in vec2 vUV;
out vec4 fragColor;
void main() {
    fragColor = texture(_MainTex, vUV) * vColor;
}
)";

// Both UpdateSpans and UpdateMesh ask this first, because the font lookup and the layout are
// attempted only while a Tessera instance exists.
bool DriverRuns() {
    return ui2d::Tessera::Instance() != nullptr;
}

}  // namespace

// Looks the shader up by name before creating it, since this is called again for each group that
// has quads.
engine::Shader* FFontMeshTextLine::LineShader() {
    if (auto* shader = engine::Shader::TryFind(cShaderName)) return shader;
    return engine::Shader::CreateWithStandardVertex(cShaderName, cLineFragment, engine::BlendMode::Alpha).Get();
}

void FFontMeshTextLine::UpdateMesh(const FLetterQuadLine& line, const ui2d::FMatrix& matrix) {
    engine::MeshRenderer* renderer = mMeshRenderer.Get();
    if (!renderer) {
        renderer = Go().GetComponent<engine::MeshRenderer>();
        if (!renderer) renderer = Go().AddComponent<engine::MeshRenderer>();
        mMeshRenderer = renderer;
    }
    if (!mMesh) mMesh = engine::Mesh::Create();
    renderer->SetMesh(mMesh.Get());
    // Cleared before the loop, so a line whose groups are all empty ends with an empty mesh
    // instead of its previous glyphs.
    mMesh->Clear();
    // Each group replaces what the one before it wrote: a line of one font and colour has a single group.
    for (const auto& group : line.LetterQuadGroups) {
        if (group->Quads.empty()) continue;
        auto material = engine::Material::Create(LineShader());
        if (group->Atlas) material->SetMainTexture(group->Atlas->Texture());
        renderer->SetMaterial(material.Get());
        std::vector<engine::Vector3> vertices;
        std::vector<engine::Vector2> uvs;
        std::vector<engine::Color> colors;
        std::vector<std::uint32_t> triangles;
        for (const auto& quad : group->Quads) {
            // Index of this quad's first vertex. Each quad adds four vertices, so the second quad
            // has base 4 and its two triangles are 4, 5, 6 and 4, 6, 7. Corners, texture
            // coordinates and indices rely on the same order: top left, top right, bottom right,
            // bottom left.
            const auto base = static_cast<std::uint32_t>(vertices.size());
            for (engine::Vector2 corner : {quad->topLeft, quad->topRight, quad->bottomRight, quad->bottomLeft})
                vertices.push_back(matrix.GetVector3FromLocalVector2(corner, 0.0f));
            for (engine::Vector2 uv : {quad->uvTopLeft, quad->uvTopRight, quad->uvBottomRight, quad->uvBottomLeft})
                uvs.push_back(uv);
            colors.insert(colors.end(), 4, group->Color);
            for (std::uint32_t index : {base, base + 1, base + 2, base, base + 2, base + 3}) triangles.push_back(index);
        }
        mMesh->Clear();
        mMesh->SetVertices(std::move(vertices));
        mMesh->SetColors(std::move(colors));
        mMesh->SetUV(0, std::move(uvs));
        mMesh->SetTriangles(std::move(triangles));
    }
}

void FFontMesh::RegisterFactory() {
    engine::ComponentFactories::Add("FFontMesh", [](const engine::ComponentFields& fields) {
        // Fields are written straight to the members, not through the setters, so no rebuild runs
        // for each one; Start builds the text once they are all in place. Where a default is
        // passed, it is the new component's own value.
        auto mesh = engine::Make<FFontMesh>();
        mesh->TargetHeight = fields.Float("TargetHeight", mesh->TargetHeight);
        mesh->mText = fields.String("Text");
        mesh->mBaseColor = fields.Colour("BaseColor", mesh->mBaseColor);
        mesh->mBaseFontStyle = fields.String("BaseFontStyle", mesh->mBaseFontStyle);
        mesh->mBasePointSize = fields.Int("BasePointSize", mesh->mBasePointSize);
        return engine::Ref<engine::Component>(mesh);
    });
    engine::ComponentFactories::Add<FFontMeshTextSetter>("FFontMeshTextSetter");
}

void FFontMesh::Start() {
    // Existing lines mean that a setter has already built the text, so it is not built twice.
    if (!mText.empty() && mLines.empty()) Rebuild();
}

void FFontMesh::SetText(const std::string& text) {
    if (text == mText) return;
    mText = text;
    Rebuild();
}

void FFontMesh::SetBaseColor(engine::Color color) {
    if (color == mBaseColor) return;
    mBaseColor = color;
    Rebuild();
}

void FFontMesh::SetBaseFontStyle(const std::string& style) {
    if (style == mBaseFontStyle) return;
    mBaseFontStyle = style;
    // Dropping the font makes UpdateSpans look it up with the new style. Text and colour changes
    // keep the cached font.
    mFont = nullptr;
    Rebuild();
}

void FFontMesh::SetBasePointSize(int size) {
    if (size == mBasePointSize) return;
    mBasePointSize = size;
    mFont = nullptr;
    Rebuild();
}

void FFontMesh::Rebuild() {
    // The order matters: UpdateMesh lays out the spans with the font, and both are set by
    // UpdateSpans.
    UpdateSpans();
    UpdateMesh();
}

void FFontMesh::UpdateSpans() {
    if (!DriverRuns()) return;
    if (!mFont)
        mFont =
            ui2d::FAtlasManager::Shared().GetFontWithStyleAndSize(mBaseFontStyle, static_cast<float>(mBasePointSize));
    // The old spans stay when no font is found, but UpdateMesh stops on the null font before
    // reading them.
    if (!mFont) return;
    mSpans.clear();
    auto span = std::make_unique<FTextSpanString>();
    span->Text = ToUtf16(mText);
    span->Font = mFont;
    span->Color = mBaseColor;
    mSpans.push_back(std::move(span));
}

// The references are weak, so a line object that is already gone yields null and is skipped.
void FFontMesh::DestroyLines() {
    for (auto& line : mLines)
        if (auto* object = line.Get()) object->Destroy();
    mLines.clear();
}

void FFontMesh::UpdateMesh() {
    // Old lines go before any early return, so a missing driver, font or layout leaves no outdated
    // text standing.
    DestroyLines();
    if (!DriverRuns() || !mFont) return;
    bool fontFailed = false;
    constexpr bool cNoShrink = false;
    constexpr float cWrapScale = 1.0f;
    constexpr bool cNoDots = false;
    constexpr bool cNotMaxFallBack = false;
    std::optional<FLetterQuadLines> lines =
        FTextBuilder::GetQuadInfoForText(mSpans, FTextParams(), cNoShrink, cWrapScale, cNoDots, mFont.Get(), fontFailed,
                                         cNotMaxFallBack, mBasePointSize, engine::FontStyle::Normal);
    if (!lines || lines->empty()) return;

    // The extremes start reversed, so the first line's bounds replace them all.
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (const auto& line : *lines) {
        minX = std::min(minX, line->Bounds.x);
        minY = std::min(minY, line->Bounds.y);
        maxX = std::max(maxX, line->Bounds.XMax());
        maxY = std::max(maxY, line->Bounds.YMax());
    }
    const float lineHeight = mFont->LineHeight();
    // With TargetHeight 2 and a line height of 50 the scale is 0.04. Bounds from 0 to 300 in x
    // then give a translation of -6, half the scaled width. A line height of zero gives scale 0
    // instead of a division by zero.
    const float scale = lineHeight != 0.0f ? TargetHeight / lineHeight : 0.0f;
    ui2d::FMatrix matrix;
    matrix.SetScale(scale, scale);
    matrix.Translate(-(minX + maxX) * scale * 0.5f, -(minY + maxY) * scale * 0.5f);

    const bool oneLine = lines->size() == 1;
    for (std::size_t k = 0; k < lines->size(); ++k) {
        FLetterQuadLine& line = *(*lines)[k];
        // nearbyint rounds halves to even under the default rounding mode.
        const float offsetX = std::nearbyint((maxX - minX) * 0.5f - line.Bounds.width * 0.5f);
        const float offsetY = oneLine ? 0.0f : -0.5f * line.Bounds.height;
        line.CalculateVectors(offsetX, offsetY, 1.0f);
        auto object = engine::GameObject::Create(cLineObjectPrefix + std::to_string(k), &Go());
        object->SetLocalPosition(engine::Vector3(0.0f));
        object->SetLayer(Go().Layer());
        auto* lineMesh = object->GetComponent<FFontMeshTextLine>();
        if (!lineMesh) lineMesh = object->AddComponent<FFontMeshTextLine>();
        lineMesh->UpdateMesh(line, matrix);
        mLines.emplace_back(object.Get());
    }
}

void FFontMeshTextSetter::Start() {
    mFontMesh = Go().GetComponent<FFontMesh>();
}

void FFontMeshTextSetter::Update() {
    FFontMesh* mesh = mFontMesh.Get();
    // mText holds the text last handed over. Both strings start empty, so nothing is sent until
    // Text differs, and an unchanged Text costs one comparison per frame.
    if (!mesh || Text == mText) return;
    mText = Text;
    mesh->SetText(mText);
    mesh->UpdateMesh();
}

}  // namespace text
