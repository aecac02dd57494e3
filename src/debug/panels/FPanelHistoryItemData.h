#pragma once

#include <string>

#include "core/FXmlElement.h"
#include "engine/Math.h"

namespace game {

/// The kinds of line a history log shows: only errors are treated apart (a repeated error is not shown twice).
enum class FPanelHistoryItemType { None = 0, Error = 1, Chat = 2, Normal = 3 };

/// One line of a history log: its text (or string id), an optional speaker, its colour, and the cues a scripted
/// log would carry with it (duration, trigger, tag, picture, sound, ping) that the log itself only keeps.
class FPanelHistoryItemData {
public:
    static constexpr float cDefaultDuration = -1.0f;
    static constexpr float cDefaultMinHeight = 32.0f;

    FPanelHistoryItemData() = default;
    FPanelHistoryItemData(std::string text, FPanelHistoryItemType type, engine::Color color, bool indented, bool bold);

    /// A line read from the attributes of an element (its name is not looked at); what is missing or does not
    /// read takes its default.
    static FPanelHistoryItemData CreateFromXml(const core::FXmlElement& element);

    FPanelHistoryItemType Type = FPanelHistoryItemType::None;
    std::string Text;
    /// `Text` is a string id, looked up when the line is drawn.
    bool Localized = false;
    std::string Sender;
    bool SenderLocalized = false;
    float Duration = 0.0f;
    engine::Color TextColor = engine::Color::White();
    bool Indented = false;
    bool Bold = false;
    bool WaitForInput = false;
    std::string ActivateTrigger;
    std::string ActivateTag;
    std::string Pic;
    std::string SoundSet;
    float MinHeight = 0.0f;
    std::string PingObject;
};

}  // namespace game
