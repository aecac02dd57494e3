#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/FXmlElement.h"

namespace game {

class FPlayerStatsRequirement;

/// One progression milestone of the player's, guarded by conditions over their progress. There is no analytics
/// back end: sending is the place where one would attach.
class FAnalyticEvent {
public:
    virtual ~FAnalyticEvent();

    std::string Progression1;
    std::optional<std::string> Progression2;
    std::optional<std::string> Progression3;
    int Score = 0;
    /// All must hold; none when the entry has none.
    std::optional<std::vector<std::unique_ptr<FPlayerStatsRequirement>>> Requirements;
    bool HasPosted = false;

    virtual void SendEvent() {}
    /// False, with an error line, without Progression1.
    virtual bool LoadXml(const core::FXmlElement& element);

    void Init() { HasPosted = CheckRequirements(); }
    /// False while there are no player statistics.
    bool CheckRequirements() const;
};

/// The milestones of "Data/Analytics", read once per run, whose posted marks follow the current player state.
class FAnalytics {
public:
    static constexpr std::string_view cFilename = "Data/Analytics";

    static void Init();
    /// Every milestone counts as posted exactly when its conditions hold now; nothing is sent.
    static void Sync();
    /// Sends the milestones whose conditions newly hold, and re-arms those whose conditions stopped holding.
    static void TrySendAnalytics();
    static void SendCustomDesignEvent(std::string_view /*name*/) {}
    static void Authenticated() {}

    static bool Initialized() { return mInitialized; }
    static const std::vector<std::unique_ptr<FAnalyticEvent>>& Events() { return mEvents; }
    /// Forgets the milestones; for tests.
    static void Reset();

private:
    static inline std::vector<std::unique_ptr<FAnalyticEvent>> mEvents;
    static inline bool mInitialized = false;
};

}  // namespace game
