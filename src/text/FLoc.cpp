/*
 * Loads the strings, image names and font colours of one language into static state and answers
 * look-ups from it. SetLocaleAndLanguage drives the loading: it normalises both codes, picks the
 * culture and tries folders from the most specific to English. The folder that is being read also
 * decides the text direction and the script fixes given to its strings. Image names go through a
 * folder chain of their own, laid over the English ones. A failed look-up answers an empty string
 * or the caller's default instead of throwing. The system locale, language and culture are worked
 * out on first use and kept until Reset.
 */
#include "text/FLoc.h"

#include <fmt/format.h>

#include <cstdlib>
#include <sstream>

#include "core/FCoreUtil.h"
#include "core/FLog.h"
#include "core/FParse.h"
#include "engine/resources/Resources.h"
#include "text/DevanagariShaper.h"
#include "text/RightToLeftText.h"
#include "text/ThaiGlyphAdjuster.h"
#include "text/Utf16.h"
#include "ui2d/FUtil.h"

namespace text {
namespace {

using core::FLog;

constexpr const char* cLanguagesFolder = "Languages/";
constexpr const char* cStringTableFile = "/StringTable";
constexpr const char* cImageNamesFile = "/LocImageNames";
constexpr const char* cDefaultLocale = "en-US";
constexpr const char* cDefaultLanguage = "en";

/// Inner XML is taken as it stands, entities included: the label markup parses it later.
constexpr unsigned cStringTableParse =
    (pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_comments) & ~pugi::parse_escapes;
// Writes nodes back without indentation or new escapes, so that the text comes out as it was read.
constexpr unsigned cInnerXmlFormat = pugi::format_raw | pugi::format_no_escapes | pugi::format_no_declaration;

// Without a dash, find answers npos and substr gives the whole string: "pt-BR" becomes "pt" and
// "en" stays "en".
std::string UpToFirstDash(const std::string& s) {
    return s.substr(0, s.find('-'));
}

std::optional<std::string> LoadText(const std::string& path) {
    return ui2d::FUtil::LoadTextAsset(path);
}

// Prints the children alone, so the element's own tag is left out while tags nested in the text
// are kept.
std::string InnerXml(pugi::xml_node node) {
    std::ostringstream out;
    for (pugi::xml_node child : node.children()) child.print(out, "", cInnerXmlFormat);
    return out.str();
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Narrowing to one UTF-16 unit loses nothing for the escapes read here: four hex digits reach at
// most FFFF, and three octal digits 777, which is 511.
void AppendCodePoint(std::string& out, char32_t c) {
    out += ToUtf8(std::u16string(1, static_cast<char16_t>(c)));
}

/// Backslash escapes as regular expressions write them: \n, \t, \\, \uXXXX, \xXX, octal and the rest. A lone
/// backslash at the end stays as it is.
std::string UnescapeBackslashes(const std::string& text) {
    constexpr int cHexBase = 16;
    constexpr int cOctalBase = 8;
    constexpr int cMaxOctalDigits = 3;
    constexpr int cUnicodeDigits = 4;
    constexpr int cByteDigits = 2;
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 >= text.size()) {
            out.push_back(text[i]);
            continue;
        }
        const char e = text[++i];
        const auto hex = [&](int digits) -> std::optional<char32_t> {
            // Here i stands on the escape letter, so the last digit sits at i + digits and must
            // lie inside the text. It moves on only once every digit has proved valid, so after a
            // failed read the letter and what follows are copied as plain text: \xZ1 gives xZ1.
            if (i + digits >= text.size()) return std::nullopt;
            char32_t v = 0;
            for (int k = 1; k <= digits; ++k) {
                const int d = HexDigit(text[i + k]);
                if (d < 0) return std::nullopt;
                v = v * cHexBase + static_cast<char32_t>(d);
            }
            i += static_cast<std::size_t>(digits);
            return v;
        };
        switch (e) {
            case 'n': out.push_back('\n'); break;
            case 't': out.push_back('\t'); break;
            case 'r': out.push_back('\r'); break;
            case 'a': out.push_back('\a'); break;
            case 'b': out.push_back('\b'); break;
            case 'f': out.push_back('\f'); break;
            case 'v': out.push_back('\v'); break;
            case 'e': out.push_back('\x1B'); break;
            case 'u':
            case 'x': {
                const auto v = hex(e == 'u' ? cUnicodeDigits : cByteDigits);
                if (v)
                    AppendCodePoint(out, *v);
                else
                    out.push_back(e);
                break;
            }
            default:
                // Takes at most three digits, the first included: \101 runs through 1 and 8 to 65,
                // the letter A, and in \1012 the final 2 stays text.
                if (e >= '0' && e <= '7') {
                    char32_t v = static_cast<char32_t>(e - '0');
                    for (int k = 1;
                         k < cMaxOctalDigits && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '7'; ++k)
                        v = v * cOctalBase + static_cast<char32_t>(text[++i] - '0');
                    AppendCodePoint(out, v);
                } else {
                    // Any other character stands for itself without its backslash, which is also
                    // how a doubled backslash becomes a single one.
                    out.push_back(e);
                }
        }
    }
    return out;
}

/// The platform's locale from LANG ("pt_BR.UTF-8"); none for C and POSIX.
std::string LocaleFromEnvironment() {
    const char* lang = std::getenv("LANG");
    // getenv answers null for an unset variable, and a string must not be built from null.
    std::string value = lang ? lang : "";
    // Cuts off the encoding and the modifier: "pt_BR.UTF-8" becomes "pt_BR".
    value = value.substr(0, value.find_first_of(".@"));
    if (value == "C" || value == "POSIX") return "";
    return value;
}

}  // namespace

