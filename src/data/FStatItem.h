#pragma once

#include <string>

#include "core/FXmlElement.h"
#include "engine/Signal.h"

namespace game {

/// One named statistic of the player's play: how it counts, resets per level and session, and is saved is the
/// kind's affair.
class FStatItem {
public:
    FStatItem() = default;
    FStatItem(const FStatItem&) = delete;
    FStatItem& operator=(const FStatItem&) = delete;
    virtual ~FStatItem() = default;

    engine::Signal<> ChangeEvent;
    std::string Name;

    virtual void LevelStart() = 0;
    virtual void SessionStart() = 0;
    /// Writes the item's own attributes onto the element.
    virtual void SaveXml(const core::FXmlElement& element) const = 0;
    /// Reads them back; an attribute that is absent or not a number keeps its value.
    virtual void LoadXml(const core::FXmlElement& element) = 0;
    virtual void Log() const = 0;

    void FireChangeEvent() { ChangeEvent.Raise(); }
};

}  // namespace game
