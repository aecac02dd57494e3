#include "data/FResourceType.h"

#include <array>

#include "core/FCoreUtil.h"
#include "core/FLog.h"
#include "core/FXmlElementExtensions.h"
#include "data/FDataText.h"

namespace game {

using core::FXmlElementExtensions;

namespace {

constexpr std::string_view cIconExtension = ".png";

std::string WithIconExtension(std::string icon) {
    if (icon.find(cIconExtension) == std::string::npos) icon += cIconExtension;
    return icon;
}

/// RRGGBB or RRGGBBAA, each pair out of 255; black for any other text.
engine::Color ColorFromHex(std::string_view hex) {
    constexpr std::size_t cOpaqueDigits = 6;
    constexpr std::size_t cAlphaDigits = 8;
    constexpr float cChannelMax = 255;
    const auto bytes = core::FCoreUtil::BytesFromHexString(hex);
    if ((hex.size() != cOpaqueDigits && hex.size() != cAlphaDigits) || !bytes) return engine::Color::Black();
    std::array<float, 4> channels{0, 0, 0, 1};
    for (std::size_t i = 0; i < bytes->size(); ++i) channels[i] = static_cast<float>((*bytes)[i]) / cChannelMax;
    return {channels[0], channels[1], channels[2], channels[3]};
}

/// A colour element: a hex Color attribute, else R, G, B and A (each 1 when missing), else white.
engine::Color ReadColorElement(const core::FXmlElement& element) {
    if (const auto hex = FXmlElementExtensions::GetAttrib(element, "Color"); hex && !hex->empty())
        return ColorFromHex(*hex);
    if (!FXmlElementExtensions::GetAttrib(element, "R")) return engine::Color::White();
    return {FXmlElementExtensions::GetAttrib(element, "R", 1.0f), FXmlElementExtensions::GetAttrib(element, "G", 1.0f),
            FXmlElementExtensions::GetAttrib(element, "B", 1.0f), FXmlElementExtensions::GetAttrib(element, "A", 1.0f)};
}

}  // namespace

bool FResourceType::LoadXml(const core::FXmlElement& root) {
    mName = FXmlElementExtensions::GetAttrib(root, "Name", "");
    if (mName.empty()) {
        core::FLog::Error("Invalid Name specified for ResourceID=" + std::to_string(mID));
        return false;
    }
    mVisibleName = FDataText::Get("Resource." + mName + ".VisibleName");
    mIcon = WithIconExtension(FXmlElementExtensions::GetAttrib(root, "Icon", ""));
    const std::string medium = FXmlElementExtensions::GetAttrib(root, "MediumIcon", "");
    mMediumIcon = medium.empty() ? mIcon : WithIconExtension(medium);
    const std::string small = FXmlElementExtensions::GetAttrib(root, "SmallIcon", "");
    mSmallIcon = small.empty() ? mIcon : WithIconExtension(small);
    FXmlElementExtensions::TryGetAttrib(root, "IsXP", mIsXP);
    // The last of several colour children wins.
    for (const core::FXmlElement& color : FXmlElementExtensions::Elements(root, "FlyoffTextColor"))
        mFlyoffTextColor = ReadColorElement(color);
    for (const core::FXmlElement& visual : FXmlElementExtensions::Elements(root, "Visual"))
        mVisualDefinition = FVisualDefinition::CreateFromXmlNode(visual);
    return true;
}

}  // namespace game