// Goes back to the state before a language was set. With the system values dropped too, the next
// SystemLocale asks DefaultLocaleProvider or the environment again.
void FLoc::Reset() {
    mStrings.clear();
    mRemaps.clear();
    mImageNames.clear();
    mFontColors.clear();
    mAdditionalAtlases.clear();
    FontXml.reset();
    mLanguageDirectoryStem.clear();
    mImageNamesLanguageDirectoryStem.clear();
    mUICulture = FCulture::Invariant();
    mSpecialXMLNodeFunc.clear();
    IsRightToLeft = false;
    mSystemLocale.reset();
    mSystemLanguage.reset();
    mSystemCulture.reset();
    mUILanguage = mUILanguageShort = mDesiredLanguage = cDefaultLanguage;
}

// Changes both arguments in place. The locale is put right first, though the language step needs
// only its script: "zh" with "zh-Hans-CN" becomes "zh-CN", and without "Hans" it becomes "zh-TW".
// The codes "in" and "iw" are old ones for Indonesian and Hebrew.
void FLoc::CorrectLocalaleAndLanguageStrings(std::string& locale, std::string& language) {
    if (locale.empty())
        locale = cDefaultLocale;
    else
        for (char& c : locale)
            if (c == '_') c = '-';
    if (language.empty())
        language = cDefaultLanguage;
    else if (language.find("zh") != std::string::npos)
        language = locale.find("Hans") != std::string::npos ? "zh-CN" : "zh-TW";
    else if (language == "in")
        language = "id";
    else if (language == "cs")
        language = "cz";
    else if (language == "iw")
        language = "he";
}

// The stem is set before loading because LoadStrings and FixForLanguage read it. After a failure
// it keeps the folder just tried, so the caller has to go on to the next.
bool FLoc::TryStringTable(const std::string& folder) {
    mLanguageDirectoryStem = cLanguagesFolder + folder;
    return LoadStrings();
}

