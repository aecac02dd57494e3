/*
 * Keeps an integer statistic's running value, totals and maxima, and gives them their XML form and
 * log line. Clearing, saving and loading share one field visitor, so they cover the same nine
 * counters in the same order, while the log line names them separately. Of the operations here
 * only Add raises the change event; loading or clearing changes the values silently.
 */
#include "data/FStatItemCounterInt.h"

#include <fmt/format.h>

#include <string>

#include "core/FLog.h"
#include "core/FXmlElementExtensions.h"

namespace game {
namespace {

using core::FXmlElementExtensions;

/// Each counter under its attribute name, in the order the XML form writes them.
template <class Counter, class Visit>
void ForEachField(Counter& counter, Visit&& visit) {
    // These strings are the saved attribute names. If one is renamed, LoadXml no longer finds the
    // value in an existing save and the field keeps what it held.
    visit("Current", counter.Current);
    visit("SessionTotal", counter.SessionTotal);
    visit("SessionLevelMax", counter.SessionLevelMax);
    visit("SessionLevelCount", counter.SessionLevelCount);
    visit("LifetimeTotal", counter.LifetimeTotal);
    visit("LifetimeLevelMax", counter.LifetimeLevelMax);
    visit("LifetimeSessionMax", counter.LifetimeSessionMax);
    visit("LifetimeLevelCount", counter.LifetimeLevelCount);
    visit("LifetimeSessionCount", counter.LifetimeSessionCount);
}

/// Counters wrap around as 32-bit integers do rather than overflow.
std::int32_t WrappingSum(std::int32_t a, std::int32_t b) {
    // Signed overflow is undefined, unsigned arithmetic wraps: 2147483647 + 1 comes back as
    // -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

void FStatItemCounterInt::Add(std::int32_t amount) {
    // From 5 with both level maxima at 5, adding 3 gives 8 and raises both; adding -4 then gives 4
    // and leaves them at 8.
    Current = WrappingSum(Current, amount);
    if (Current > LifetimeLevelMax) LifetimeLevelMax = Current;
    if (Current > SessionLevelMax) SessionLevelMax = Current;
    SessionTotal = WrappingSum(SessionTotal, amount);
    if (SessionTotal > LifetimeSessionMax) LifetimeSessionMax = SessionTotal;
    LifetimeTotal = WrappingSum(LifetimeTotal, amount);
    // Raised last, so that listeners read totals and maxima that already include the amount.
    FireChangeEvent();
}

void FStatItemCounterInt::Clear() {
    ForEachField(*this, [](const char*, std::int32_t& field) { field = 0; });
}

void FStatItemCounterInt::SaveXml(const core::FXmlElement& element) const {
    ForEachField(*this, [&](const char* name, std::int32_t field) {
        FXmlElementExtensions::AddAttribute(element, name, field);
    });
}

void FStatItemCounterInt::LoadXml(const core::FXmlElement& element) {
    ForEachField(*this, [&](const char* name, std::int32_t& field) {
        FXmlElementExtensions::TryGetAttrib(element, name, field);
    });
}

void FStatItemCounterInt::Log() const {
    core::FLog::KilnWarning(
        fmt::format("{}--  Current:{}  SessionTotal:{}  SessionLevelMax:{}  SessionLevelCount:{}  LifetimeTotal:{}"
                    "  LifetimeLevelMax:{}  LifetimeSessionMax:{}  LifetimeLevelCount:{}  LifetimeSessionCount:{}",
                    Name, Current, SessionTotal, SessionLevelMax, SessionLevelCount, LifetimeTotal, LifetimeLevelMax,
                    LifetimeSessionMax, LifetimeLevelCount, LifetimeSessionCount));
}

}  // namespace game
