/*
 * Loads fonts through FreeType and keeps their glyphs in one Alpha8 atlas per font, mirrored by a
 * texture. RequestCharactersInTexture drives the work: it rasterises the glyphs not yet cached,
 * places them in the atlas, and uploads either the changed area or, after a repack, the whole
 * atlas. GetCharacterInfo only looks up what such a request has placed, so the request has to come
 * first. The FreeType face is shared by metrics, kerning and rasterising, and each of them sets
 * the pixel size it needs before reading from it.
 */
#include "engine/font/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/Log.h"

namespace engine {
namespace {

constexpr int cFixedPointShift = 6;  // FreeType's 26.6 fixed point
constexpr float cFixedPointOne = 64.0f;
constexpr FT_Pos cFixedPointHalf = 32;

// Rounds to the nearest pixel, halves upwards: 416 (6.5 pixels) gives 448 >> 6 = 7, and -416 gives
// -384 >> 6 = -6.
int RoundFixed(FT_Pos value) {
    return static_cast<int>((value + cFixedPointHalf) >> cFixedPointShift);
}

/// The one FreeType library of the process. Never released: fonts may be freed as late as static destruction.
FT_Library Library() {
    // Runs once. A failed start is remembered as null and not tried again, which is why ProblemOf
    // tests the library before using it.
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) {
            Log::Error("Font: the glyph rasteriser could not start");
            return static_cast<FT_Library>(nullptr);
        }
        return made;
    }();
    return library;
}

bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

/// Code points of UTF-16 text; a lone surrogate becomes U+FFFD, which the font may lack.
std::vector<char32_t> CodePoints(std::u16string_view text) {
    constexpr char32_t cReplacement = 0xFFFD;
    std::vector<char32_t> points;
    points.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // Each half carries ten bits: 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            points.push_back(0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            // The low half has been used up; without this step it would be read again as a lone
            // surrogate.
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            points.push_back(cReplacement);
        } else {
            points.push_back(unit);
        }
    }
    return points;
}

// The smallest rectangle around both. An empty one adds nothing, so that glyphs without pixels do
// not stretch the area to upload. For example, {2, 3, 4, 5} and {10, 1, 2, 2} give {2, 1, 10, 7}.
RectInt Union(const RectInt& a, const RectInt& b) {
    if (b.width <= 0 || b.height <= 0) return a;
    if (a.width <= 0 || a.height <= 0) return b;
    const int x0 = std::min(a.x, b.x);
    const int y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width);
    const int y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

std::uint32_t BigEndian32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

/// What is wrong with a font file that opens: a table of its directory that lies past the end of the file (a
/// file cut short opens, and then draws nothing). Empty when nothing is.
std::string DamageOfTables(const std::vector<std::uint8_t>& bytes) {
    constexpr std::size_t cDirectoryHeader = 12;
    constexpr std::size_t cTableRecord = 16;
    constexpr std::uint32_t cCollectionTag = 0x74746366;  // "ttcf": a collection has directories of its own
    if (bytes.size() < cDirectoryHeader || BigEndian32(bytes, 0) == cCollectionTag) return {};
    const std::size_t tables = (std::size_t{bytes[4]} << 8) | bytes[5];
    // The records must be inside the file before the loop reads them: 10 tables need 12 + 10 * 16
    // = 172 bytes.
    if (cDirectoryHeader + tables * cTableRecord > bytes.size())
        return fmt::format("its table directory runs past the end of the file ({} bytes)", bytes.size());
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t record = cDirectoryHeader + i * cTableRecord;
        // Offset plus length, added in 64 bits because two large 32-bit values could wrap round to
        // a small end and pass the check.
        const std::uint64_t end = std::uint64_t{BigEndian32(bytes, record + 8)} + BigEndian32(bytes, record + 12);
        if (end <= bytes.size()) continue;
        const std::string tag(reinterpret_cast<const char*>(&bytes[record]), 4);
        return fmt::format("its table '{}' ends at byte {} of a file of {} bytes (cut short?)", tag, end, bytes.size());
    }
    return {};
}

}  // namespace

/// The FreeType face and the bytes it reads from.
struct Font::Face {
    // FreeType does not copy this memory, so it must stay unchanged for as long as `face` is open.
    // The destructor closes the face in its body, before the members are destroyed.
    std::vector<std::uint8_t> bytes;
    FT_Face face = nullptr;
    // The pixel size last set on the face, 0 before the first. It is mutable because const queries
    // such as MetricsAt and Kerning switch the size too.
    mutable int currentSize = 0;

