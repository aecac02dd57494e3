/*
 * Builds two kinds of font and answers questions about them: sprite fonts, whose glyph boxes,
 * texture coordinates and kerning are parsed from a text config, and dynamic fonts, which wrap an
 * engine font. A sprite font is filled by its constructor, a dynamic one by LoadDynamicFont, which
 * files it in the static DynamicFonts under a prefixed name. The name conversions and fallbacks
 * look names up there and in DynamicFontsHybridList, so their answers depend on which fonts were
 * loaded before. mIsDynamic decides which source the line height and HasCharacter queries read.
 */
#include "text/FFont.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/FAssert.h"
#include "core/FConfigCore.h"
#include "core/FLog.h"
#include "core/FParse.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "text/FFontStyle.h"
#include "text/FTextHost.h"
#include "ui2d/FAssetDoor.h"
#include "ui2d/Tessera.h"

namespace text {
namespace {

constexpr const char* cKerningSuffix = "Kern";
constexpr const char* cFontsFolder = "Fonts/";

// Empty parts are dropped, so repeated spaces between tokens do no harm. The parts are views into
// `text`, whose storage must outlive them, and the separator must not be empty or the search would
// not advance.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        const std::string_view part = text.substr(start, end == std::string_view::npos ? end : end - start);
        if (!part.empty()) parts.push_back(part);
        if (end == std::string_view::npos) return parts;
        start = end + separator.size();
    }
}

/// The text after the token's first '='; empty when it has none.
std::string_view ValueOf(std::string_view token) {
    const std::size_t eq = token.find('=');
    return eq == std::string_view::npos ? std::string_view() : token.substr(eq + 1);
}

int IntValue(std::string_view token) {
    return core::FParse::ParseInt(ValueOf(token), 0);
}

// The search restarts from the beginning after each removal, so a match formed by joining the two
// sides goes too: "aabb" without "ab" becomes "ab", then "". `what` must not be empty, or the loop
// would not end.
std::string ReplaceAll(std::string text, std::string_view what) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what)) text.erase(at, what.size());
    return text;
}

// Takes off both prefixes, so that callers can add one to a name that may already carry it without
// doubling it.
std::string Stripped(const std::string& name) {
    return ReplaceAll(ReplaceAll(name, FFont::cDynamicPrefix), FFont::cDynamicMaxPrefix);
}

bool Contains(const std::string& s, std::string_view part) {
    return s.find(part) != std::string::npos;
}

}  // namespace

FFont::FFont(std::string name, ui2d::FAtlasElement* element) : _name(std::move(name)), _element(element) {}

FFont::FFont(std::string name, ui2d::FAtlasElement* element, std::string configPath, const FTextParams& fontTextParams,
             float configScale, const FSpriteFontFrame& frame)
    : _name(std::move(name)),
      _element(element),
      _configPath(std::move(configPath)),
      _configScale(configScale),
      _fontTextParams(fontTextParams) {
    LoadAndParseConfigFile(frame);
}

FFont::~FFont() = default;

// Line order in the config matters: "common" sets the ratio that scales each later "char" and
// "kerning" line, and "kernings" must come before the pairs it makes room for. Lines of other
// kinds are passed over.
void FFont::LoadAndParseConfigFile(const FSpriteFontFrame& frame) {
    engine::Ref<engine::TextAsset> asset =
        ui2d::FAssetDoor::Load<engine::TextAsset>(_configPath, engine::ResourceKind::Text);
    if (!asset) {
        core::FAssert::Fail("Couldn't find font config file!");
        return;
    }
    const std::string_view text = asset->Text();
    std::vector<std::string_view> lines = Split(text, "\n");
    // One part or none means the text was not divided by that line ending, so the next one is
    // tried.
    if (lines.size() <= 1) lines = Split(text, "\r\n");
    if (lines.size() <= 1) lines = Split(text, "\r");
    if (lines.size() <= 1) core::FAssert::Fail("Malformed font configuration.");

    for (std::string_view line : lines) {
        const std::vector<std::string_view> tokens = Split(line, " ");
        if (tokens.empty()) continue;
        const std::string_view kind = tokens[0];
        if (kind == "common") {
            ParseCommonLine(tokens, frame);
            // With sprite fonts disabled only the line metrics are wanted; the glyphs, kerning and
            // centering after this line are left unread.
            if (SpriteFontsDisabled) break;
        } else if (kind == "char") {
            ParseCharLine(tokens, frame);
        } else if (kind == "kernings") {
            // Starts an empty table; a second "kernings" line would discard the pairs read so far.
            _kerningInfos.emplace();
        } else if (kind == "kerning") {
            ParseKerningLine(tokens);
        } else if (kind == "centering" && tokens.size() > 1) {
            mVerticalCenteringOffset = core::FParse::ParseFloat(ValueOf(tokens[1]), 0.0f);
        }
    }
    // The space is given no offset, and the no-break space shares the same glyph object, replacing
    // any entry of its own. A later change to one therefore shows in both.
    if (auto space = _charInfosByID.find(ASCII_SPACE); space != _charInfosByID.end()) {
        space->second->offsetX = 0.0f;
        space->second->offsetY = 0.0f;
        _charInfosByID[ASCII_NB_SPACE] = space->second;
    }
}