void FLoc::SetLocaleAndLanguage(std::string locale, std::string language) {
    CorrectLocalaleAndLanguageStrings(locale, language);
    FLog::Log("Setting locale to: " + locale);
    FLog::Log("Setting language to: " + language);
    mUILanguage = mDesiredLanguage = language;

    if (auto culture = FCulture::FromName(locale)) {
        mUICulture = *culture;
    } else {
        FLog::Error("Tried to set an unknown locale!");
        // The default locale must be known to FCulture, as this result is used without a test.
        mUICulture = *FCulture::FromName(cDefaultLocale);
    }

    // For "pt_BR" and "pt" the folders tried are pt-BR, then pt, and en at the very end.
    // mUILanguage takes a shortened code only when that folder has loaded, while mDesiredLanguage
    // keeps the language asked for.
    const bool loaded = [&] {
        if (TryStringTable(locale)) return true;
        FLog::Error("Could not find string table for locale! Trying language.");
        if (TryStringTable(language)) return true;
        FLog::Error("Could not find string table for language! Trying to split language to remove locale code.");
        if (TryStringTable(UpToFirstDash(language))) {
            mUILanguage = UpToFirstDash(language);
            return true;
        }
        FLog::Error("Could not find string table for language! Trying to split locale to get language code.");
        if (TryStringTable(UpToFirstDash(locale))) {
            mUILanguage = UpToFirstDash(locale);
            return true;
        }
        FLog::Error("Could not find string table for locale!  Defaulting to English.");
        mUILanguage = language;
        return TryStringTable(cDefaultLanguage);
    }();
    if (!loaded) {
        engine::Resources::Expect(fmt::format("{}{}{}", cLanguagesFolder, cDefaultLanguage, cStringTableFile),
                                  engine::ResourceKind::Text, ".xml");
        FLog::Error("Tried to fall back to english and still could not load strings.");
    }
    // Derived after the chain, which may have changed mUILanguage: "zh-TW" gives "zh".
    mUILanguageShort = UpToFirstDash(mUILanguage);

    LoadImageNamesForLocale(locale, language);
}

void FLoc::LoadImageNamesForLocale(const std::string& locale, const std::string& language) {
    // Formatted, not joined by +, which g++ 12 at -O2 wrongly warns overruns the string's inline buffer.
    const std::string english = fmt::format("{}{}{}", cLanguagesFolder, cDefaultLanguage, cImageNamesFile);
    // English is read first as a base. The tables read after it overwrite names and colours by
    // key, so those a translation lacks stay English.
    if (!LoadImageNames(english)) {
        engine::Resources::Expect(english, engine::ResourceKind::Text, ".xml");
        FLog::Error("Could not load english LocImageNames!");
    }
    const auto tryFolder = [](const std::string& folder) {
        mImageNamesLanguageDirectoryStem = cLanguagesFolder + folder;
        return LoadImageNames(mImageNamesLanguageDirectoryStem + cImageNamesFile);
    };
    if (tryFolder(locale)) return;
    FLog::Error("Could not find image name table for locale! Trying language.");
    if (tryFolder(language)) return;
    FLog::Error("Could not find image name table for language! Trying to split language to remove locale code.");
    if (!tryFolder(UpToFirstDash(language))) {
        FLog::Error("Could not find image name table for language! Trying to split locale to get language code.");
        const std::string localeLanguage = UpToFirstDash(locale);
        // By now the stem names a folder that failed, so it is set back to English unless the
        // locale's language loads. When that language is English itself, its table has already
        // been read above and only the stem needs setting.
        if (localeLanguage != cDefaultLanguage && !tryFolder(localeLanguage)) {
            FLog::Error("Could not find image name table for locale!  Defaulting to English.");
            mImageNamesLanguageDirectoryStem = std::string(cLanguagesFolder) + cDefaultLanguage;
        } else if (localeLanguage == cDefaultLanguage) {
            mImageNamesLanguageDirectoryStem = std::string(cLanguagesFolder) + cDefaultLanguage;
        }
    }
    FLog::Log("Using image names language folder: " + mImageNamesLanguageDirectoryStem);
}

