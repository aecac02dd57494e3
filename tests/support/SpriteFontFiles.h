#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

/// Writes a bitmap font drawn from a TrueType file, as the asset packer and the font tool would lay it out below
/// `assets`: an atlas "<atlasBase>" (suffix "HD") with one element "<fontName>HD.png", the glyph page white with
/// coverage as alpha, and the glyph configuration "Atlases/<fontName>HD.fnt". Only the given characters are in
/// it; the configuration's texture width is the page's, so one configuration pixel is one point. A centring offset
/// other than 0 is written as the configuration's "centering" line.
void WriteSpriteFont(const std::filesystem::path& assets, const std::string& atlasBase, const std::string& fontName,
                     const std::filesystem::path& trueTypeFile, int pixelSize, const std::u16string& characters,
                     float centeringOffset = 0.0f);

}  // namespace testing_support
