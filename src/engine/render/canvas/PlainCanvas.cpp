/*
 * Draws a one-line message and a progress bar through a camera of its own, using two meshes
 * rebuilt on the CPU. Awake makes the camera, the bar and the text as child objects on the
 * canvas's layer. Most setters store a value and mark the layout dirty; LateUpdate then calls
 * Refresh if anything changed or the display has a new size. Refresh fits the camera to the
 * screen, then builds the bar and the text, whose baseline is measured from the bar's top.
 */
#include "engine/render/canvas/PlainCanvas.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentFactories.h"

namespace engine {
namespace {

// Proportions of the screen's height and width.
constexpr float cTextHeight = 0.045f;
constexpr float cBarWidth = 0.6f;
constexpr float cBarHeight = 0.02f;
constexpr float cBarCenterY = -0.1f;
constexpr float cTextGapAboveBar = 0.04f;
constexpr int cMinTextPixels = 8;
constexpr float cMinBarPixels = 4.0f;
// The camera stands this far behind the canvas.
constexpr float cCameraDistance = 10.0f;
constexpr const char* cShader = "Engine/Sprite";
constexpr int cBarOrder = 0;
constexpr int cTextOrder = 1;

/// Code points of UTF-8 text; a broken sequence becomes U+FFFD.
std::vector<char32_t> CodePointsOf(std::string_view utf8) {
    constexpr char32_t cReplacement = 0xFFFD;
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        char32_t point = cReplacement;
        if (length > 0 && i + length <= utf8.size()) {
            // Keeps the lead byte's payload bits: for the two bytes C3 A9 the mask is 0x1F,
            // leaving 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
            point = length == 1 ? lead : lead & (0xFF >> (length + 1));
            for (int k = 1; k < length; ++k) {
                const auto next = static_cast<unsigned char>(utf8[i + k]);
                if ((next & 0xC0) != 0x80) point = cReplacement;
                if (point != cReplacement) point = (point << 6) | (next & 0x3F);
            }
        }
        // An invalid lead is stepped over by one byte so that the loop goes on; a sequence cut off
        // by the end of the text gives one U+FFFD and ends it.
        i += length > 0 ? length : 1;
        points.push_back(point);
    }
    return points;
}

// Code points past 0xFFFF need a surrogate pair: 0x1F600 less 0x10000 is 0xF600, whose top bits
// give 0xD83D and whose low ten bits give 0xDE00.
std::u16string Utf16Of(const std::vector<char32_t>& points) {
    std::u16string out;
    for (char32_t point : points) {
        if (point >= 0x10000) {
            point -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (point >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(point));
        }
    }
    return out;
}

// Appends one rectangle as four corners, counter-clockwise from `lo` with y up, and two triangles
// sharing a diagonal. The indices count on from the vertices already there, so the position, uv
// and colour arrays must grow together, four entries a quad.
void AddQuad(std::vector<Vector3>& positions, std::vector<Vector2>& uvs, std::vector<Color>& colors,
             std::vector<std::uint32_t>& indices, Vector2 lo, Vector2 hi, Vector2 uvLo, Vector2 uvHi, Color color) {
    const auto first = static_cast<std::uint32_t>(positions.size());
    positions.insert(positions.end(), {{lo.x, lo.y, 0}, {hi.x, lo.y, 0}, {hi.x, hi.y, 0}, {lo.x, hi.y, 0}});
    uvs.insert(uvs.end(), {uvLo, {uvHi.x, uvLo.y}, uvHi, {uvLo.x, uvHi.y}});
    colors.insert(colors.end(), 4, color);
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void Fill(Mesh& mesh, std::vector<Vector3> positions, std::vector<Vector2> uvs, std::vector<Color> colors,
          std::vector<std::uint32_t> indices) {
    mesh.Clear();
    mesh.SetVertices(std::move(positions));
    mesh.SetUV(0, std::move(uvs));
    mesh.SetColors(std::move(colors));
    mesh.SetTriangles(std::move(indices));
    mesh.RecalculateBounds();
}

}  // namespace

void PlainCanvas::RegisterFactory() {
    ComponentFactories::Add("PlainCanvas", [](const ComponentFields& fields) {
        auto canvas = Make<PlainCanvas>();
        const std::string font = fields.String("font");
        if (!font.empty()) {
            // The loading screen is what tells the player of a damaged file: a font that cannot be drawn (the
            // loader has said why) leaves it with the system's.
            Ref<Font> loaded = Resources::Load<Font>(font, ResourceKind::Font);
            if (loaded)
                canvas->SetFont(loaded.Get());
            else
                Log::Error("PlainCanvas: the font {} cannot be drawn; the canvas writes with its own", font);
        }
        canvas->SetBackgroundColor(fields.Colour("background", canvas->mBackground));
        canvas->SetTextColor(fields.Colour("text", canvas->mTextColor));
        canvas->SetBarColors(fields.Colour("track", canvas->mTrackColor), fields.Colour("fill", canvas->mFillColor));
        return Ref<Component>(canvas);
    });
}

void PlainCanvas::SetText(std::string text) {
    mText = std::move(text);
    mDirty = true;
}

void PlainCanvas::SetProgress(float fraction) {
    // std::clamp lets NaN through, since its comparisons with NaN are false, and the bar's fill
    // edge would then become NaN too.
    mProgress = std::isnan(fraction) ? 0.0f : std::clamp(fraction, 0.0f, 1.0f);
    mDirty = true;
}

void PlainCanvas::SetFont(Font* font) {
    mFont = font;
    // Null clears the flag as well, so the next layout tries the default font again.
    mTriedDefaultFont = font != nullptr;
    mDirty = true;
}

void PlainCanvas::SetBackgroundColor(Color color) {
    mBackground = color;
    // Needs no new layout: the colour is the camera's, not the meshes'. Before Awake there is no
    // camera yet, and Awake passes on the stored colour.
    if (Camera* camera = mCamera.Get()) camera->SetBackgroundColor(color);
}

void PlainCanvas::SetTextColor(Color color) {
    mTextColor = color;
    mDirty = true;
}

void PlainCanvas::SetBarColors(Color track, Color fill) {
    mTrackColor = track;
    mFillColor = fill;
    mDirty = true;
}

// Makes a child on the canvas's own layer, the one layer its camera draws; a part left on another
// would not appear. The returned pointer does not own the part.
GameObject* PlainCanvas::MakePart(const char* name) {
    auto part = GameObject::Create(name, Owner());
    part->SetLayer(Go().Layer());
    return part.Get();
}

void PlainCanvas::Awake() {
    GameObject* cameraObject = MakePart("CanvasCamera");
    cameraObject->SetLocalPosition({0.0f, 0.0f, -cCameraDistance});
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetDepth(cCameraDepth);
    camera->SetCullingMask(1u << Go().Layer());
    camera->SetBackgroundColor(mBackground);
    mCamera = camera;

    mWhite = Texture::Create(1, 1, TextureFormat::RGBA32, "CanvasWhite");
    mWhite->Fill({255, 255, 255, 255});
    mBarMesh = Mesh::Create();
    mTextMesh = Mesh::Create();

    auto* bar = MakePart("CanvasBar")->AddComponent<MeshRenderer>();
    bar->SetMesh(mBarMesh.Get());
    auto barMaterial = Material::Create(cShader);
    if (barMaterial) barMaterial->SetMainTexture(mWhite.Get());
    bar->SetMaterial(barMaterial.Get());
    bar->SetSortingOrder(cBarOrder);

    GameObject* textPart = MakePart("CanvasText");
    auto* text = textPart->AddComponent<MeshRenderer>();
    text->SetMesh(mTextMesh.Get());
    auto textMaterial = Material::Create(cShader);
    text->SetMaterial(textMaterial.Get());
    text->SetSortingOrder(cTextOrder);
    mTextPart = textPart;

    Font::TextureRebuilt().Add(this, &PlainCanvas::OnFontRebuilt);
}

// Only marks the layout dirty. Refresh clears the flag before it builds, so a rebuild raised while
// BuildText requests its characters keeps the mark, and the next LateUpdate lays the text out with
// the new glyph places.
void PlainCanvas::OnFontRebuilt(Font* font) {
    if (font == mFont.Get()) mDirty = true;
}

// Several setter calls in one frame cost one layout. The flag starts out true, so the first late
// update builds the meshes unless Refresh was called before it.
void PlainCanvas::LateUpdate() {
    if (mDirty || mLaidOutFor != Display::Size()) Refresh();
}

// Awake must have run first, since both builders write into the meshes made there.
void PlainCanvas::Refresh() {
    const Vector2Int screen = Display::Size();
    mLaidOutFor = screen;
    mDirty = false;
    // One world unit is one pixel, the origin in the middle of the screen.
    if (Camera* camera = mCamera.Get()) camera->SetOrthographicSize(static_cast<float>(screen.y) * 0.5f);
    BuildBar(screen);
    BuildText(screen);
}

// Rounds each measure to whole pixels. For 1920 by 1080 the width is 1152, the height 21.6 becomes
// 22 and the centre is at -108, giving a rectangle from (-576, -119) to (576, -97).
Rect PlainCanvas::BarRect(Vector2Int screen) {
    const float width = std::round(static_cast<float>(screen.x) * cBarWidth);
    const float height = std::max(std::round(static_cast<float>(screen.y) * cBarHeight), cMinBarPixels);
    const float centerY = std::round(static_cast<float>(screen.y) * cBarCenterY);
    return {-std::round(width * 0.5f), centerY - std::round(height * 0.5f), width, height};
}

float PlainCanvas::BarTop(Vector2Int screen) {
    return BarRect(screen).YMax();
}

void PlainCanvas::BuildBar(Vector2Int screen) {
    const Rect bar = BarRect(screen);
    const Vector2 lo = bar.Min();
    const Vector2 hi = bar.Max();
    const float fillEnd = lo.x + std::round(bar.width * mProgress);

    std::vector<Vector3> positions;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;
    const Vector2 uv(0.5f);
    AddQuad(positions, uvs, colors, indices, lo, hi, uv, uv, mTrackColor);
    if (fillEnd > lo.x) AddQuad(positions, uvs, colors, indices, lo, {fillEnd, hi.y}, uv, uv, mFillColor);
    Fill(*mBarMesh, std::move(positions), std::move(uvs), std::move(colors), std::move(indices));
}

void PlainCanvas::BuildText(Vector2Int screen) {
    if (!mFont && !mTriedDefaultFont) {
        // Set before the load, so that a missing font file is tried once and not again at every
        // layout.
        mTriedDefaultFont = true;
        mFont = Font::LoadFile(cDefaultFontPath);
    }
    std::vector<Vector3> positions;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;
    if (mFont && !mText.empty()) {
        const int size = std::max(static_cast<int>(std::lround(screen.y * cTextHeight)), cMinTextPixels);
        const std::vector<char32_t> points = CodePointsOf(mText);
        // Has to come before the lookups below, which read the glyphs' places in the atlas at this
        // size.
        mFont->RequestCharactersInTexture(Utf16Of(points), size);

        // Placed on whole pixels first, so that the line can be centred on a whole pixel too.
        struct Placed {
            GlyphInfo glyph;
            float pen;
        };
        std::vector<Placed> line;
        float pen = 0.0f;
        for (char32_t point : points) {
            GlyphInfo glyph;
            // A character the font cannot give is left out: it takes no width, and the next glyph
            // is kerned against the last one kept.
            if (!mFont->GetCharacterInfo(point, glyph, size)) continue;
            if (!line.empty()) pen += std::round(mFont->Kerning(line.back().glyph.character, point, size));
            line.push_back({glyph, pen});
            pen += static_cast<float>(glyph.advance);
        }
        // Advances of 10 and 12 with a kerning of -1 put the pens at 0 and 9 and end the line at
        // 21; half of that, 10.5, rounds to a shift of -11.
        const float shift = -std::round(pen * 0.5f);
        const float baseline =
            std::round(BarTop(screen) + screen.y * cTextGapAboveBar - mFont->MetricsAt(size).descent);
        for (const Placed& placed : line) {
            const GlyphInfo& glyph = placed.glyph;
            // A space has no box to draw but has already moved the pen.
            if (glyph.GlyphWidth() <= 0 || glyph.GlyphHeight() <= 0) continue;
            const Vector2 lo{shift + placed.pen + glyph.minX, baseline + glyph.minY};
            const Vector2 hi{shift + placed.pen + glyph.maxX, baseline + glyph.maxY};
            AddQuad(positions, uvs, colors, indices, lo, hi, glyph.uvBottomLeft, glyph.uvTopRight, mTextColor);
        }
    }
    // Runs with empty arrays too, so that clearing the text wipes the old line.
    Fill(*mTextMesh, std::move(positions), std::move(uvs), std::move(colors), std::move(indices));
    // The atlas texture is the same object across rebuilds, but a new font brings its own.
    if (GameObject* part = mTextPart.Get()) {
        auto* renderer = part->GetComponent<MeshRenderer>();
        if (renderer && renderer->GetMaterial() && mFont)
            renderer->GetMaterial()->SetMainTexture(mFont->AtlasTexture());
    }
}

}  // namespace engine
