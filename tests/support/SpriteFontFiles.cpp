/*
 * Draws the wanted characters into the engine font's glyph page, copies that page into a
 * one-picture atlas and describes each glyph in a text configuration. Both outputs use the same
 * page size and vertical flip, so the rectangles match the picture.
 */
#include "support/SpriteFontFiles.h"

#include <fmt/format.h>

#include <fstream>
#include <set>
#include <stdexcept>

#include "engine/font/Font.h"
#include "support/AtlasFiles.h"

namespace testing_support {

void WriteSpriteFont(const std::filesystem::path& assets, const std::string& atlasBase, const std::string& fontName,
                     const std::filesystem::path& trueTypeFile, int pixelSize, const std::u16string& characters,
                     float centeringOffset) {
    engine::Ref<engine::Font> font = engine::Font::LoadFile(trueTypeFile.string());
    if (!font) throw std::runtime_error("no font at " + trueTypeFile.string());
    // The set drops duplicates and sorts, so "BAAB" requests "AB" and the char lines come in code
    // order.
    const std::set<char16_t> unique(characters.begin(), characters.end());
    const std::u16string request(unique.begin(), unique.end());
    // The request comes before the page's size and pixels are read, so that they include these
    // glyphs.
    font->RequestCharactersInTexture(request, pixelSize);
    const engine::GlyphAtlas& page = font->Atlas();
    const int width = page.Width();
    const int height = page.Height();
    const engine::FontMetrics metrics = font->MetricsAt(pixelSize);

    const AtlasPicture picture{fontName + "HD.png", width, height, {255, 255, 255, 255}};
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(width * height));
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<std::size_t>(row * width + x)] = {255, 255, 255, page.PixelAt(x, height - 1 - row)};
    WritePictureAtlas(assets, atlasBase, picture, pixels);

    std::string config = fmt::format("info face=\"{}\" size={}\n", fontName, pixelSize);
    config += fmt::format("common lineHeight={} base={} scaleW={} scaleH={} pages=1\n", metrics.lineHeight,
                          metrics.ascent, width, height);
    for (char16_t c : unique) {
        engine::GlyphInfo glyph;
        // A character without glyph information gets no char line.
        if (!font->GetCharacterInfo(c, glyph, pixelSize)) continue;
        const engine::RectInt& r = glyph.atlasRect;
        // The flipped y of a rectangle at 10, 20 high, on a 256-high page is 226. The yoffset runs
        // down from the line's top: ascent 30 and maxY 22 give 8.
        config += fmt::format("char id={} x={} y={} width={} height={} xoffset={} yoffset={} xadvance={}\n",
                              static_cast<int>(c), r.x, height - r.y - r.height, r.width, r.height, glyph.minX,
                              metrics.ascent - glyph.maxY, glyph.advance);
    }
    if (centeringOffset != 0.0f) config += fmt::format("centering offset={}\n", centeringOffset);
    const std::filesystem::path configPath = assets / "Atlases" / (fontName + "HD.fnt");
    std::filesystem::create_directories(configPath.parent_path());
    // The temporary stream closes at the end of this statement, so the file is written out before
    // the function returns.
    std::ofstream(configPath) << config;
}

}  // namespace testing_support
