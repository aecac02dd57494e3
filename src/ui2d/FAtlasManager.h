#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "text/FFont.h"
#include "text/FFontStyle.h"
#include "text/FTextParams.h"
#include "ui2d/FAtlas.h"

namespace ui2d {

/// A file that a sprite font could not be made from, and why: "Atlases/PlainHD.fnt" and "is empty".
struct FFontFault {
    std::string font;
    /// The glyph table's file, or the glyph picture's element name when no loaded atlas holds it.
    std::string file;
    std::string why;
};

/// How the last reading of the font styles went, in the loader's own order: the fonts files passed over, the one
/// the styles came from, the style whose second element ended the reading, and what each registered style's
/// sprite fonts lacked.
struct FFontsReading {
    /// Resource paths without extension, in the order tried; the last is the shared file when neither was read.
    std::vector<std::string> passedOver;
    /// The resource path the styles came from; empty when neither file was read.
    std::string file;
    /// The name of the style met a second time, and the line of that second element (from 1).
    std::string stoppedAtStyle;
    std::size_t stoppedAtLine = 0;
    std::map<std::string, std::vector<FFontFault>, std::less<>> faultsByStyle;
};

/// The one registry of the interface's pictures: every loaded atlas and every element under its name, unique
/// across all atlases. Drawing nodes find their elements here; the driver asks it to upload changed atlas pixels
/// while rendering and, once per frame, to let go of atlases that are no longer drawn.
class FAtlasManager final {
public:
    /// Loading by use count and unloading of atlases no longer drawn; off unless a caller turns it on.
    static inline bool AtlasUnloadingEnabled = false;
    /// Whether atlases look for compressed textures first (with the core switch of the same meaning).
    static inline bool CompressedAtlasesEnabled = false;
    /// Atlases last drawn more frames ago than this may be unloaded.
    static constexpr int cUnusedFrames = 5;

    /// The driver's one manager, made on first use; reset when the driver ends.
    static FAtlasManager& Shared();
    static void ResetShared();

    /// The atlas at atlasPath (frame list and texture at the path plus the resolution suffix, info file at the path
    /// plus "Info"); null when one of that name is loaded already. Raises std::runtime_error for a malformed frame
    /// list or an element name that another atlas holds; nothing is registered then.
    FAtlas* LoadAtlas(const std::string& atlasPath, FAtlas::eUnloadStrategy unloadStrategy,
                      engine::FilterMode filterMode);
    /// One picture as an atlas of one element named imagePath, never unloaded.
    FAtlas* LoadImage(const std::string& imagePath, engine::FilterMode filterMode);
    FAtlas* ActuallyLoadAtlasOrImage(const std::string& name, const std::string& imagePath, const std::string& dataPath,
                                     const std::string& infoPath, FAtlas::eUnloadStrategy unloadStrategy,
                                     engine::FilterMode filterMode);
    /// A dynamic atlas of the index at dynamicAtlasPath with a cache of that size; null when one of that name is
    /// loaded already.
    FAtlas* LoadDynamicAtlas(const std::string& dynamicAtlasPath, int cacheWidth, int cacheHeight,
                             FAtlas::eUnloadStrategy unloadStrategy);
    /// Registers an atlas made elsewhere (a dynamic atlas); null when its name is taken. It takes the next index.
    FAtlas* AddAtlasOfKind(engine::Ref<FAtlas> atlas);
    /// A texture made at run time: a known name takes the new texture and keeps its elements.
    FAtlas* LoadAtlasFromTexture(const std::string& name, engine::Texture* texture);

    bool DoesContainAtlas(std::string_view name) const { return GetAtlas(name) != nullptr; }
    FAtlas* GetAtlas(std::string_view name) const;
    std::vector<FAtlas*> GetAtlasCaseInsensitiveFragment(std::string_view fragment) const;
    void UnloadAtlas(std::string_view atlasPath) { ActuallyUnloadAtlasOrImage(atlasPath); }
    void UnloadImage(std::string_view imagePath) { ActuallyUnloadAtlasOrImage(imagePath); }
    void ActuallyUnloadAtlasOrImage(std::string_view name);