// Reads its values by position, not by key, so the order of the tokens in the line is fixed.
void FFont::ParseCommonLine(const std::vector<std::string_view>& tokens, const FSpriteFontFrame& frame) {
    constexpr std::size_t cLineHeightToken = 1;
    constexpr std::size_t cScaleWidthToken = 3;
    // A line too short to hold the texture width is skipped.
    if (tokens.size() <= cScaleWidthToken) return;
    _configWidth = IntValue(tokens[cScaleWidthToken]);
    const float resourceScale = ui2d::Tessera::ResourceScale;
    float ratio = 1.0f;
    if (!SpriteFontsDisabled && _configWidth > 0)
        ratio = frame.sourceSize.x * resourceScale / static_cast<float>(_configWidth);
    // Pixels of the config's texture times this ratio give layout units. A source 256 wide at
    // resource scale 2 with a config width of 1024 gives 256 * 2 / 1024 = 0.5, so a line height of
    // 40 becomes 20. The ratio stays 1 when sprite fonts are disabled or the width is not
    // positive.
    _configRatio = ratio;
    _fontTextParams.SetPointSize(_fontTextParams.PointSize() * resourceScale / _configScale);
    _lineHeight = ratio * static_cast<float>(IntValue(tokens[cLineHeightToken]));
}

// Fields are found by key, so their order is free and unknown keys are ignored. Position loses the
// frame's sourceRect origin, because the config counts from the untrimmed image while the atlas
// holds the trimmed one; sizes and offsets are only scaled.
void FFont::ParseCharLine(const std::vector<std::string_view>& tokens, const FSpriteFontFrame& frame) {
    auto glyph = std::make_shared<FCharInfo>();
    const float r = _configRatio;
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        const std::string_view token = tokens[i];
        const std::size_t eq = token.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view key = token.substr(0, eq);
        const float value = static_cast<float>(IntValue(token));
        if (key == "id")
            glyph->charID = static_cast<char16_t>(IntValue(token));
        else if (key == "x")
            glyph->x = r * value - frame.sourceRect.x;
        else if (key == "y")
            glyph->y = r * value - frame.sourceRect.y;
        else if (key == "width")
            glyph->width = r * value;
        else if (key == "height")
            glyph->height = r * value;
        else if (key == "xoffset")
            glyph->offsetX = r * value;
        else if (key == "yoffset")
            glyph->offsetY = r * value;
        else if (key == "xadvance")
            glyph->xadvance = r * value;
    }

    const engine::Vector2 s = frame.textureSize;
    const engine::Rect& u = frame.uvRect;
    if (!frame.rotated) {
        const float left = u.x + glyph->x / s.x;
        // The config counts y down from the top and texture coordinates count up, so this comes to
        // YMax - (y + height) / s.y. With s.y 512, YMax 0.5, y 32 and height 64, bottom is 0.8125
        // - 0.5 = 0.3125 and top is 0.3125 + 0.125 = 0.4375.
        const float bottom = (s.y - glyph->y - glyph->height) / s.y - (1.0f - u.YMax());
        const float right = left + glyph->width / s.x;
        const float top = bottom + glyph->height / s.y;
        glyph->uvTopLeft = {left, top};
        glyph->uvTopRight = {right, top};
        glyph->uvBottomRight = {right, bottom};
        glyph->uvBottomLeft = {left, bottom};
    } else {
        // The packer turned the element a quarter clockwise: the glyph's corners move round with it.
        const float left = u.x + u.width - (glyph->y + glyph->height) / s.x;
        const float bottom = u.y + u.height - (glyph->x + glyph->width) / s.y;
        // The glyph's height runs along the texture's x here and its width along y: a glyph 20
        // wide and 30 high covers 30 / s.x by 20 / s.y.
        const float right = left + glyph->height / s.x;
        const float top = bottom + glyph->width / s.y;
        glyph->uvBottomLeft = {left, top};
        glyph->uvTopLeft = {right, top};
        glyph->uvTopRight = {right, bottom};
        glyph->uvBottomRight = {left, bottom};
    }
    // The key is still readable here, since std::move is only a cast and the pointer is emptied
    // inside the assignment. A later line with the same id replaces the earlier glyph.
    _charInfosByID[glyph->charID] = std::move(glyph);
}