    ~Face() {
        if (face) FT_Done_Face(face);
    }
    bool SetSize(int size) const {
        if (size == currentSize) return true;
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0) return false;
        currentSize = size;
        return true;
    }
};

// One signal for all fonts; the argument tells a listener which font's glyphs have moved.
Signal<Font*>& Font::TextureRebuilt() {
    static Signal<Font*> rebuilt;
    return rebuilt;
}

Ref<Font> Font::LoadFile(const std::string& path, int nativeSize) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error("Font: cannot open {}", path);
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return LoadBytes(path, std::move(bytes), nativeSize);
}

// The result is worded to follow the font's name in a message, and is empty when the font can be
// used. The face opened here is only a trial and is closed again before returning.
std::string Font::ProblemOf(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) return "is empty";
    FT_Library library = Library();
    FT_Face face = nullptr;
    const bool opened =
        library && FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face) == 0;
    const bool scalable = opened && FT_IS_SCALABLE(face);
    if (opened) FT_Done_Face(face);
    if (!scalable) return "is not a font that can be drawn at any size";
    // FreeType can open a file whose later tables are missing, so the directory is checked
    // separately.
    if (const std::string damage = DamageOfTables(bytes); !damage.empty()) return "is damaged: " + damage;
    return {};
}

Ref<Font> Font::LoadBytes(std::string name, std::vector<std::uint8_t> bytes, int nativeSize) {
    if (const std::string problem = ProblemOf(bytes); !problem.empty()) {
        Log::Error("Font: {} {}", name, problem);
        return nullptr;
    }
    auto face = std::make_unique<Face>();
    // Moved to its final home before the face is opened, since the face keeps pointing into this
    // buffer.
    face->bytes = std::move(bytes);
    if (FT_New_Memory_Face(Library(), face->bytes.data(), static_cast<FT_Long>(face->bytes.size()), 0, &face->face) !=
        0) {
        Log::Error("Font: {} is not a font that can be drawn at any size", name);
        return nullptr;
    }
    if (nativeSize <= 0) nativeSize = cDefaultNativeSize;
    return Make<Font>(std::move(name), nativeSize, std::move(face));
}

Font::Font(std::string name, int nativeSize, std::unique_ptr<Face> face)
    : mName(std::move(name)),
      mNativeSize(nativeSize),
      mFace(std::move(face)),
      mAtlas(std::make_unique<GlyphAtlas>(cInitialAtlasSize, cInitialAtlasSize)),
      mTexture(Texture::Create(cInitialAtlasSize, cInitialAtlasSize, TextureFormat::Alpha8, mName)) {
    mNative = MetricsAt(mNativeSize);
}

// Defined here, where Face is a complete type, as the unique_ptr needs in order to delete it.
Font::~Font() = default;

// In whole pixels. FreeType measures upwards from the baseline, so the descender is normally
// negative. A size that is not positive or cannot be set gives default metrics.
FontMetrics Font::MetricsAt(int size) const {
    if (size <= 0 || !mFace->SetSize(size)) return {};
    const FT_Size_Metrics& metrics = mFace->face->size->metrics;
    return {RoundFixed(metrics.ascender), RoundFixed(metrics.descender), RoundFixed(metrics.height)};
}

bool Font::HasCharacter(char32_t character) const {
    return FT_Get_Char_Index(mFace->face, character) != 0;
}

float Font::Kerning(char32_t left, char32_t right, int size) const {
    FT_Face face = mFace->face;
    if (!FT_HAS_KERNING(face) || size <= 0 || !mFace->SetSize(size)) return 0.0f;
    FT_Vector delta{0, 0};
    const FT_UInt leftIndex = FT_Get_Char_Index(face, left);
    const FT_UInt rightIndex = FT_Get_Char_Index(face, right);
    if (FT_Get_Kerning(face, leftIndex, rightIndex, FT_KERNING_UNFITTED, &delta) != 0) return 0.0f;
    // Unfitted kerning keeps its fraction: a delta of -96 is -1.5 pixels.
    return static_cast<float>(delta.x) / cFixedPointOne;
}