    /// Loads or unloads each atlas by its users; `onTexturesChanged` runs for each that changed.
    template <class F>
    void LoadUnloadAtlases(F&& onTexturesChanged) {
        for (const engine::Ref<FAtlas>& atlas : mAtlases)
            if (atlas->LoadUnload()) onTexturesChanged();
    }
    /// The atlases whose textures were let go because nothing drew them lately; empty when unloading is off.
    std::vector<FAtlas*> UnloadUnusedAtlases(int frameCount, float time);
    void ResetUseCount3d();
    void Flush();
    void OnDestroy();

    /// The element of that name. Unknown: null when nullOk, else an assertion and the "WhiteSquare.png" element.
    FAtlasElement* GetElementWithName(std::string_view elementName, bool nullOk) const;

    // Fonts and styles (FAtlasManagerFonts.cpp).
    /// Reads the font styles from the language's "Fonts" file, else "Data/Fonts"; loaded fonts stay. False, with
    /// an error, when neither can be read, or at a second style of one name (the styles before it stay).
    bool LoadFonts();
    const FFontsReading& LastFontsReading() const { return mFontsReading; }
    /// A sprite font drawn from the element of that name; raises std::runtime_error when the name is taken.
    text::FFont* LoadFont(const std::string& name, const std::string& elementName, const std::string& configPath,
                          const text::FTextParams& fontTextParams, float configScale);
    text::FFont* LoadFont(const std::string& name, const std::string& elementName, const std::string& configPath,
                          float configScale) {
        return LoadFont(name, elementName, configPath, text::FTextParams(), configScale);
    }
    text::FFont* GetOrLoadFontWithNameSize(const std::string& fontName, int pointSize);
    /// The loaded font of that name; null, with an error, for one that is not loaded.
    text::FFont* GetFontWithName(std::string_view fontName) const;
    const text::FFontStyle* GetFontStyle(std::string_view fontStyleName) const;
    /// The style's dynamic font while dynamic fonts are on and it has one, else its sprite font for that size.
    text::FFont* GetFontWithStyleAndSize(const std::string& fontStyleName, float pointSize) const;
    text::FFont* GetBaseFontWithStyleAndSize(std::string_view fontStyleName, float pointSize,
                                             float& fontResourceScaleInverse) const;
    int GetNextLargerPointSize(std::string_view fontStyleName, int startPointSize) const;
    int GetNextSmallerPointSize(std::string_view fontStyleName, int startPointSize) const;
    const std::vector<engine::Ref<text::FFont>>& Fonts() const { return mFonts; }
    /// Points the text layer's hooks (fonts, styles, glyph pages, inline images) at the shared manager.
    static void InstallTextHost();

    const std::vector<engine::Ref<FAtlas>>& Atlases() const { return mAtlases; }
    const std::vector<engine::Ref<FAtlasElement>>& AllElements() const { return mAllElements; }
    int NextAtlasIndex() const { return mNextAtlasIndex; }

    static constexpr std::string_view cFallbackElement = "WhiteSquare.png";
    /// The font styles' files: the language folder's own, else the shared one, each a root of "Style" elements.
    static constexpr std::string_view cLanguageFontsFile = "/Fonts";
    static constexpr std::string_view cDefaultFontsFile = "Data/Fonts";
    static constexpr const char* cStyleElement = "Style";

private:
    void AddAtlas(FAtlas& atlas);
    /// A sprite font read from its files, not yet registered; raises std::runtime_error when the name is taken.
    engine::Ref<text::FFont> MakeFont(const std::string& name, const std::string& elementName,
                                      const std::string& configPath, const text::FTextParams& fontTextParams,
                                      float configScale) const;
    text::FFont* AddFont(engine::Ref<text::FFont> font);
    /// Logs why a sprite font is not made and, while a style is being read, notes it against that style.
    std::nullptr_t RefuseFont(FFontFault fault, const std::string& line);
    int TakeAtlasIndex() { return mNextAtlasIndex++; }

    std::vector<engine::Ref<FAtlas>> mAtlases;
    std::vector<engine::Ref<FAtlasElement>> mAllElements;
    std::map<std::string, FAtlasElement*, std::less<>> mAllElementsByName;
    int mNextAtlasIndex = 0;
    std::vector<engine::Ref<text::FFont>> mFonts;
    std::map<std::string, text::FFont*, std::less<>> mFontsByName;
    std::map<std::string, std::unique_ptr<text::FFontStyle>, std::less<>> mFontStylesByName;
    FFontsReading mFontsReading;
    /// The faults of the style being read, while LoadFonts reads one.
    std::vector<FFontFault>* mStyleFaults = nullptr;
};

}  // namespace ui2d