void FFont::ParseKerningLine(const std::vector<std::string_view>& tokens) {
    // A pair before the table was started has nowhere to go.
    if (!_kerningInfos) return;
    // The -1 marks a character the line did not name; such a pair is dropped below. A missing
    // amount leaves 0.
    int first = -1, second = -1, amount = 0;
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        const std::string_view key = tokens[i].substr(0, tokens[i].find('='));
        if (key == "first")
            first = IntValue(tokens[i]);
        else if (key == "second")
            second = IntValue(tokens[i]);
        else if (key == "amount")
            amount = IntValue(tokens[i]);
    }
    if (first >= 0 && second >= 0)
        (*_kerningInfos)[FKerningPairs::Key(first, second)] = static_cast<float>(amount) * _configRatio;
}

float FFont::LineHeight() const {
    if (mIsDynamic && mKilnFont)
        return static_cast<float>(mKilnFont->LineHeight()) + _fontTextParams.LineHeightOffset();
    return _lineHeight;
}

bool FFont::HasCharacter(char16_t letter) const {
    if (mIsDynamic) return mKilnFont && mKilnFont->HasCharacter(letter);
    // Line breaks count as present even when the table has no glyph for them.
    return letter == u'\n' || letter == u'\r' || _charInfosByID.contains(letter);
}

bool FFont::HasMissingChars(std::u16string_view text) const {
    // Without its engine font a dynamic font can supply no glyph, so even an empty text is
    // reported as missing characters.
    if (mIsDynamic && !mKilnFont) return true;
    for (char16_t c : text) {
        if (FFont::IsControlWithoutGlyph(c)) continue;
        if (mIsDynamic ? !mKilnFont->HasCharacter(c) : !_charInfosByID.contains(c)) return true;
    }
    return false;
}

// Consults _charInfosByID alone. Each missing character appears once, in code order, however often
// the text repeats it.
std::set<char16_t> FFont::GetMissingChars(std::u16string_view text) const {
    std::set<char16_t> missing;
    for (char16_t c : text)
        if (!FFont::IsControlWithoutGlyph(c) && !_charInfosByID.contains(c)) missing.insert(c);
    return missing;
}