// The slash ties each code to the start of the folder name, so "Languages/ar-SA" counts as Arabic.
// Strings are fixed once, while loading, and look-ups answer them ready for display.
std::string FLoc::FixForLanguage(const std::string& text) {
    const std::string& stem = mLanguageDirectoryStem;
    if (stem.find("/ar") != std::string::npos) return RightToLeftText::FixAr(text);
    if (stem.find("/he") != std::string::npos) return RightToLeftText::FixHe(text);
    if (stem.find("/th") != std::string::npos) {
        if (ThaiGlyphAdjuster::IsThaiString(text)) return ThaiGlyphAdjuster::Adjust(text);
        return text;
    }
    if (stem.find("/hi") != std::string::npos) return DevanagariShaper::Correct(text);
    return text;
}

void FLoc::AddString(const std::string& id, std::string text, std::string_view duplicateLine) {
    // try_emplace keeps the first string of an id, so a later table can add ids but not replace
    // them. duplicateLine may view a caller's temporary, which lives until this call has returned.
    if (!mStrings.try_emplace(id, std::move(text)).second) FLog::Error(duplicateLine);
}

bool FLoc::LoadStrings() {
    // Cleared before the checks, so a failed try leaves no strings of an earlier language behind.
    mStrings.clear();
    if (mLanguageDirectoryStem.empty()) return false;
    const std::string tablePath = mLanguageDirectoryStem + cStringTableFile;
    const std::optional<std::string> source = LoadText(tablePath);
    if (!source) return false;
    // Set only once the table's text has been found, so a missing folder does not change the
    // direction.
    IsRightToLeft = mLanguageDirectoryStem.find("/ar") != std::string::npos ||
                    mLanguageDirectoryStem.find("/he") != std::string::npos;

    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_string(source->c_str(), cStringTableParse);
    // A malformed table is logged but still counts as found: pugixml keeps the nodes it parsed
    // before the error, their strings are used, and no further folder is tried.
    if (!parsed) FLog::Error(fmt::format("Malformed string table {}: {}", tablePath, parsed.description()));
    const auto attribute = [](pugi::xml_node node, const char* name) -> std::optional<std::string> {
        pugi::xml_attribute a = node.attribute(name);
        if (!a) return std::nullopt;
        // The parse options leave entities alone, so attribute values have to be unescaped by
        // hand.
        return core::FCoreUtil::UnEscapeXML(a.value());
    };
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling())
        if (node.type() == pugi::node_element) {
            for (pugi::xml_node element : node.children()) {
                // The parse options keep comments and white space as nodes, which must be passed
                // over here.
                if (element.type() != pugi::node_element) continue;
                const std::string_view kind = element.name();
                if (kind == "string") {
                    const auto id = attribute(element, "name");
                    if (!id) continue;
                    // The script fix runs while backslash escapes are still written out; they are
                    // resolved after it, so control characters such as line breaks are put in
                    // last.
                    std::string text = FixForLanguage(InnerXml(element));
                    if (core::FParse::ParseBool(attribute(element, "CEscape").value_or(""), true))
                        text = UnescapeBackslashes(text);
                    AddString(*id, std::move(text),
                              "Duplicate name : " + *id + " in string table: " + tablePath + " -- ignoring");
                } else if (kind == "remap") {
                    const auto from = attribute(element, "from");
                    const auto to = attribute(element, "to");
                    if (!from)
                        FLog::Error("remap missing from");
                    else if (!to)
                        FLog::Error("remap missing to");
                    else if (!mRemaps.try_emplace(*from, *to).second)
                        FLog::Error("Duplicate remap name : " + *from + " in string table: " + tablePath +
                                    " -- ignoring");
                }
            }
        }
    return true;
}

// Adds to the strings already loaded. Unlike the language table, a child element counts whatever
// its tag, its text is taken without nested markup, and it gets no script fix. Elements without a
// name or text are skipped.
void FLoc::LoadStringsXml(const core::FXmlElement& root) {
    if (!root) return;
    for (pugi::xml_node element : root.Node().children()) {
        if (element.type() != pugi::node_element) continue;
        pugi::xml_attribute name = element.attribute("name");
        const std::string text = element.text().get();
        if (!name || text.empty()) continue;
        const bool escaped = core::FParse::ParseBool(element.attribute("CEscape").value(), false);
        AddString(name.value(), escaped ? UnescapeBackslashes(text) : text,
                  std::string("Duplicate name in string table: ") + name.value() + " -- ignoring");
    }
}

