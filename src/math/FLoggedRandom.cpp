/*
 * Passes each drawn value, with a line of text, to the callback for its type before the caller
 * gets it. The methods first draw through FRandom, then build the text from the label, the method
 * name and, for most, the bounds and info, and hand both to Report. Building the text takes no
 * draws, so logging leaves the sequence alone as long as the callbacks do not draw from this
 * source themselves.
 */
#include "math/FLoggedRandom.h"

#include <fmt/format.h>

#include "core/FArgumentError.h"

namespace math {
namespace {

/// Hands the drawn value and its text to the callback, then returns the value.
template <class Callback, class T>
T Report(const Callback& log, const std::string& text, T value) {
    // The draw has already happened, so a callback that throws loses the value without rewinding
    // the source. A vector callback gets a reference to this function's own parameter, valid only
    // during the call.
    log(text, value);
    return value;
}

}  // namespace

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
    // Report calls the callbacks untested, and an empty std::function would throw
    // std::bad_function_call at the first draw of its type. The parameters are moved from by now,
    // so the test reads the members.
    if (!mLogInt || !mLogUint || !mLogFix64 || !mLogFixVector3 || !mLogFloat || !mLogDouble)
        throw core::FArgumentError("Every log callback of a logged random source is required", "log");
    mSyncLabel = std::move(label);
}

std::string FLoggedRandom::Closing(char bracket, std::string_view info) {
    return fmt::format("{} -- {}", bracket, info);
}

std::uint32_t FLoggedRandom::RangeUInt(std::uint32_t minInclusive, std::uint32_t maxInclusive) {
    // The qualified call is needed: an unqualified one would dispatch back to this override and
    // recurse without end.
    const auto value = FRandom::RangeUInt(minInclusive, maxInclusive);
    return Report(mLogUint, fmt::format("{} RangeUInt [{}, {}]", mSyncLabel, minInclusive, maxInclusive), value);
}

std::uint32_t FLoggedRandom::RangeUInt(std::uint32_t minInclusive, std::uint32_t maxInclusive, std::string_view info) {
    // info reaches only the text; the base draw gets the same two arguments as in the other
    // overload, so adding it does not change the value.
    const auto value = FRandom::RangeUInt(minInclusive, maxInclusive);
    return Report(mLogUint,
                  fmt::format("{} RangeUInt [{}, {}{}", mSyncLabel, minInclusive, maxInclusive, Closing(']', info)),
                  value);
}

int FLoggedRandom::RangeInt(int minInclusive, int maxInclusive) {
    const auto value = FRandom::RangeInt(minInclusive, maxInclusive);
    return Report(mLogInt, fmt::format("{} RangeInt + [{}, {}]", mSyncLabel, minInclusive, maxInclusive), value);
}

int FLoggedRandom::RangeInt(int minInclusive, int maxInclusive, std::string_view info) {
    const auto value = FRandom::RangeInt(minInclusive, maxInclusive);
    return Report(mLogInt,
                  fmt::format("{} RangeInt + [{}, {}{}", mSyncLabel, minInclusive, maxInclusive, Closing(']', info)),
                  value);
}

int FLoggedRandom::RangeIntExclusive(int minInclusive, int maxExclusive) {
    const auto value = FRandom::RangeIntExclusive(minInclusive, maxExclusive);
    return Report(mLogInt, fmt::format("{} RangeIntExclusive [{}, {})", mSyncLabel, minInclusive, maxExclusive), value);
}

int FLoggedRandom::RangeIntExclusive(int minInclusive, int maxExclusive, std::string_view info) {
    const auto value = FRandom::RangeIntExclusive(minInclusive, maxExclusive);
    // With label "sim", bounds 0 and 5 and info "drop" the text is: sim RangeIntExclusive [0, 5)
    // -- drop
    return Report(
        mLogInt,
        fmt::format("{} RangeIntExclusive [{}, {}{}", mSyncLabel, minInclusive, maxExclusive, Closing(')', info)),
        value);
}

float FLoggedRandom::RangeFloat(float min, float max) {
    const auto value = FRandom::RangeFloat(min, max);
    // The text leaves out the bounds, so runs that differ in them can show it only through the
    // value.
    return Report(mLogFloat, mSyncLabel + " RangeFloat", value);
}

Fix64 FLoggedRandom::RangeFix64(Fix64 min, Fix64 max) {
    const auto value = FRandom::RangeFix64(min, max);
    return Report(mLogFix64, fmt::format("{} RangeFix64 [{}, {}]", mSyncLabel, min.ToString(), max.ToString()), value);
}

Fix64 FLoggedRandom::RangeFix64(Fix64 min, Fix64 max, std::string_view info) {
    const auto value = FRandom::RangeFix64(min, max);
    return Report(
        mLogFix64,
        fmt::format("{} RangeFix64 [{}, {}{}", mSyncLabel, min.ToString(), max.ToString(), Closing(']', info)), value);
}

double FLoggedRandom::RangeDouble(double min, double max) {
    const auto value = FRandom::RangeDouble(min, max);
    return Report(mLogDouble, mSyncLabel + " RangeDouble", value);
}

FixVector3 FLoggedRandom::RangeFixVector3(Fix64 min, Fix64 max) {
    // The base draw goes through RangeFix64, which logs each component first.
    const auto value = FRandom::RangeFixVector3(min, max);
    return Report(mLogFixVector3,
                  fmt::format("{} RangeFixVector3 [{}, {}]", mSyncLabel, min.ToString(), max.ToString()), value);
}

FixVector3 FLoggedRandom::RangeFixVector3(Fix64 min, Fix64 max, std::string_view info) {
    // The two-argument base draw carries no info, so the component lines lack it and only the
    // vector's own line, which follows them, has it.
    const auto value = FRandom::RangeFixVector3(min, max);
    return Report(
        mLogFixVector3,
        fmt::format("{} RangeFixVector3 [{}, {}{}", mSyncLabel, min.ToString(), max.ToString(), Closing(']', info)),
        value);
}

int FLoggedRandom::NextInt() {
    const auto value = FRandom::NextInt();
    return Report(mLogInt, mSyncLabel + " NextInt", value);
}

}  // namespace math