// Returns false, with the neutral {0, 0, 1, 1} in `a`, unless the shader is one of the two outline
// shaders. With those it returns true even if no row fits the name, so true does not mean that `a`
// was changed.
bool FFont::TryGetVisualAdjustmentsBySize(float pointSize, engine::Vector4& a) const {
    a = {0, 0, 1, 1};
    if (mShader != FFontShader::DynamicFontOutline && mShader != FFontShader::DynamicFontOutlineShadow) return false;
    struct Row {
        const char* name;
        engine::Vector4 bySize[6];
    };
    // Row order matters because names are matched by substring: "DefaultStyleStrokeDrop" also
    // contains "DefaultStyleStroke" and must be tried first.
    static const Row cRows[] = {
        {"DefaultStyleStrokeDrop",
         {{90, 385, 2, 0.6f},
          {90, 385, 2, 0.6f},
          {90, 385, 2, 0.6f},
          {124, 321, 2, 0.8f},
          {163, 282, 2, 1},
          {158, 262, 2, 1}}},
        {"DefaultStyleStroke",
         {{233, 47, 1, 1}, {85, 86, 1, 1}, {85, 86, 1, 1}, {85, 90, 1, 1}, {93, 81, 1, 1}, {80, 106, 1, 1}}},
        {"DefaultStyleLightStroke",
         {{207, 59, 1, 1}, {50, 66, 1, 1}, {176, 88, 1, 1}, {163, 102, 1, 1}, {138, 108, 1, 1}, {138, 108, 1, 1}}},
        {"CardName",
         {{103, 88, 1, 1}, {103, 88, 1, 1}, {103, 88, 1, 1}, {153, 108, 1, 1}, {134, 100, 1, 1}, {134, 100, 1, 1}}},
        {"HUDNumbers",
         {{88, 141, 1, 1}, {88, 141, 1, 1}, {88, 141, 1, 1}, {88, 141, 1, 1}, {86, 124, 1, 1}, {48, 56, 1, 1}}},
    };
    // Upper bounds of the size columns; larger sizes take the last.
    static const int cColumnTops[] = {16, 20, 24, 36, 48};
    // The fraction is cut off before the column is chosen, so 36.9 counts as 36. That passes the
    // tops 16, 20 and 24 but not 36, which selects column 3; for "DefaultStyleStroke" this is {85,
    // 90, 1, 1}.
    const int p = static_cast<int>(pointSize);
    std::size_t column = 0;
    while (column < std::size(cColumnTops) && p > cColumnTops[column]) ++column;
    for (const Row& row : cRows) {
        if (Contains(_name, row.name)) {
            a = row.bySize[column];
            return true;
        }
    }
    if (Contains(_name, FixedWidthStroke)) a = {0, 300, 1, 1};
    return true;
}

// The name tests run in a fixed order and the first that returns wins, so a name containing
// DefaultStyle does not reach the later ones. As above, other shaders get zeros and false.
bool FFont::TryGetTypesettingOffsetsBySize(float pointSize, engine::Vector3& o) const {
    o = {0, 0, 0};
    if (mShader != FFontShader::DynamicFontOutline && mShader != FFontShader::DynamicFontOutlineShadow) return false;
    const int p = static_cast<int>(pointSize);
    if (Contains(_name, DefaultStyle)) {
        o = {0, 0, -2};
        return true;
    }
    if (Contains(_name, HUDNumbers)) {
        constexpr int cSmall = 36, cMedium = 48, cLarge = 64;
        if (p <= cSmall)
            o = {2, 1, 5};
        else if (p <= cMedium)
            o = {2, 1, 4};
        else if (p <= cLarge)
            o = {2, 2, 4};
        // Above 64 the offsets are still zero and the search goes on; if no later name matches
        // either, the result is false.
        if (p <= cLarge) return true;
    }
    if (Contains(_name, CardName)) {
        constexpr int cSmall = 24, cMedium = 36;
        o = p <= cSmall    ? engine::Vector3{2, -2, 3}
            : p <= cMedium ? engine::Vector3{1, -2, 5}
                           : engine::Vector3{1, -2, 6};
        return true;
    }
    if (Contains(_name, FixedWidthStroke)) {
        if (p <= 8)
            o = {0, -4, 0};
        else if (p <= 10)
            o = {0, -3, 0};
        else if (p <= 12)
            o = {0, -4, 0};
        else if (p <= 14)
            o = {0, -3, 0};
        else if (p <= 20)
            o = {0, -8, 0};
        // Sizes above 20 keep zero offsets but still return true, unlike the large HUDNumbers
        // sizes. Within the steps, 14 gives -3 and 15 already gives -8.
        return true;
    }
    return false;
}

// Copies the centering offset from the sprite font of the same name without the dynamic prefix. If
// the host has no lookup or finds no font, the current offset stays.
void FFont::UpdateFromSpriteFont(const std::string& name) {
    FFont* sprite = FTextHost::FontWithName ? FTextHost::FontWithName(ReplaceAll(name, cDynamicPrefix)) : nullptr;
    if (sprite) mVerticalCenteringOffset = sprite->mVerticalCenteringOffset;
}

