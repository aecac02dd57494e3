#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Signal.h"
#include "engine/font/GlyphAtlas.h"
#include "engine/render/Texture.h"

namespace engine {

/// How a glyph is drawn; bold and italic are made from the regular outline.
enum class FontStyle { Normal, Bold, Italic, BoldItalic };

/// One rasterised glyph: where it sits against the pen and the baseline (pixels, y up) and where it lies in the
/// font's atlas.
struct GlyphInfo {
    char32_t character = 0;
    int size = 0;
    FontStyle style = FontStyle::Normal;
    /// How far the pen moves after it.
    int advance = 0;
    /// Its box: minX is the left bearing, maxY the top above the baseline.
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    Vector2 uvBottomLeft{0.0f}, uvBottomRight{0.0f}, uvTopLeft{0.0f}, uvTopRight{0.0f};
    /// Its pixels in the atlas.
    RectInt atlasRect;

    int GlyphWidth() const { return maxX - minX; }
    int GlyphHeight() const { return maxY - minY; }
};

/// A font's vertical measures at one pixel size: ascent above the baseline, descent below it (negative), and
/// the distance from one baseline to the next.
struct FontMetrics {
    int ascent = 0;
    int descent = 0;
    int lineHeight = 0;
};

/// A TrueType or OpenType font that draws glyphs on request, at any pixel size, into one atlas shared by all its
/// sizes and styles. Text is asked for first (RequestCharactersInTexture) and then read glyph by glyph.
///
/// When the atlas has no room left it grows or is rebuilt, which moves every glyph in it: the font then raises
/// TextureRebuilt(), and whoever holds glyph coordinates asks again. The atlas keeps the glyphs of every request
/// while it can grow; once it is as large as it may be, a rebuild keeps only the request that overflowed it.
class Font final : public Object {
public:
    /// The size at which Ascent, Descent and LineHeight are given, unless the loader says otherwise.
    static constexpr int cDefaultNativeSize = 16;
    static constexpr int cInitialAtlasSize = 256;
    static constexpr int cMaxAtlasSize = 4096;

    /// Null, with one error line naming the file, when it is missing or not a font.
    static Ref<Font> LoadFile(const std::string& path, int nativeSize = cDefaultNativeSize);
    static Ref<Font> LoadBytes(std::string name, std::vector<std::uint8_t> bytes, int nativeSize = cDefaultNativeSize);
    /// What keeps the bytes from being drawn as a font, said of the file ("is empty", "is damaged: ..."); empty
    /// when nothing does. A file cut short still opens, but a table it lists lies past its end.
    static std::string ProblemOf(const std::vector<std::uint8_t>& bytes);

    /// Raised on the main thread, with the font, whenever a font's atlas has been grown or rebuilt.
    static Signal<Font*>& TextureRebuilt();

    const std::string& Name() const { return mName; }
    int NativeSize() const { return mNativeSize; }
    int Ascent() const { return mNative.ascent; }
    int Descent() const { return mNative.descent; }
    int LineHeight() const { return mNative.lineHeight; }
    FontMetrics MetricsAt(int size) const;

    bool HasCharacter(char32_t character) const;
    /// Draws every character of the text at that size and style into the atlas; false when one of them (other
    /// than a control character) could not be drawn. Text is UTF-16, as layout holds it.
    bool RequestCharactersInTexture(std::u16string_view text, int size, FontStyle style = FontStyle::Normal);
    /// The glyph of a character that was requested at that size and style, and is still in the atlas.
    bool GetCharacterInfo(char32_t character, GlyphInfo& info, int size, FontStyle style = FontStyle::Normal) const;
    /// The kerning between two characters at a size, in pixels: negative draws them closer.
    float Kerning(char32_t left, char32_t right, int size) const;

    /// The atlas's pixels, and the texture that draws them (coverage as alpha over white), which follows every
    /// change: the same texture object across rebuilds, at the atlas's new size.
    const GlyphAtlas& Atlas() const { return *mAtlas; }
    Texture* AtlasTexture() const { return mTexture.Get(); }
    /// How many times the atlas has been grown or rebuilt.
    int RebuildCount() const { return mRebuildCount; }

private:
    template <class T, class... A>
    friend auto Make(A&&... args);
    struct Face;
    struct Glyph {
        GlyphInfo info;
        std::vector<std::uint8_t> coverage;
        bool placed = false;
    };
    using GlyphKey = std::tuple<char32_t, int, FontStyle>;

    Font(std::string name, int nativeSize, std::unique_ptr<Face> face);
    ~Font() override;

    /// Draws one glyph into its cache entry; false when the font has no such glyph.
    bool Rasterise(char32_t character, int size, FontStyle style, Glyph& glyph) const;
    bool Place(Glyph& glyph);
    /// Packs the glyphs again into an atlas of that size; false when they do not all fit.
    bool Repack(int size, const std::vector<Glyph*>& glyphs);
    void GrowOrRebuild(const std::vector<GlyphKey>& request);
    /// Copies changed atlas pixels into the texture.
    void Upload(const RectInt& changed);

    std::string mName;
    int mNativeSize;
    std::unique_ptr<Face> mFace;
    FontMetrics mNative;
    std::unique_ptr<GlyphAtlas> mAtlas;
    std::map<GlyphKey, Glyph> mGlyphs;
    Ref<Texture> mTexture;
    int mRebuildCount = 0;
};

}  // namespace engine
