/*
 * Reads progression milestones from an XML asset and sends each one when its conditions change
 * from unmet to met. HasPosted carries that edge: Init and Sync set it to the present state
 * without sending, and TrySendAnalytics compares against it on each call. LoadXml builds the
 * conditions against FApp::PlayerStats, and CheckRequirements evaluates them against the same
 * object.
 */
#include "services/relay/FAnalyticEvent.h"

#include "app/FApp.h"
#include "app/FPlayerStats.h"
#include "core/FLog.h"
#include "core/FXmlElementExtensions.h"
#include "data/FPlayerStatsRequirement.h"
#include "engine/resources/Resources.h"
#include "ui2d/FUtil.h"

namespace game {

using core::FXmlElementExtensions;

// Defined here because the header only declares FPlayerStatsRequirement, and unique_ptr needs the
// full type to delete it.
FAnalyticEvent::~FAnalyticEvent() = default;

bool FAnalyticEvent::LoadXml(const core::FXmlElement& element) {
    const std::string first = FXmlElementExtensions::GetAttrib(element, "Progression1", "");
    if (first.empty()) {
        core::FLog::Error("Missing AnalyticEvent Progression1");
        return false;
    }
    Progression1 = first;
    // An absent attribute leaves the member as it was.
    if (auto second = FXmlElementExtensions::GetAttrib(element, "Progression2")) Progression2 = std::move(second);
    if (auto third = FXmlElementExtensions::GetAttrib(element, "Progression3")) Progression3 = std::move(third);
    Score = FXmlElementExtensions::GetAttrib<std::int32_t>(element, "Score", Score);
    for (const core::FXmlElement& child : FXmlElementExtensions::Elements(element, "Require")) {
        if (!FApp::PlayerStats) break;
        auto requirement = math::FRequirement<FPlayerStats>::CreateFromXml(child, *FApp::PlayerStats);
        auto* kind = dynamic_cast<FPlayerStatsRequirement*>(requirement.get());
        if (!kind) continue;
        // The cast pointer now stands for the object, so the first owner lets go before the list
        // takes it; otherwise it would be deleted twice.
        requirement.release();
        if (!Requirements) Requirements.emplace();
        Requirements->emplace_back(kind);
    }
    return true;
}

bool FAnalyticEvent::CheckRequirements() const {
    if (!FApp::PlayerStats) return false;
    if (!Requirements) return true;
    for (const auto& requirement : *Requirements)
        if (!requirement->Evaluate(*FApp::PlayerStats)) return false;
    return true;
}

void FAnalytics::Init() {
    if (mInitialized) return;
    engine::Resources::Expect(cFilename, engine::ResourceKind::Text, ".xml");
    const core::FXmlElement root = ui2d::FUtil::LoadXmlAsset(cFilename);
    // A failed load leaves mInitialized false, so a later Init tries again.
    if (!root) {
        core::FLog::Error("Failed to load/parse Analytics file");
        return;
    }
    for (const core::FXmlElement& child : FXmlElementExtensions::Elements(root)) {
        auto event = std::make_unique<FAnalyticEvent>();
        if (!event->LoadXml(child)) continue;
        // Milestones reached before the file was read are never sent.
        event->HasPosted = event->CheckRequirements();
        mEvents.push_back(std::move(event));
    }
    mInitialized = true;
}

void FAnalytics::Sync() {
    for (const auto& event : mEvents) event->HasPosted = event->CheckRequirements();
}

void FAnalytics::TrySendAnalytics() {
    for (const auto& event : mEvents) {
        // Conditions that go met, met, unmet, met over four calls send on the first and the
        // fourth, if the mark was clear at the start.
        if (!event->CheckRequirements()) {
            event->HasPosted = false;
        } else if (!event->HasPosted) {
            event->SendEvent();
            event->HasPosted = true;
        }
    }
}

void FAnalytics::Reset() {
    mEvents.clear();
    mInitialized = false;
}

}  // namespace game