// Copies the changed area of the atlas to the texture. When the atlas has a new size the texture
// is recreated first, so a caller that has repacked must pass the whole atlas.
void Font::Upload(const RectInt& changed) {
    if (changed.width <= 0 || changed.height <= 0) return;
    if (mTexture->Width() != mAtlas->Width() || mTexture->Height() != mAtlas->Height())
        mTexture->Reinitialize(mAtlas->Width(), mAtlas->Height(), TextureFormat::Alpha8);
    std::vector<std::uint8_t> block;
    block.reserve(static_cast<std::size_t>(changed.width) * changed.height);
    for (int y = changed.y; y < changed.y + changed.height; ++y) {
        // Atlas rows lie a full atlas width apart, while the block is packed tightly at the width
        // of the changed area.
        const auto row = mAtlas->Pixels().begin() + static_cast<std::ptrdiff_t>(y) * mAtlas->Width() + changed.x;
        block.insert(block.end(), row, row + changed.width);
    }
    mTexture->SetRawData(changed, block);
}

bool Font::Rasterise(char32_t character, int size, FontStyle style, Glyph& glyph) const {
    FT_Face face = mFace->face;
    const FT_UInt index = FT_Get_Char_Index(face, character);
    // Index 0 is FreeType's missing glyph; it is refused so that no placeholder box is cached for
    // the character.
    if (index == 0 || !mFace->SetSize(size)) return false;
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) return false;
    FT_GlyphSlot slot = face->glyph;
    // The styles are synthesised on the loaded glyph, so they must come before rendering turns it
    // into a bitmap.
    if (style == FontStyle::Bold || style == FontStyle::BoldItalic) FT_GlyphSlot_Embolden(slot);
    if (style == FontStyle::Italic || style == FontStyle::BoldItalic) FT_GlyphSlot_Oblique(slot);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;

    const FT_Bitmap& bitmap = slot->bitmap;
    const int width = static_cast<int>(bitmap.width);
    const int rows = static_cast<int>(bitmap.rows);
    glyph.coverage.assign(static_cast<std::size_t>(width) * rows, 0);
    for (int row = 0; row < rows; ++row) {
        // Rows are `pitch` bytes apart, which may differ from the width. The pixels are copied out
        // because the slot is reused by the next glyph loaded.
        const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        std::copy_n(source, width, glyph.coverage.begin() + static_cast<std::ptrdiff_t>(row) * width);
    }
    GlyphInfo& info = glyph.info;
    info.character = character;
    info.size = size;
    info.style = style;
    info.advance = RoundFixed(slot->advance.x);
    info.minX = slot->bitmap_left;
    info.maxX = slot->bitmap_left + width;
    info.maxY = slot->bitmap_top;
    // y runs upwards from the baseline: a top of 10 with 12 rows gives a minY of -2, two pixels
    // below the baseline.
    info.minY = slot->bitmap_top - rows;
    return true;
}

namespace {

void SetPlace(GlyphInfo& info, const GlyphAtlas& atlas, const RectInt& place) {
    info.atlasRect = place;
    const Vector2 lo = atlas.UvMin(place);
    const Vector2 hi = atlas.UvMax(place);
    info.uvBottomLeft = lo;
    info.uvBottomRight = {hi.x, lo.y};
    info.uvTopLeft = {lo.x, hi.y};
    info.uvTopRight = hi;
}

// True for glyphs without pixels, such as a space. They still carry an advance, so they count as
// placed without taking atlas room.
bool IsEmpty(const GlyphInfo& info) {
    return info.GlyphWidth() <= 0 || info.GlyphHeight() <= 0;
}

}  // namespace

// Returns false, leaving the glyph unplaced, when the atlas has no room; the caller then has to
// repack.
bool Font::Place(Glyph& glyph) {
    if (IsEmpty(glyph.info)) {
        SetPlace(glyph.info, *mAtlas, {});
        glyph.placed = true;
        return true;
    }
    const auto place = mAtlas->Reserve(glyph.info.GlyphWidth(), glyph.info.GlyphHeight());
    if (!place) return false;
    mAtlas->Write(*place, glyph.coverage);
    SetPlace(glyph.info, *mAtlas, *place);
    glyph.placed = true;
    return true;
}

