/*
 * Keeps the shared table from colour name to colour and builds the markup that label text uses to
 * colour itself. AddColorsXml fills the table through the two Set overloads, Get reads it, and the
 * hook set by InstallTextHost sends the text layer's look-ups to that same Get. The compare
 * functions only build strings: they put colour names into the markup, and the colour itself is
 * looked up later.
 */
#include "ui2d/FColorNames.h"

#include <fmt/format.h>

#include "core/FLog.h"
#include "core/FXmlElementExtensions.h"
#include "text/FTextHost.h"
#include "ui2d/FUtil.h"

namespace ui2d {

// The hook goes in before the file is read, so markup look-ups reach this table even when loading
// fails.
void FColorNames::AddColorsXml(std::string_view filename) {
    InstallTextHost();
    const core::FXmlElement root = FUtil::LoadXmlAsset(filename);
    if (!root) {
        core::FLog::KilnError(fmt::format("Could not load colors: {}", filename));
        return;
    }
    for (pugi::xml_node node : root.Node().children()) {
        // Comments and stray text between the elements are children too and carry no attributes;
        // without this test they would count as nameless colours and end the load.
        if (node.type() != pugi::node_element) continue;
        const pugi::xml_attribute name = node.attribute("Name");
        const pugi::xml_attribute hex = node.attribute("Hex");
        // An entry cannot be stored without its name, and the rest of the file is then not to be trusted.
        if (!name) {
            core::FLog::KilnError(fmt::format("Color without a name in: {}", filename));
            return;
        }
        if (!hex || hex.value()[0] == '\0') {
            core::FLog::KilnError(fmt::format("Did not specify a color for: {}", name.value()));
            continue;
        }
        Set(name.value(), std::string_view(hex.value()));
    }
}

void FColorNames::Set(std::string_view name, engine::Color color) {
    if (auto found = mColors.find(name); found != mColors.end())
        found->second = color;
    else
        mColors.emplace(std::string(name), color);
}

void FColorNames::Set(std::string_view name, std::string_view hex) {
    Set(name, FUtil::ColorFromHex(hex));
}

// A missing name is not added to the table, so each further look-up of it warns again.
engine::Color FColorNames::Get(std::string_view name) {
    if (auto found = mColors.find(name); found != mColors.end()) return found->second;
    core::FLog::Warning(fmt::format("Did not find color for name: {}", name));
    return engine::Color::White();
}

void FColorNames::InstallTextHost() {
    // The hook calls Get at look-up time and holds no copy, so colours set or cleared later take
    // effect without installing it again.
    text::FTextHost::ColorByName = [](const std::string& name) { return Get(name); };
}

void FColorNames::Clear() {
    mColors.clear();
}

std::string FColorNames::ColorizeWithColorName(std::string_view text, std::string_view colorName) {
    return fmt::format("<color name='{}'>{}</color>", colorName, text);
}

std::string FColorNames::ColorizeWithHex(std::string_view text, std::string_view hex) {
    return fmt::format("<color hex='{}'>{}</color>", hex, text);
}

// A value of 5 against a default of 7 gives " (-2)": the minus sign comes from the number itself,
// while the plus sign of a gain has to be written out.
std::string FColorNames::CreateCompareStringDelta(int currentValue, int defaultValue) {
    if (currentValue == defaultValue) return {};
    const bool worse = currentValue < defaultValue;
    // Widened before subtracting, because the difference of two ints of opposite sign can overflow
    // an int.
    const long long difference = static_cast<long long>(currentValue) - defaultValue;
    return ColorizeWithColorName(fmt::format("{}{})", worse ? " (" : " (+", difference),
                                 worse ? "UIWorseStat" : "UIBetterStat");
}

std::string FColorNames::CreateCompareString(int currentValue, int defaultValue) {
    return fmt::format("{}{}", currentValue, CreateCompareStringDelta(currentValue, defaultValue));
}

}  // namespace ui2d
