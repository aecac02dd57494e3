// The atlas manager's fonts and font styles, and the hooks through which the text layer reaches them.
#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "core/FConfigCore.h"
#include "core/FLog.h"
#include "engine/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "text/FLoc.h"
#include "text/FTextHost.h"
#include "ui2d/FAssetDoor.h"
#include "ui2d/FAtlasManager.h"
#include "ui2d/FUtil.h"
#include "ui2d/Tessera.h"

namespace ui2d {

namespace {

// Goes before the glyph table's path only: the font "Plain" with the suffix "HD" has the table
// "Atlases/PlainHD" but the picture element "PlainHD.png".
constexpr const char* cFontFolder = "Atlases/";
constexpr const char* cPictureExtension = ".png";
/// Glyph tables are kept in the text form of the bitmap-font format.
constexpr const char* cGlyphTableExtension = ".fnt";

// Gathers what a font needs of its glyph picture into one value, so that the text layer is handed
// no atlas types for it.
text::FSpriteFontFrame FrameOf(const FAtlasElement& element) {
    text::FSpriteFontFrame frame;
    frame.sourceSize = element.SourceSize;
    frame.sourceRect = element.SourceRect;
    frame.uvRect = element.uvRect;
    frame.rotated = element.IsRotated;
    // The element's link to its atlas is weak; if the atlas is gone, textureSize keeps its
    // default.
    if (const FAtlas* atlas = element.Atlas.Get()) frame.textureSize = atlas->TextureSize();
    return frame;
}

/// The glyph table's file as it lies in the assets folder, or as the loader would look for it.
std::string GlyphTableFile(const std::string& configPath) {
    const std::optional<std::filesystem::path> found =
        engine::Resources::Locate(configPath, engine::ResourceKind::Text);
    if (!found) return configPath + cGlyphTableExtension;
    // Works on the path's text alone, and generic_string gives forward slashes on every platform,
    // so the reported name reads the same everywhere.
    return found->lexically_relative(engine::Resources::AssetsFolder()).generic_string();
}

/// The line (from 1) of a byte of the fonts file, for the log and the player.
std::size_t LineAt(std::string_view path, std::ptrdiff_t offset) {
    // The text is read again here because only a byte offset is at hand. Zero stands for an
    // unknown line, either because the text cannot be read or because the offset is negative, as
    // pugixml reports one it cannot tell.
    const std::optional<std::string> text = FUtil::LoadTextAsset(path);
    if (!text || offset < 0) return 0;
    const std::string_view before = std::string_view(*text).substr(0, static_cast<std::size_t>(offset));
    return static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')) + 1;
}

}  // namespace

// Returns a null constant so that a caller can log, note and return in one statement. Outside
// LoadFonts no style is being read and the fault is only logged.
std::nullptr_t FAtlasManager::RefuseFont(FFontFault fault, const std::string& line) {
    core::FLog::KilnError(line);
    if (mStyleFaults) mStyleFaults->push_back(std::move(fault));
    return nullptr;
}

bool FAtlasManager::LoadFonts() {
    // The old styles are destroyed before anything is read. Pointers got earlier from GetFontStyle
    // must not be used afterwards, and a failed reading leaves no styles at all.
    mFontStylesByName.clear();
    mFontsReading = {};
    core::FXmlElement root;
    // The language's own file is tried first and the first one that parses wins; the two are not
    // merged. A file that cannot be read is noted in passedOver.
    for (const std::string& path :
         {text::FLoc::LanguageDirectoryStem() + std::string(cLanguageFontsFile), std::string(cDefaultFontsFile)}) {
        root = FUtil::LoadXmlAsset(path);
        if (root) {
            mFontsReading.file = path;
            break;
        }
        mFontsReading.passedOver.push_back(path);
    }
    if (!root) {
        engine::Log::Error("Failed to load/parse Fonts.xml");
        return false;
    }
    for (pugi::xml_node node : root.Node().children()) {
        // Comments, text and elements of other names are passed over silently.
        if (node.type() != pugi::node_element || std::string_view(node.name()) != cStyleElement) continue;
        auto style = std::make_unique<text::FFontStyle>();
        std::vector<FFontFault> faults;
        // Fonts refused while LoadXML runs land in this local list through RefuseFont. The pointer
        // has to be cleared before the list goes out of scope, or a later refusal would write to a
        // dead object.
        mStyleFaults = &faults;
        const bool loaded = style->LoadXML(root.Wrap(node));
        mStyleFaults = nullptr;
        // A style that fails to load is skipped along with its faults, and reading goes on with
        // the next element.
        if (!loaded) continue;
        // The file is not to be trusted past a second style of one name: the styles read so far stay.
        if (mFontStylesByName.contains(style->Name)) {
            core::FLog::KilnError("Duplicate font style name found! Style=" + style->Name);
            mFontsReading.stoppedAtStyle = style->Name;
            // The offset belongs to the second element, so the reported line is that of the
            // repetition, not of the style that was kept.
            mFontsReading.stoppedAtLine = LineAt(mFontsReading.file, node.offset_debug());
            return false;
        }
        mFontsReading.faultsByStyle[style->Name] = std::move(faults);
        // The key is copied out first so that it does not depend on the style whose pointer is
        // moved in the same call. The style itself stays at its address, so pointers to it last
        // until the next LoadFonts.
        std::string name = style->Name;
        mFontStylesByName.emplace(std::move(name), std::move(style));
    }
    return true;
}

text::FFont* FAtlasManager::LoadFont(const std::string& name, const std::string& elementName,
                                     const std::string& configPath, const text::FTextParams& fontTextParams,
                                     float configScale) {
    // The font is complete before it is registered; if MakeFont throws, neither container has
    // changed.
    return AddFont(MakeFont(name, elementName, configPath, fontTextParams, configScale));
}

engine::Ref<text::FFont> FAtlasManager::MakeFont(const std::string& name, const std::string& elementName,
                                                 const std::string& configPath, const text::FTextParams& fontTextParams,
                                                 float configScale) const {
    // An unknown element name raises the assertion and may yield the fallback element. With sprite
    // fonts disabled no lookup is made, and the font gets a null element and a default frame.
    FAtlasElement* element = text::FFont::SpriteFontsDisabled ? nullptr : GetElementWithName(elementName, false);
    const text::FSpriteFontFrame frame = element ? FrameOf(*element) : text::FSpriteFontFrame{};
    if (mFontsByName.contains(name)) throw std::runtime_error("Duplicate font name found! Font=" + name);
    return engine::Make<text::FFont>(name, element, configPath, fontTextParams, configScale, frame);
}

text::FFont* FAtlasManager::AddFont(engine::Ref<text::FFont> font) {
    // The plain pointer is taken before the reference is moved into mFonts, which owns the font
    // from then on. The name must be free by now, because emplace would leave an existing entry in
    // place; MakeFont checks that.
    text::FFont* added = font.Get();
    mFontsByName.emplace(added->Name(), added);
    mFonts.push_back(std::move(font));
    return added;
}

text::FFont* FAtlasManager::GetOrLoadFontWithNameSize(const std::string& fontName, int pointSize) {
    // A font is found by name alone. If "Plain" was first made at 24 points, asking for it at 30
    // returns the same font and the new size is ignored.
    if (auto found = mFontsByName.find(fontName); found != mFontsByName.end()) return found->second;
    const std::string suffix = Tessera::ResourceSuffix;
    const std::string elementName = fontName + suffix + cPictureExtension;
    const std::string configPath = cFontFolder + fontName + suffix;
    // A font made without its glyph table would draw nothing at its size, where a style without the entry takes
    // the next size it has.
    const engine::Ref<engine::TextAsset> table =
        FAssetDoor::Load<engine::TextAsset>(configPath, engine::ResourceKind::Text);
    if (!table)
        return RefuseFont(
            {fontName, GlyphTableFile(configPath), "is missing"},
            fmt::format("The font {} has no glyph table {}; its style goes without it", fontName, configPath));
    // Told apart from a missing table so that the fault names the right cause; both are found
    // before any font is built.
    if (table->Text().empty())
        return RefuseFont(
            {fontName, GlyphTableFile(configPath), "is empty"},
            fmt::format("The font {} has an empty glyph table {}; its style goes without it", fontName, configPath));
    if (!text::FFont::SpriteFontsDisabled && !GetElementWithName(elementName, false))
        return RefuseFont({fontName, elementName, "is in no loaded atlas"},
                          fmt::format("The font {} has no glyph picture {} in any atlas; its style goes without it",
                                      fontName, elementName));
    // Built but not yet registered: if the glyph check below refuses it, this reference drops it
    // and the name stays free for another try.
    engine::Ref<text::FFont> font =
        MakeFont(fontName, elementName, configPath, text::FTextParams(static_cast<float>(pointSize), 0.0f), 1.0f);
    // With sprite fonts off a table is read only as far as its sizes, so only a drawing font must hold glyphs.
    if (!text::FFont::SpriteFontsDisabled && font->CharInfosByID().empty())
        return RefuseFont({fontName, GlyphTableFile(configPath), "holds no glyph"},
                          fmt::format("The font {} finds no glyph in its glyph table {}; its style goes without it",
                                      fontName, configPath));
    return AddFont(std::move(font));
}

text::FFont* FAtlasManager::GetFontWithName(std::string_view fontName) const {
    if (auto found = mFontsByName.find(fontName); found != mFontsByName.end()) return found->second;
    // Only looks up and never loads. The FontWithName hook asks the same question without logging
    // an error.
    core::FLog::KilnError(fmt::format("Font not loaded: {}", fontName));
    return nullptr;
}

const text::FFontStyle* FAtlasManager::GetFontStyle(std::string_view fontStyleName) const {
    auto found = mFontStylesByName.find(fontStyleName);
    // The manager keeps ownership; the caller only borrows the style.
    return found == mFontStylesByName.end() ? nullptr : found->second.get();
}

text::FFont* FAtlasManager::GetFontWithStyleAndSize(const std::string& fontStyleName, float pointSize) const {
    if (core::FConfigCore::DynamicFonts) {
        // A dynamic font is picked by the style's name alone, and pointSize plays no part. A style
        // without one falls through to its sprite fonts.
        auto dynamic = text::FFont::DynamicFonts.find(text::FFont::ConvertToDynamicFont(fontStyleName));
        if (dynamic != text::FFont::DynamicFonts.end()) return dynamic->second.Get();
    }
    // The scale is needed for the call but dropped here; a caller that has to correct for it uses
    // GetBaseFontWithStyleAndSize.
    float inverse = 1.0f;
    return GetBaseFontWithStyleAndSize(fontStyleName, pointSize, inverse);
}

text::FFont* FAtlasManager::GetBaseFontWithStyleAndSize(std::string_view fontStyleName, float pointSize,
                                                        float& fontResourceScaleInverse) const {
    // Set before the lookup, so an unknown style returns null with a neutral scale rather than
    // whatever the caller's variable held.
    fontResourceScaleInverse = 1.0f;
    const text::FFontStyle* style = GetFontStyle(fontStyleName);
    return style ? style->GetFontBySize(pointSize, fontResourceScaleInverse) : nullptr;
}

int FAtlasManager::GetNextLargerPointSize(std::string_view fontStyleName, int startPointSize) const {
    const text::FFontStyle* style = GetFontStyle(fontStyleName);
    // An unknown style gives -1, which callers have to test before using the result as a size.
    return style ? style->GetNextLargerPointSize(startPointSize) : -1;
}

int FAtlasManager::GetNextSmallerPointSize(std::string_view fontStyleName, int startPointSize) const {
    const text::FFontStyle* style = GetFontStyle(fontStyleName);
    return style ? style->GetNextSmallerPointSize(startPointSize) : -1;
}

void FAtlasManager::InstallTextHost() {
    using text::FTextHost;
    // Fonts that are not loaded are an ordinary question here, not an error.
    FTextHost::FontWithName = [](const std::string& name) -> text::FFont* {
        // The hooks capture nothing and ask Shared() at each call, so they hold no pointer to a
        // manager that has been reset. A call after a reset creates a new manager.
        const auto& fonts = Shared().mFontsByName;
        auto found = fonts.find(name);
        return found == fonts.end() ? nullptr : found->second;
    };
    FTextHost::GetOrLoadFontWithNameSize = [](const std::string& name, int pointSize) -> text::FFont* {
        // Making a font can throw; the text layer gets null instead, just as it does for a refused
        // font.
        try {
            return Shared().GetOrLoadFontWithNameSize(name, pointSize);
        } catch (const std::exception& error) {
            core::FLog::Error(error.what());
            return nullptr;
        }
    };
    FTextHost::StyleWithName = [](const std::string& name) { return Shared().GetFontStyle(name); };
    FTextHost::BaseFontWithStyleAndSize = [](const std::string& name, int pointSize) {
        float inverse = 1.0f;
        return Shared().GetBaseFontWithStyleAndSize(name, static_cast<float>(pointSize), inverse);
    };
    FTextHost::MakeDynamicFontAtlas = [](const std::string& name, engine::Texture* texture) -> FAtlasElement* {
        if (!texture) return nullptr;
        // A second call with the same name swaps the texture and returns the same element, so a
        // font whose texture is remade can keep its element.
        FAtlas* atlas = Shared().LoadAtlasFromTexture(name, texture);
        // The atlas is made from a texture object with no file path, so nothing here could load it
        // again once it was let go.
        atlas->UnloadStrategy = FAtlas::eUnloadStrategy::NeverUnload;
        return atlas->Elements().empty() ? nullptr : atlas->Elements().front().Get();
    };
    FTextHost::AtlasOfElement = [](const FAtlasElement* element) -> const FAtlas* {
        return element ? element->Atlas.Get() : nullptr;
    };
    FTextHost::InlineImage = [](const std::string& name) {
        text::FInlineImage image;
        const FAtlasElement* element = Shared().GetElementWithName(name, false);
        // Null only when the name is unknown and the fallback element is not loaded either; the
        // caller then gets an image with default fields.
        if (!element) return image;
        image.atlas = element->Atlas.Get();
        // The four corners are passed instead of uvRect because they also carry the turn of a
        // picture stored rotated.
        image.uvTopLeft = element->uvTopLeft;
        image.uvTopRight = element->uvTopRight;
        image.uvBottomRight = element->uvBottomRight;
        image.uvBottomLeft = element->uvBottomLeft;
        image.sourceSize = element->SourceSize;
        return image;
    };
}

}  // namespace ui2d