// Builds a new atlas from the coverage kept in each glyph, so nothing is rasterised again. The new
// atlas replaces the old one even when some glyphs do not fit; those stay marked as unplaced and
// the result is false. The texture is left for the caller to upload.
bool Font::Repack(int size, const std::vector<Glyph*>& glyphs) {
    auto atlas = std::make_unique<GlyphAtlas>(size, size);
    // Tallest first, so that shelves fill evenly.
    std::vector<Glyph*> order = glyphs;
    std::stable_sort(order.begin(), order.end(),
                     [](const Glyph* a, const Glyph* b) { return a->info.GlyphHeight() > b->info.GlyphHeight(); });
    bool all = true;
    for (Glyph* glyph : order) {
        glyph->placed = false;
        if (IsEmpty(glyph->info)) {
            SetPlace(glyph->info, *atlas, {});
            glyph->placed = true;
            continue;
        }
        const auto place = atlas->Reserve(glyph->info.GlyphWidth(), glyph->info.GlyphHeight());
        if (!place) {
            all = false;
            continue;
        }
        atlas->Write(*place, glyph->coverage);
        SetPlace(glyph->info, *atlas, *place);
        glyph->placed = true;
    }
    mAtlas = std::move(atlas);
    return all;
}

// Doubles the atlas until every cached glyph fits. If the largest size is not enough, glyphs
// outside the request are dropped and must be requested again before GetCharacterInfo finds them.
void Font::GrowOrRebuild(const std::vector<GlyphKey>& request) {
    ++mRebuildCount;
    std::vector<Glyph*> everything;
    for (auto& [key, glyph] : mGlyphs) everything.push_back(&glyph);
    for (int size = mAtlas->Width() * 2; size <= cMaxAtlasSize; size *= 2)
        if (Repack(size, everything)) return;

    // As large as it may be and still full: keep only what was asked for now.
    std::erase_if(mGlyphs, [&](const auto& entry) {
        return std::find(request.begin(), request.end(), entry.first) == request.end();
    });
    // Gathered afresh, because the erase has left pointers in `everything` that no longer point to
    // glyphs.
    std::vector<Glyph*> requested;
    for (auto& [key, glyph] : mGlyphs) requested.push_back(&glyph);
    if (!Repack(cMaxAtlasSize, requested))
        Log::Warning("Font: {} cannot fit one request's glyphs into its atlas", mName);
}

// Returns true only if each character that is not a control character ends up placed; text with
// none of them gives true. Repeated characters do no harm, as the second finds the first one's
// entry.
bool Font::RequestCharactersInTexture(std::u16string_view text, int size, FontStyle style) {
    if (size <= 0) return false;
    std::vector<GlyphKey> request;
    for (char32_t character : CodePoints(text))
        if (!IsControl(character)) request.emplace_back(character, size, style);

    for (const GlyphKey& key : request) {
        if (mGlyphs.contains(key)) continue;
        Glyph glyph;
        // A character that cannot be rasterised gets no entry, so it makes the result false and is
        // tried again on the next request.
        if (Rasterise(std::get<0>(key), size, style, glyph)) mGlyphs.emplace(key, std::move(glyph));
    }

    bool rebuilt = false;
    RectInt changed;
    for (const GlyphKey& key : request) {
        const auto found = mGlyphs.find(key);
        // Skips glyphs placed earlier, but picks up cached ones that a previous repack could not
        // fit.
        if (found == mGlyphs.end() || found->second.placed) continue;
        if (!Place(found->second)) {
            // Packs everything again, the glyphs of this request that are still waiting included.
            GrowOrRebuild(request);
            rebuilt = true;
            break;
        }
        changed = Union(changed, found->second.info.atlasRect);
    }
    if (rebuilt) {
        // A repack may move any glyph, so the whole atlas is sent. The signal comes after the
        // upload, so listeners that fetch new coordinates find the texture already matching them.
        Upload({0, 0, mAtlas->Width(), mAtlas->Height()});
        TextureRebuilt().Raise(this);
    } else {
        Upload(changed);
    }

    return std::all_of(request.begin(), request.end(), [this](const GlyphKey& key) {
        const auto found = mGlyphs.find(key);
        return found != mGlyphs.end() && found->second.placed;
    });
}

// A pure lookup that never rasterises; `info` is left untouched when the result is false.
bool Font::GetCharacterInfo(char32_t character, GlyphInfo& info, int size, FontStyle style) const {
    const auto found = mGlyphs.find({character, size, style});
    if (found == mGlyphs.end() || !found->second.placed) return false;
    info = found->second.info;
    return true;
}

}  // namespace engine
