#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "text/FFont.h"
#include "text/FTextSpan.h"

namespace ui2d {
class FMatrix;
}

namespace text {

class FLetterQuadLine;

/// One line of a 3D text: its own mesh of glyph quads, drawn with the line's atlas.
class FFontMeshTextLine final : public engine::Component {
public:
    static constexpr const char* cShaderName = "Wrenfield/WFDUnlitAlphaVertexColor";

    /// Writes the line's quads, placed by `matrix`, into the line's mesh.
    void UpdateMesh(const FLetterQuadLine& line, const ui2d::FMatrix& matrix);
    engine::Mesh* GetMesh() const { return mMesh.Get(); }

    /// The unlit shader that blends by alpha and multiplies by the vertex colour; made on first use.
    static engine::Shader* LineShader();

private:
    friend class engine::GameObject;
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FFontMeshTextLine() = default;

    engine::Ref<engine::Mesh> mMesh;
    engine::Weak<engine::MeshRenderer> mMeshRenderer;
};

/// A text of one font style and size turned into meshes in the 3D world (a sign over a shop, a name over a
/// statue): one child object per line, scaled so that a line is TargetHeight tall, centred on its object.
class FFontMesh final : public engine::Component {
public:
    static constexpr const char* cLineObjectPrefix = "FFontMeshTextLine_";
    static constexpr int cDefaultPointSize = 48;

    /// Height of one line in the object's units.
    float TargetHeight = 1.0f;

    const std::string& Text() const { return mText; }
    void SetText(const std::string& text);
    engine::Color BaseColor() const { return mBaseColor; }
    void SetBaseColor(engine::Color color);
    const std::string& BaseFontStyle() const { return mBaseFontStyle; }
    /// A new style looks the font up again.
    void SetBaseFontStyle(const std::string& style);
    int BasePointSize() const { return mBasePointSize; }
    /// A new size looks the font up again.
    void SetBasePointSize(int size);

    /// One span of the text in the font and colour; nothing without the interface driver or a font.
    void UpdateSpans();
    /// Makes the line objects anew; none without the driver, a font or a layout.
    void UpdateMesh();

    const std::vector<engine::Weak<engine::GameObject>>& Lines() const { return mLines; }
    FFont* Font() const { return mFont.Get(); }

    static void RegisterFactory();

protected:
    void Awake() override { UpdateMesh(); }
    /// A text that the object's template gave shows from the start.
    void Start() override;

private:
    friend class engine::GameObject;
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FFontMesh() = default;

    void Rebuild();
    void DestroyLines();

    std::vector<engine::Weak<engine::GameObject>> mLines;
    std::string mText;
    engine::Color mBaseColor = engine::Color::White();
    std::string mBaseFontStyle = FFont::DefaultStyle;
    int mBasePointSize = cDefaultPointSize;
    FTextSpans mSpans;
    engine::Ref<FFont> mFont;
};

/// Hands a text that can change while the game runs to the 3D text on its object.
class FFontMeshTextSetter final : public engine::Component {
public:
    std::string Text;

    static void RegisterFactory();

protected:
    void Start() override;
    void Update() override;

private:
    friend class engine::GameObject;
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FFontMeshTextSetter() = default;

    std::string mText;
    engine::Weak<FFontMesh> mFontMesh;
};

}  // namespace text