// Answers with the prefixed name only if that font is loaded, and otherwise with the
// DefaultStyleStroke one, whose presence is not checked. Callers must still look the result up.
std::string FFont::ConvertToDynamicFont(const std::string& fontName) {
    const std::string candidate = cDynamicPrefix + Stripped(fontName);
    // Formatted, not joined by +, which g++ 12 at -O2 wrongly warns overruns the string's inline buffer.
    return DynamicFonts.contains(candidate) ? candidate : fmt::format("{}{}", cDynamicPrefix, DefaultStyleStroke);
}

// Falls back to the bare sprite name, not to another dynamic font, when the style is not on the
// hybrid list.
std::string FFont::ConvertToDynamicFontHybridList(const std::string& fontName) {
    const std::string stripped = Stripped(fontName);
    const std::string candidate = cDynamicPrefix + stripped;
    return DynamicFontsHybridList.contains(candidate) ? candidate : stripped;
}

// Removes only the dynamic prefix; the max prefix is left alone.
std::string FFont::ConvertToDynamicFontToSpriteFont(const std::string& fontName) {
    return ReplaceAll(fontName, cDynamicPrefix);
}

std::string FFont::GetMaxFallBackFont(const std::string& fontName) {
    // With max fonts switched off the name comes back exactly as given, prefixes included.
    if (!core::FConfigCore::DynamicMaxFonts) return fontName;
    const std::string candidate = cDynamicMaxPrefix + Stripped(fontName);
    return DynamicFonts.contains(candidate) ? candidate : DefaultDynamicMax;
}

std::string FFont::GetFallBackFont(const FFont* fontToConsider, const std::string& fontStyleName,
                                   std::u16string_view failString, bool& isMaxFallback) {
    isMaxFallback = false;
    // Only a sprite font falls back to the dynamic font of its style, and only if that font has
    // all of failString. A null or already dynamic font goes straight to the max fallback.
    if (fontToConsider && !fontToConsider->mIsDynamic) {
        const std::string candidate = ConvertToDynamicFont(fontStyleName);
        auto it = DynamicFonts.find(candidate);
        if (it != DynamicFonts.end() && !it->second->HasMissingChars(failString)) return candidate;
    }
    // Set even when max fonts are switched off and GetMaxFallBackFont hands the style name back
    // unchanged.
    isMaxFallback = true;
    return GetMaxFallBackFont(fontStyleName);
}

FFont* FFont::LoadDynamicFont(const std::string& fontName, FFontShader shader, const std::string& fontResource,
                              float lineHeightOffset, engine::Vector4 offsetAdjustment, float spacingMult,
                              engine::Vector4 shadowColor, engine::Vector4 outlineColor, float outlineMult,
                              float scaleHack) {
    const std::string name = cDynamicPrefix + fontName;
    // A font already registered under this name is returned as it is, and the other arguments of
    // the call are ignored.
    if (auto it = DynamicFonts.find(name); it != DynamicFonts.end()) return it->second.Get();

    // Engine fonts are cached by resource, so styles that share a resource load it once. A failed
    // load is cached too, as a null entry, and is not tried again while that entry stays.
    auto cached = sKilnFonts.find(fontResource);
    if (cached == sKilnFonts.end())
        cached =
            sKilnFonts
                .emplace(fontResource, ui2d::FAssetDoor::Load<engine::Font>(fontResource, engine::ResourceKind::Font))
                .first;
    engine::Font* kilnFont = cached->second.Get();
    if (!kilnFont) {
        engine::Resources::Expect(fontResource, engine::ResourceKind::Font);
        return nullptr;
    }

    ui2d::FAtlasElement* element =
        FTextHost::MakeDynamicFontAtlas ? FTextHost::MakeDynamicFontAtlas(name, kilnFont->AtlasTexture()) : nullptr;
    engine::Ref<FFont> font = engine::Make<FFont>(name, element);
    font->mIsDynamic = true;
    font->mKilnFont = kilnFont;
    font->mShader = shader;
    DynamicFonts[name] = font;
    if (engine::Texture* texture = kilnFont->AtlasTexture()) texture->SetFilter(engine::FilterMode::Point);
    // Subscribes the new font to the engine's notice that a font texture was rebuilt.
    engine::Font::TextureRebuilt().Add(font.Get(), &FFont::OnFontRebuilt);

    font->mDynamicOffsetAdjustment = offsetAdjustment;
    font->mDynamicSpacingMult = spacingMult;
    font->mOutlineMult = outlineMult;
    font->ShadowColor = shadowColor;
    font->OutlineColor = outlineColor;
    engine::Ref<engine::TextAsset> kerning =
        ui2d::FAssetDoor::Load<engine::TextAsset>(fontResource + cKerningSuffix, engine::ResourceKind::Bytes);
    if (kerning) {
        font->mDyanimcKerningPairs = std::make_unique<FKerningPairs>();
        // A table that is cut short is not thrown away: the pairs read before the cut stay in use.
        if (!font->mDyanimcKerningPairs->Read(kerning->Bytes()))
            core::FLog::Error(fmt::format("{}{}.bytes is cut short: {} is kerned by the {} pairs before the cut",
                                          fontResource, cKerningSuffix, fontName,
                                          font->mDyanimcKerningPairs->Pairs.size()));
    } else {
        core::FLog::Log(fmt::format("{} has no kerning table {}{}.bytes and is drawn without kerning", fontName,
                                    fontResource, cKerningSuffix));
    }
    font->mDynamicPointScaleMult = scaleHack;
    font->mAvailablePointSizes = SetEquivalentStaticSizes(name, *font);
    // For the resource "Fonts/Abc" this leaves "Abc", while the kerning table above was looked for
    // under "Fonts/AbcKern".
    font->mKilnFontName = ReplaceAll(fontResource, cFontsFolder);
    font->_fontTextParams = FTextParams();
    // LineHeight() adds this offset to the engine font's own line height.
    font->_fontTextParams.SetLineHeightOffset(lineHeightOffset);
    return font.Get();
}

