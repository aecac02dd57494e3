#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/font/Font.h"
#include "text/FCharInfo.h"
#include "text/FKerningPairs.h"
#include "text/FTextParams.h"

namespace ui2d {
class FAtlasElement;
}

namespace text {

/// The shader preset that glyph quads are drawn with; inline images use Normal.
enum class FFontShader {
    Default,
    Normal,
    DynamicFont,
    DynamicFontOutline,
    DynamicFontOutlineShadow,
    DynamicFontShadow
};

/// Where a sprite font's glyph pictures lie: its atlas element's size in points, its place in the packed source
/// (points), its texture coordinates, whether the packer turned it, and the atlas texture's size in pixels.
struct FSpriteFontFrame {
    engine::Vector2 sourceSize{0.0f};
    engine::Rect sourceRect;
    engine::Rect uvRect;
    bool rotated = false;
    engine::Vector2 textureSize{1.0f};
};

/// One font of the game's text: either a bitmap font whose glyphs are packed into an atlas element and described
/// by a glyph configuration text, or a TrueType font that the engine draws into its own texture on request, at any
/// size. It holds the glyph metrics and kerning the layout needs, its line height and vertical centring, and, for
/// dynamic fonts, the labels to redraw when the engine moves its glyphs.
class FFont final : public engine::Object {
public:
    static constexpr char16_t ASCII_NEWLINE = u'\n';
    static constexpr char16_t ASCII_SPACE = u' ';
    static constexpr char16_t ASCII_NB_SPACE = 0x00A0;
    static constexpr char16_t ASCII_HYPHEN_MINUS = u'-';
    static constexpr char16_t ASCII_LINEHEIGHT_REFERENCE = u'M';
    static constexpr bool cConvertBitmapFontsToDynamicFontsWhenPossible = true;

    static constexpr const char* DefaultStyleStroke = "DefaultStyleStroke";
    static constexpr const char* DefaultStyleStrokeDrop = "DefaultStyleStrokeDrop";
    static constexpr const char* DefaultStyle = "DefaultStyle";
    static constexpr const char* DefaultStyleLight = "DefaultStyleLight";
    static constexpr const char* DefaultStyleLightStroke = "DefaultStyleLightStroke";
    static constexpr const char* Plain = "Plain";
    static constexpr const char* FixedWidthStroke = "FixedWidthStroke";
    static constexpr const char* CardName = "CardName";
    static constexpr const char* HUDNumbers = "HUDNumbers";
    static constexpr const char* DefaultDynamicMax = "DynamicMax_DefaultStyleStroke";
    static constexpr const char* cDynamicPrefix = "Dynamic_";
    static constexpr const char* cDynamicMaxPrefix = "DynamicMax_";

    /// Tab, carriage return and line feed: requested with the text, but no font has a glyph for them.
    static constexpr bool IsControlWithoutGlyph(char16_t c) { return c == u'\t' || c == u'\n' || c == u'\r'; }

    /// Glyph requests of one engine font at one pixel size and style. It remembers every character it was ever
    /// asked for, and each request draws them all again, so that a rebuilt texture still holds them.
    class KilnCharacterFontTracking {
    public:
        engine::Ref<engine::Font> KilnFont;
        int Size = 0;
        engine::FontStyle Style = engine::FontStyle::Normal;
        std::set<char16_t> usedCharacters;
        std::u16string mMinimalRequestString;
        int RequestCount = 0;
        bool UsedBy3DUI = false;
        std::map<char16_t, engine::GlyphInfo> mKilnCharInfo;
        bool EventRegistered = false;
        int TextureRebuildCount = 0;
        std::int64_t LastTrackedFrame = 0;
        bool mExpectingTextureRebuild = false;

