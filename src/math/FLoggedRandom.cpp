#include "math/FLoggedRandom.h"

#include <fmt/format.h>

#include "math/MathErrors.h"

namespace math {

FLoggedRandom::FLoggedRandom(int seed, std::string label, LogFunc<int> logInt, LogFunc<std::uint32_t> logUint,
                             LogFunc<Fix64> logFix64, LogFunc<const FixVector3&> logFixVector3, LogFunc<float> logFloat,
                             LogFunc<double> logDouble)
    : FRandom(seed),
      mLogInt(std::move(logInt)),
      mLogUint(std::move(logUint)),
      mLogFix64(std::move(logFix64)),
      mLogFixVector3(std::move(logFixVector3)),
      mLogFloat(std::move(logFloat)),
      mLogDouble(std::move(logDouble)) {
    if (!mLogInt || !mLogUint || !mLogFix64 || !mLogFixVector3 || !mLogFloat || !mLogDouble)
        throw ArgumentError("Every log callback of a logged random source is required", "log");
    mSyncLabel = std::move(label);
}

std::string FLoggedRandom::Closing(char bracket, std::string_view info) {
    return fmt::format("{} -- {}", bracket, info);
}

std::uint32_t FLoggedRandom::RangeUInt(std::uint32_t minInclusive, std::uint32_t maxInclusive) {
    const std::uint32_t value = FRandom::RangeUInt(minInclusive, maxInclusive);
    mLogUint(fmt::format("{} RangeUInt [{}, {}]", mSyncLabel, minInclusive, maxInclusive), value);
    return value;
}

std::uint32_t FLoggedRandom::RangeUInt(std::uint32_t minInclusive, std::uint32_t maxInclusive, std::string_view info) {
    const std::uint32_t value = FRandom::RangeUInt(minInclusive, maxInclusive);
    mLogUint(fmt::format("{} RangeUInt [{}, {}{}", mSyncLabel, minInclusive, maxInclusive, Closing(']', info)), value);
    return value;
}

int FLoggedRandom::RangeInt(int minInclusive, int maxInclusive) {
    const int value = FRandom::RangeInt(minInclusive, maxInclusive);
    mLogInt(fmt::format("{} RangeInt + [{}, {}]", mSyncLabel, minInclusive, maxInclusive), value);
    return value;
}

int FLoggedRandom::RangeInt(int minInclusive, int maxInclusive, std::string_view info) {
    const int value = FRandom::RangeInt(minInclusive, maxInclusive);
    mLogInt(fmt::format("{} RangeInt + [{}, {}{}", mSyncLabel, minInclusive, maxInclusive, Closing(']', info)), value);
    return value;
}

int FLoggedRandom::RangeIntExclusive(int minInclusive, int maxExclusive) {
    const int value = FRandom::RangeIntExclusive(minInclusive, maxExclusive);
    mLogInt(fmt::format("{} RangeIntExclusive [{}, {})", mSyncLabel, minInclusive, maxExclusive), value);
    return value;
}

int FLoggedRandom::RangeIntExclusive(int minInclusive, int maxExclusive, std::string_view info) {
    const int value = FRandom::RangeIntExclusive(minInclusive, maxExclusive);
    mLogInt(fmt::format("{} RangeIntExclusive [{}, {}{}", mSyncLabel, minInclusive, maxExclusive, Closing(')', info)),
            value);
    return value;
}

float FLoggedRandom::RangeFloat(float min, float max) {
    const float value = FRandom::RangeFloat(min, max);
    mLogFloat(mSyncLabel + " RangeFloat", value);
    return value;
}

Fix64 FLoggedRandom::RangeFix64(Fix64 min, Fix64 max) {
    const Fix64 value = FRandom::RangeFix64(min, max);
    mLogFix64(fmt::format("{} RangeFix64 [{}, {}]", mSyncLabel, min.ToString(), max.ToString()), value);
    return value;
}

Fix64 FLoggedRandom::RangeFix64(Fix64 min, Fix64 max, std::string_view info) {
    const Fix64 value = FRandom::RangeFix64(min, max);
    mLogFix64(fmt::format("{} RangeFix64 [{}, {}{}", mSyncLabel, min.ToString(), max.ToString(), Closing(']', info)),
              value);
    return value;
}

double FLoggedRandom::RangeDouble(double min, double max) {
    const double value = FRandom::RangeDouble(min, max);
    mLogDouble(mSyncLabel + " RangeDouble", value);
    return value;
}

FixVector3 FLoggedRandom::RangeFixVector3(Fix64 min, Fix64 max) {
    // The base draw goes through RangeFix64, which logs each component first.
    const FixVector3 value = FRandom::RangeFixVector3(min, max);
    mLogFixVector3(fmt::format("{} RangeFixVector3 [{}, {}]", mSyncLabel, min.ToString(), max.ToString()), value);
    return value;
}

FixVector3 FLoggedRandom::RangeFixVector3(Fix64 min, Fix64 max, std::string_view info) {
    const FixVector3 value = FRandom::RangeFixVector3(min, max);
    mLogFixVector3(
        fmt::format("{} RangeFixVector3 [{}, {}{}", mSyncLabel, min.ToString(), max.ToString(), Closing(']', info)),
        value);
    return value;
}

int FLoggedRandom::NextInt() {
    const int value = FRandom::NextInt();
    mLogInt(mSyncLabel + " NextInt", value);
    return value;
}

}  // namespace math
