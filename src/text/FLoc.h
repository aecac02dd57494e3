#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/FXmlElement.h"
#include "engine/Math.h"
#include "text/FCulture.h"
#include "text/FLocFormat.h"

namespace text {

/// The game's localisation: the string table of the current language with its id-prefix remaps, the image-name
/// and font-colour tables, the language folder chosen for a locale through a chain of fall-backs, the per-language
/// fixes applied as a table loads (right-to-left shaping, Thai marks, Devanagari glyphs), look-ups, and texts
/// formatted with the UI culture. Main thread only.
class FLoc {
public:
    /// Answers a label-markup element that the markup does not know itself; none or "" adds nothing.
    using SpecialXMLNodeFunc = std::function<std::optional<std::string>(const core::FXmlElement& node)>;
    /// The platform's default locale as it reports it ("pt_BR", "en-US"); "" when it has none.
    using LocaleProvider = std::function<std::string()>;

    static void SetLocaleAndLanguage(std::string locale, std::string language);
    static void CorrectLocalaleAndLanguageStrings(std::string& locale, std::string& language);

    static std::string GetString(const std::string& name, bool quiet = false);
    template <class... A>
    static std::string Format(const std::string& formatName, A&&... args) {
        return FormatArgs(formatName, {FLocFormat::Arg(std::forward<A>(args))...});
    }
    template <class... A>
    static std::string FormatRaw(const std::string& rawFormatString, A&&... args) {
        return FormatRawArgs(rawFormatString, {FLocFormat::Arg(std::forward<A>(args))...});
    }
    static std::string FormatArgs(const std::string& formatName, const std::vector<FFormatArg>& args);
    static std::string FormatRawArgs(const std::string& rawFormatString, const std::vector<FFormatArg>& args);

    static std::string GetImageName(const std::string& name, bool quiet = false);
    static std::string GetFontColorAsHexString(const std::string& name);
    static engine::Color GetFontColor(const std::string& name, engine::Color defaultColor);

    /// Installs a resolver once per owner and key: adding it again replaces it.
    static void AddSpecialXMLNodeFunc(const void* owner, std::string_view key, SpecialXMLNodeFunc function);
    static void RemoveSpecialXMLNodeFunc(const void* owner, std::string_view key);
    /// The answer of the resolver installed last; none when there is none.
    static std::optional<std::string> ParseSpecialTag(const core::FXmlElement& node);

    static std::string GetFormattedTime(double seconds);
    static std::string PseudoLocString(const std::string& text) { return "<--" + text + "-->"; }

    static bool LoadStrings();
    static bool LoadImageNames(const std::string& filename);
    static void LoadImageNamesXml(const core::FXmlElement& root);
    static void LoadStringsXml(const core::FXmlElement& root);

    static const std::string& SystemLocale();
    static const std::string& SystemLanguage();
    static const FCulture& SystemCulture();
    static const FCulture& UICulture() { return mUICulture; }
    static const std::string& UILanguage() { return mUILanguage; }
    static const std::string& UILanguageShort() { return mUILanguageShort; }
    static const std::string& DesiredLanguage() { return mDesiredLanguage; }
    static const std::vector<std::string>& AdditionalAtlases() { return mAdditionalAtlases; }
    static const std::string& LanguageDirectoryStem() { return mLanguageDirectoryStem; }

    /// Where the platform's locale comes from; the desktop reads LANG when this is not set.
    static inline LocaleProvider DefaultLocaleProvider;

    static inline std::optional<std::string> FontXml;
    /// The loaded string table is Arabic or Hebrew.
    static inline bool IsRightToLeft = false;

    /// Back to the start values, the cached device locale included.
    static void Reset();

private:
    struct SpecialFunc {
        const void* owner;
        std::string key;
        SpecialXMLNodeFunc function;
    };

    static bool TryStringTable(const std::string& folder);
    static void LoadImageNamesForLocale(const std::string& locale, const std::string& language);
    static std::string FixForLanguage(const std::string& text);
    static void AddString(const std::string& id, std::string text, std::string_view duplicateLine);

    static inline std::map<std::string, std::string> mStrings;
    static inline std::map<std::string, std::string> mRemaps;
    static inline std::map<std::string, std::string> mImageNames;
    static inline std::map<std::string, std::string> mFontColors;
    static inline std::vector<std::string> mAdditionalAtlases;
    static inline std::string mLanguageDirectoryStem;
    static inline std::string mImageNamesLanguageDirectoryStem;
    static inline FCulture mUICulture = FCulture::Invariant();
    static inline std::vector<SpecialFunc> mSpecialXMLNodeFunc;
    static inline std::optional<std::string> mSystemLocale;
    static inline std::optional<std::string> mSystemLanguage;
    static inline std::optional<FCulture> mSystemCulture;
    static inline std::string mUILanguage = "en";
    static inline std::string mUILanguageShort = "en";
    static inline std::string mDesiredLanguage = "en";
};

}  // namespace text