        void Init(engine::Font* font, int size, engine::FontStyle style, const std::string& trackingName);
        /// True when the text held a character not tracked before.
        bool Track(std::u16string_view text);
        void MakeKilnRequestDirect();
        KilnCharacterFontTracking() = default;
        KilnCharacterFontTracking(const KilnCharacterFontTracking&) = delete;
        KilnCharacterFontTracking& operator=(const KilnCharacterFontTracking&) = delete;
        ~KilnCharacterFontTracking();

        /// Draws the request string and gathers its glyphs; false when a character of forText that the font has
        /// cannot be drawn.
        bool MakeKilnRequest(bool internalChained3DUpdate, std::u16string_view forText = {});
        bool HasGlyph(char16_t c) const { return mKilnCharInfo.contains(c); }
        bool TryGetCharInfo(char16_t c, engine::GlyphInfo& info) const;
        void Reset();
        void RegisterCallbacksFor3DNodes();
        void OnFontTextureRebuilt(engine::Font* changedFont);

    private:
        bool GatherGlyphs(std::u16string_view forText);
    };

    /// A font without glyphs yet.
    FFont(std::string name, ui2d::FAtlasElement* element);
    /// A sprite font read from its glyph configuration text.
    FFont(std::string name, ui2d::FAtlasElement* element, std::string configPath, const FTextParams& fontTextParams,
          float configScale, const FSpriteFontFrame& frame);
    ~FFont() override;

    FFontShader FontShader() const { return mShader; }
    const std::string& Name() const { return _name; }
    const std::map<char16_t, std::shared_ptr<FCharInfo>>& CharInfosByID() const { return _charInfosByID; }
    const std::map<std::int32_t, float>* KerningInfos() const { return _kerningInfos ? &*_kerningInfos : nullptr; }
    float PointSize() const { return _fontTextParams.PointSize(); }
    float ScaledLineHeightOffset() const { return _fontTextParams.scaledLineHeightOffset; }
    float ScaledKerningOffset() const { return _fontTextParams.scaledKerningOffset; }
    float LineHeight() const;
    float VerticalCenteringOffset() const { return mVerticalCenteringOffset; }
    ui2d::FAtlasElement* element() const { return _element; }
    bool IsDynamic() const { return mIsDynamic; }
    engine::Font* KilnFont() const { return mKilnFont.Get(); }
    const FKerningPairs* DynamicKerningPairs() const { return mDyanimcKerningPairs.get(); }

    bool HasCharacter(char16_t letter) const;
    bool HasMissingChars(std::u16string_view text) const;
    std::set<char16_t> GetMissingChars(std::u16string_view text) const;
    bool TryGetVisualAdjustmentsBySize(float pointSize, engine::Vector4& adjustments) const;
    bool TryGetTypesettingOffsetsBySize(float pointSize, engine::Vector3& offsets) const;
    void UpdateFromSpriteFont(const std::string& name);

    // Glyph requests of a dynamic font, and the labels it redraws when the engine moves its glyphs.
    bool WrappedRequestCharactersInTexture(std::u16string_view text, int size, engine::FontStyle style);
    bool WrappedGetCharacterInfo(char16_t letter, engine::GlyphInfo& info, int requestSize,
                                 engine::FontStyle style) const;
    static void PerFrameRequestCharacters(KilnCharacterFontTracking& tracker);
    bool RequestCharacters(std::u16string_view text, int size);
    int GetAlasVersion(int size) const;
    static KilnCharacterFontTracking& GetTracking(engine::Font* font, int size, engine::FontStyle style,
                                                  const std::string& trackingName);
    static int KilnFontKey(engine::Font* font);
    void OnFontRebuilt(engine::Font* font);
    /// Lists a label that shows this font; the same label may be listed more than once.
    void TrackLabel(engine::Object* label) { mDFontLabels.emplace_back(label); }
    bool IsTracking(const engine::Object* label) const;
    int ClearOldLabelRefs();
    static void ClearDFLabelTracking();

