/*
 * Fills a resource type from its XML declaration. The name comes first because it forms the key of
 * the visible name and is the one part whose absence fails the load. The icons follow, the smaller
 * sizes falling back on the main one.
 */
#include "data/FResourceType.h"

#include "core/FLog.h"
#include "core/FXmlElementExtensions.h"
#include "data/FDataText.h"
#include "ui2d/FUtil.h"

namespace game {

using core::FXmlElementExtensions;

namespace {

constexpr std::string_view cIconExtension = ".png";

// Looks for the extension anywhere in the name: "coin" becomes "coin.png", "coin.png" stays as it
// is, and an empty name becomes ".png".
std::string WithIconExtension(std::string icon) {
    if (icon.find(cIconExtension) == std::string::npos) icon += cIconExtension;
    return icon;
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
    // Emptiness is tested before the extension is added, since afterwards no name is empty. mIcon
    // must already be set here.
    mMediumIcon = medium.empty() ? mIcon : WithIconExtension(medium);
    const std::string small = FXmlElementExtensions::GetAttrib(root, "SmallIcon", "");
    mSmallIcon = small.empty() ? mIcon : WithIconExtension(small);
    FXmlElementExtensions::TryGetAttrib(root, "IsXP", mIsXP);
    // The last of several colour children wins.
    for (const core::FXmlElement& color : FXmlElementExtensions::Elements(root, "FlyoffTextColor"))
        mFlyoffTextColor = ui2d::FUtil::ParseXMLColorNode(color);
    for (const core::FXmlElement& visual : FXmlElementExtensions::Elements(root, "Visual"))
        mVisualDefinition = FVisualDefinition::CreateFromXmlNode(visual);
    return true;
}

}  // namespace game
