#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "math/Fix64.h"
#include "math/FixVector3.h"
#include "math/MersenneTwister.h"

namespace math {

/// The source of all game randomness: inclusive and exclusive integer ranges, float, double and fixed-point ranges,
/// directions, a coin flip and copies of its state. Seeded sources repeat exactly; Generic() serves draws that need
/// no reproducibility. The info texts only serve logging sources.
class FRandom {
public:
    FRandom();
    explicit FRandom(int seed);
    virtual ~FRandom() = default;
    FRandom(const FRandom&) = delete;
    FRandom& operator=(const FRandom&) = delete;

    /// The shared clock-seeded source, on the main thread only.
    static FRandom& Generic();

    /// [minInclusive, maxInclusive]; maxInclusive 0xFFFFFFFF raises core::FArgumentRangeError.
    virtual std::uint32_t RangeUInt(std::uint32_t minInclusive, std::uint32_t maxInclusive);
    /// [minInclusive, maxInclusive]; maxInclusive = minInclusive - 1 gives minInclusive, lower raises.
    virtual int RangeInt(int minInclusive, int maxInclusive);
    /// [minInclusive, maxExclusive); equal bounds give minInclusive, crossed ones raise core::FArgumentRangeError.
    virtual int RangeIntExclusive(int minInclusive, int maxExclusive);
    /// [min, max] in single precision: max comes back for the 128 largest outputs.
    virtual float RangeFloat(float min, float max);
    /// [min, max) in steps of 2^-31 of the span.
    virtual Fix64 RangeFix64(Fix64 min, Fix64 max);
    /// [min, max].
    virtual double RangeDouble(double min, double max);
    /// Each component RangeFix64(min, max), drawn x, y, z.
    virtual FixVector3 RangeFixVector3(Fix64 min, Fix64 max);
    /// A direction uniform on the unit sphere, not renormalised.
    virtual FixVector3 RandomDirectionFixVector3();
    virtual bool RandBool();
    virtual std::uint32_t RangeUInt(std::uint32_t minInclusive, std::uint32_t maxInclusive, std::string_view info);
    virtual int RangeInt(int minInclusive, int maxInclusive, std::string_view info);
    virtual int RangeIntExclusive(int minInclusive, int maxExclusive, std::string_view info);
    virtual Fix64 RangeFix64(Fix64 min, Fix64 max, std::string_view info);
    virtual FixVector3 RangeFixVector3(Fix64 min, Fix64 max, std::string_view info);
    virtual int NextInt();
    /// The generator's state in a chunk "FRandom".
    virtual void Save(core::FBinWriter& writer) const;
    /// Raises core::FChunkException when the chunk is missing or malformed; false when its state is unusable.
    virtual bool Load(core::FBinReader& reader);

    /// Restarts the sequence; a negative seed seeds from the clock.
    void SetSeed(int seed);
    /// The 624 state words, then the index: 625 words.
    std::vector<std::uint32_t> CopyState() const;
    /// Continues exactly where the copied source was; fewer than 625 words raise core::FArgumentError.
    void SetState(const std::vector<std::uint32_t>& state);

    /// An element at a random position; the default value, without drawing, for an empty sequence.
    template <class Sequence>
    auto GetRandomElement(const Sequence& sequence) -> typename Sequence::value_type {
        const int count = static_cast<int>(sequence.size());
        if (count == 0) return {};
        return sequence[static_cast<std::size_t>(RangeIntExclusive(0, count))];
    }

    MersenneTwister& Generator() { return *mMT; }

protected:
    /// One raw step 2^-31: One / 0x7FFFFFFF.
    static const Fix64 FixRangeFactor;

private:
    std::unique_ptr<MersenneTwister> mMT;
};

}  // namespace math