    // Name rules between styles and their dynamic fonts.
    static std::string ConvertToDynamicFont(const std::string& fontName);
    static std::string ConvertToDynamicFontHybridList(const std::string& fontName);
    static std::string ConvertToDynamicFontToSpriteFont(const std::string& fontName);
    static std::string GetMaxFallBackFont(const std::string& fontName);
    static std::string GetFallBackFont(const FFont* fontToConsider, const std::string& fontStyleName,
                                       std::u16string_view failString, bool& isMaxFallback);

    static FFont* LoadDynamicFont(const std::string& fontName, FFontShader shader, const std::string& fontResource,
                                  float lineHeightOffset, engine::Vector4 offsetAdjustment, float spacingMult,
                                  engine::Vector4 shadowColor, engine::Vector4 outlineColor, float outlineMult,
                                  float scaleHack);
    static std::optional<std::vector<int>> SetEquivalentStaticSizes(const std::string& name, FFont& parent);
    static void HybridListAlwaysDynamic(const std::string& baseFontStyle);
    static void LoadAllDynamicFonts();
    static void ClearDynamicFonts();
    /// Every static back to its start: fonts, engine-font cache and trackers. For shut-down and tests.
    static void ResetStatics();

    engine::Vector4 mDynamicOffsetAdjustment{0.0f};
    float mDynamicSpacingMult = 1.0f;
    float mDynamicPointScaleMult = 1.0f;
    engine::Vector4 ShadowColor{0.0f};
    engine::Vector4 OutlineColor{0.0f};
    float mOutlineMult = 1.0f;
    std::optional<std::vector<int>> mAvailablePointSizes;
    float mLineHeightMult = 1.0f;
    std::string mKilnFontName;
    std::map<int, engine::Ref<FFont>> mSpritFontRefs;
    int DFHashCode = 0;
    int DFInstanceID = 0;
    int CrossSizeAtlasVersion = 0;
    std::map<int, std::set<char16_t>> RequestedCharHistory;
    std::map<int, int> AtlasVersion;
    std::vector<KilnCharacterFontTracking*> mThisFontsTrackers;

    static inline bool SpriteFontsDisabled = false;
    static inline std::map<std::string, engine::Ref<FFont>> DynamicFonts;
    static inline std::map<std::string, engine::Ref<FFont>> DynamicFontsHybridList;
    static inline std::map<std::string, engine::Ref<engine::Font>> sKilnFonts;
    static inline std::map<int, std::unique_ptr<KilnCharacterFontTracking>> mFontTracking2;
    static inline std::map<const engine::Font*, int> sFontKeys;
    static inline std::vector<KilnCharacterFontTracking*> m3DBoundTrackers;
    static inline int DF_GlobalCounter = 0;

private:
    void LoadAndParseConfigFile(const FSpriteFontFrame& frame);
    void ParseCommonLine(const std::vector<std::string_view>& tokens, const FSpriteFontFrame& frame);
    void ParseCharLine(const std::vector<std::string_view>& tokens, const FSpriteFontFrame& frame);
    void ParseKerningLine(const std::vector<std::string_view>& tokens);

    std::vector<engine::Weak<engine::Object>> mDFontLabels;
    engine::Ref<engine::Font> mKilnFont;
    bool mIsDynamic = false;
    std::unique_ptr<FKerningPairs> mDyanimcKerningPairs;
    FFontShader mShader = FFontShader::Default;
    std::string _name;
    ui2d::FAtlasElement* _element = nullptr;
    std::string _configPath;
    std::map<char16_t, std::shared_ptr<FCharInfo>> _charInfosByID;
    std::optional<std::map<std::int32_t, float>> _kerningInfos;
    float _lineHeight = 0.0f;
    int _configWidth = 0;
    float mVerticalCenteringOffset = 0.0f;
    float _configRatio = 1.0f;
    float _configScale = 1.0f;
    FTextParams _fontTextParams;
};

}  // namespace text