bool FLoc::LoadImageNames(const std::string& filename) {
    const std::optional<std::string> source = LoadText(filename);
    if (!source) return false;
    core::FXmlElement document = core::FXmlElement::NewDocument();
    // Both early returns come before any state is touched, so a missing or malformed file leaves
    // the earlier names in place.
    if (!document.Document().load_string(source->c_str(), core::FXmlElement::cParseOptions)) return false;
    // FontXml and the additional atlases belong to the table loaded last, so they are dropped
    // here, while image names and colours are kept and merged.
    FontXml.reset();
    mAdditionalAtlases.clear();
    LoadImageNamesXml(document.Wrap(document.Document().document_element()));
    return true;
}

void FLoc::LoadImageNamesXml(const core::FXmlElement& root) {
    if (!root) return;
    for (pugi::xml_node element : root.Node().children()) {
        if (element.type() != pugi::node_element) continue;
        const std::string_view kind = element.name();
        const std::string name = element.attribute("Name").value();
        // Assignment by key lets a later table win, unlike AddString, which keeps the first entry.
        // The English base depends on this.
        if (kind == "Image")
            mImageNames[name] = element.text().get();
        else if (kind == "AdditionalAtlas" && !name.empty())
            mAdditionalAtlases.push_back(name);
        else if (kind == "FontColor")
            mFontColors[name] = element.text().get();
    }
}

// Tries the exact id, then swaps a prefix by way of the remaps. With a remap from "unit_a" to
// "unit_b", the id "unit_a_name" is looked up again as "unit_b_name".
std::string FLoc::GetString(const std::string& name, bool quiet) {
    if (auto it = mStrings.find(name); it != mStrings.end()) return it->second;
    // Runs from one character short of the full name down to the empty prefix, so the longest
    // remap wins. The length is unsigned, so it is tested before it is lowered; an empty name
    // skips the loop.
    for (std::size_t length = name.size(); length-- > 0;) {
        const auto remap = mRemaps.find(name.substr(0, length));
        if (remap == mRemaps.end()) continue;
        // A remap that leads to no string does not end the search, and shorter prefixes are still
        // tried. The new id is not remapped again.
        if (auto it = mStrings.find(remap->second + name.substr(length)); it != mStrings.end()) return it->second;
    }
    if (!quiet) FLog::Warning("did not find string with ID: " + name);
    return "";
}

std::string FLoc::FormatArgs(const std::string& formatName, const std::vector<FFormatArg>& args) {
    const std::string format = GetString(formatName);
    try {
        return FLocFormat::Format(format, args, mUICulture);
    } catch (const FFormatError& e) {
        FLog::Error("FLoc.Format exception for " + formatName + "('" + format + "'): " + e.what());
        return "";
    }
}

std::string FLoc::FormatRawArgs(const std::string& rawFormatString, const std::vector<FFormatArg>& args) {
    try {
        return FLocFormat::Format(rawFormatString, args, mUICulture);
    } catch (const FFormatError& e) {
        FLog::Error("FLoc.FormatRaw exception for ('" + rawFormatString + "'): " + e.what());
        return "";
    }
}

std::string FLoc::GetImageName(const std::string& name, bool quiet) {
    if (auto it = mImageNames.find(name); it != mImageNames.end()) return it->second;
    if (!quiet) FLog::Warning("did not find image name with ID: " + name);
    return "";
}

std::string FLoc::GetFontColorAsHexString(const std::string& name) {
    auto it = mFontColors.find(name);
    return it == mFontColors.end() ? "" : it->second;
}

engine::Color FLoc::GetFontColor(const std::string& name, engine::Color defaultColor) {
    const std::string hex = GetFontColorAsHexString(name);
    // An unknown name and an entry with empty text both give an empty string here, so both fall
    // back to the default.
    return hex.empty() ? defaultColor : ui2d::FUtil::ColorFromHex(hex);
}

