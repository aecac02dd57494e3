/*
 * Builds the record behind one log line, either from given values or from an element's attributes,
 * each attribute having its own fallback.
 */
#include "debug/panels/FPanelHistoryItemData.h"

#include "core/FXmlElementExtensions.h"
#include "ui2d/FUtil.h"

namespace game {

using X = core::FXmlElementExtensions;

// Members not listed here keep their header defaults, so Text is taken literally (Localized is
// false) and Duration and MinHeight are 0.
FPanelHistoryItemData::FPanelHistoryItemData(std::string text, FPanelHistoryItemType type, engine::Color color,
                                             bool indented, bool bold)
    : Type(type), Text(std::move(text)), TextColor(color), Indented(indented), Bold(bold) {}

// Type, Indented and Bold are not read, so a line from XML stays None, unindented and not bold.
FPanelHistoryItemData FPanelHistoryItemData::CreateFromXml(const core::FXmlElement& element) {
    FPanelHistoryItemData data;
    data.Text = X::GetAttrib(element, "Text", "");
    data.Localized = X::GetAttrib(element, "Loc", false);
    data.Sender = X::GetAttrib(element, "Sender", "");
    data.SenderLocalized = X::GetAttrib(element, "SenderLoc", false);
    // A missing Duration becomes -1, not the 0 of a default-made record; a missing MinHeight
    // likewise becomes 32.
    data.Duration = X::GetAttrib(element, "Duration", cDefaultDuration);
    data.WaitForInput = X::GetAttrib(element, "WaitForInput", false);
    data.ActivateTrigger = X::GetAttrib(element, "ActivateTrigger", "");
    data.ActivateTag = X::GetAttrib(element, "ActivateTag", "");
    data.Pic = X::GetAttrib(element, "Pic", "");
    data.SoundSet = X::GetAttrib(element, "SoundSet", "");
    data.MinHeight = X::GetAttrib(element, "MinHeight", cDefaultMinHeight);
    data.PingObject = X::GetAttrib(element, "PingObject", "");
    // A missing or empty Color keeps the white default.
    if (const auto color = X::GetAttrib(element, "Color"); color && !color->empty())
        data.TextColor = ui2d::FUtil::ColorFromHex(*color);
    return data;
}

}  // namespace game