// Records in `parent` the sprite font of each size the style offers, and returns those sizes in
// ascending order. A size without a sprite font stays in the list but gets no entry in
// mSpritFontRefs. With no style or no sizes the result is nullopt, not an empty list.
std::optional<std::vector<int>> FFont::SetEquivalentStaticSizes(const std::string& name, FFont& parent) {
    const std::string styleName = ReplaceAll(name, cDynamicPrefix);
    const FFontStyle* style = FTextHost::StyleWithName ? FTextHost::StyleWithName(styleName) : nullptr;
    if (!style) return std::nullopt;
    std::vector<int> sizes = style->GetAvailableSizes();
    if (sizes.empty()) return std::nullopt;
    std::sort(sizes.begin(), sizes.end());
    for (int size : sizes) {
        FFont* sprite =
            FTextHost::BaseFontWithStyleAndSize ? FTextHost::BaseFontWithStyleAndSize(styleName, size) : nullptr;
        if (sprite) parent.mSpritFontRefs[size] = sprite;
    }
    return sizes;
}

// Has an effect only for a font already in DynamicFonts. Once its name is listed,
// ConvertToDynamicFontHybridList answers with the dynamic name instead of the sprite one. An
// existing entry is kept.
void FFont::HybridListAlwaysDynamic(const std::string& baseFontStyle) {
    const std::string name = cDynamicPrefix + baseFontStyle;
    auto it = DynamicFonts.find(name);
    if (it != DynamicFonts.end() && !DynamicFontsHybridList.contains(name)) DynamicFontsHybridList[name] = it->second;
}

// Loads nothing itself: FixedWidthStroke must have gone through LoadDynamicFont before this call
// to be put on the hybrid list.
void FFont::LoadAllDynamicFonts() {
    HybridListAlwaysDynamic(FixedWidthStroke);
}

// Leaves the hybrid list and the cached engine fonts, so a later LoadDynamicFont can build its
// font anew without loading the resource again.
void FFont::ClearDynamicFonts() {
    DynamicFonts.clear();
}

// Clears the engine font cache as well, unlike ClearDynamicFonts, so resources that failed to load
// are tried again afterwards.
void FFont::ResetStatics() {
    SpriteFontsDisabled = false;
    DynamicFonts.clear();
    DynamicFontsHybridList.clear();
    sKilnFonts.clear();
    mFontTracking2.clear();
    sFontKeys.clear();
    m3DBoundTrackers.clear();
    DF_GlobalCounter = 0;
}

}  // namespace text
