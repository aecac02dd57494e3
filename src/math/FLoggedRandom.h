/*
 * Declares an FRandom whose overridden draws also go to callbacks, one for each value type. Code
 * that holds an FRandom&, as the loot nodes do, reaches the logging through virtual dispatch and
 * needs no change. The callbacks and the label are given at construction, and a callback runs on
 * the drawing thread before the draw returns.
 */
#pragma once

#include <functional>
#include <string>

#include "math/FRandom.h"

namespace math {

/// A random source that reports every draw with a text, for tracing where two runs diverge.
class FLoggedRandom final : public FRandom {
public:
    template <class T>
    using LogFunc = std::function<void(const std::string& text, T value)>;

    /// Every callback is required: a missing one raises core::FArgumentError.
    FLoggedRandom(int seed, std::string label, LogFunc<int> logInt, LogFunc<std::uint32_t> logUint,
                  LogFunc<Fix64> logFix64, LogFunc<const FixVector3&> logFixVector3, LogFunc<float> logFloat,
                  LogFunc<double> logDouble);

    std::uint32_t RangeUInt(std::uint32_t minInclusive, std::uint32_t maxInclusive) override;
    int RangeInt(int minInclusive, int maxInclusive) override;
    int RangeIntExclusive(int minInclusive, int maxExclusive) override;
    float RangeFloat(float min, float max) override;
    Fix64 RangeFix64(Fix64 min, Fix64 max) override;
    double RangeDouble(double min, double max) override;
    FixVector3 RangeFixVector3(Fix64 min, Fix64 max) override;
    // Two draws of one method with equal bounds give the same text unless info tells them apart.
    std::uint32_t RangeUInt(std::uint32_t minInclusive, std::uint32_t maxInclusive, std::string_view info) override;
    int RangeInt(int minInclusive, int maxInclusive, std::string_view info) override;
    int RangeIntExclusive(int minInclusive, int maxExclusive, std::string_view info) override;
    Fix64 RangeFix64(Fix64 min, Fix64 max, std::string_view info) override;
    FixVector3 RangeFixVector3(Fix64 min, Fix64 max, std::string_view info) override;
    int NextInt() override;

    // Starts every text, so the lines of several sources that share a callback can be told apart.
    const std::string& SyncLabel() const { return mSyncLabel; }

private:
    /// The closing bracket followed by " -- " and the info text.
    static std::string Closing(char bracket, std::string_view info);

    std::string mSyncLabel = "FLoggedRandom";
    // Receives RangeInt, RangeIntExclusive and NextInt alike; only the text says which one drew.
    LogFunc<int> mLogInt;
    LogFunc<std::uint32_t> mLogUint;
    LogFunc<Fix64> mLogFix64;
    LogFunc<const FixVector3&> mLogFixVector3;
    LogFunc<float> mLogFloat;
    LogFunc<double> mLogDouble;
};

}  // namespace math