void FLoc::AddSpecialXMLNodeFunc(const void* owner, std::string_view key, SpecialXMLNodeFunc function) {
    // Removing the same owner and key first prevents doubles and moves a resolver that is added
    // again to the back, where ParseSpecialTag looks.
    RemoveSpecialXMLNodeFunc(owner, key);
    mSpecialXMLNodeFunc.push_back({owner, std::string(key), std::move(function)});
}

void FLoc::RemoveSpecialXMLNodeFunc(const void* owner, std::string_view key) {
    std::erase_if(mSpecialXMLNodeFunc, [&](const SpecialFunc& f) { return f.owner == owner && f.key == key; });
}

// Asks only the resolver added last, whatever its key; an earlier one takes over again once that
// one is removed. With none registered the answer is nullopt.
std::optional<std::string> FLoc::ParseSpecialTag(const core::FXmlElement& node) {
    if (mSpecialXMLNodeFunc.empty()) return std::nullopt;
    // Copied first: a resolver may remove itself.
    const SpecialXMLNodeFunc function = mSpecialXMLNodeFunc.back().function;
    return function(node);
}

std::string FLoc::GetFormattedTime(double seconds) {
    const int t = static_cast<int>(seconds);
    constexpr int cHour = core::FCoreUtil::cSecondsPerHour;
    constexpr int cMinute = core::FCoreUtil::cSecondsPerMinute;
    // Takes the whole hours off the minutes; cMinute serves as minutes per hour too, both being
    // 60. For 3725 seconds that is 62 - 60 = 2, and the text is "01:02:05". Below an hour the
    // first part is left out: 125 gives "02:05".
    const int minutes = t / cMinute - (t / cHour) * cMinute;
    std::string text = t >= cHour ? fmt::format("{:02}:", t / cHour) : "";
    return text + fmt::format("{:02}:{:02}", minutes, t % cMinute);
}

const std::string& FLoc::SystemLocale() {
    if (!mSystemLocale) {
        // A provider, when set, goes before the environment. An empty answer, as for the C locale,
        // ends up as the default locale below.
        std::string locale = DefaultLocaleProvider ? DefaultLocaleProvider() : LocaleFromEnvironment();
        FLog::Warning("Platform default locale is " + locale);
        for (char& c : locale)
            if (c == '_') c = '-';
        mSystemLocale = locale.empty() ? cDefaultLocale : locale;
    }
    return *mSystemLocale;
}

const std::string& FLoc::SystemLanguage() {
    if (!mSystemLanguage) {
        // Works on copies, because the correction changes both strings in place. For "cs-CZ" the
        // language is cut to "cs" and corrected to "cz".
        std::string locale = SystemLocale();
        std::string language = UpToFirstDash(locale);
        CorrectLocalaleAndLanguageStrings(locale, language);
        mSystemLocale = locale;
        mSystemLanguage = language;
    }
    return *mSystemLanguage;
}

// Tries the locale, then the language, then the default locale, and keeps the first culture found.
// The default must be known, since the result is dereferenced at the end.
const FCulture& FLoc::SystemCulture() {
    if (!mSystemCulture) {
        const std::string& locale = SystemLocale();
        mSystemCulture = FCulture::FromName(locale);
        if (!mSystemCulture) {
            // This call assigns mSystemLocale again, but into the string the optional already
            // holds, so the reference taken above stays valid. The value is the same too, being
            // non-empty and written with dashes already.
            const std::string& language = SystemLanguage();
            FLog::Log("could not create culture for: " + locale + " -- trying: " + language);
            mSystemCulture = FCulture::FromName(language);
            if (!mSystemCulture) {
                FLog::Log("could not create culture for: " + language + " either -- trying: en-US");
                mSystemCulture = FCulture::FromName(cDefaultLocale);
            }
        }
    }
    return *mSystemCulture;
}

}  // namespace text
