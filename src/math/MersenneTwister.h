#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "math/ChunkStreamsFwd.h"

namespace math {

/// The MT19937 generator under every reproducible draw of the game: loot rolls, unit behaviour and effects repeat
/// exactly for a given seed, so its draw formulas are fixed here and must not change.
class MersenneTwister {
public:
    static constexpr int N = 624;
    static constexpr int M = 397;
    static constexpr std::uint32_t MatrixA = 0x9908B0DF;
    static constexpr std::uint32_t UpperMask = 0x80000000;
    static constexpr std::uint32_t LowerMask = 0x7FFFFFFF;
    static constexpr std::uint32_t TemperingMaskB = 0x9D2C5680;
    static constexpr std::uint32_t TemperingMaskC = 0xEFC60000;
    static constexpr double FiftyThreeBitsOf1s = 9007199254740991.0;
    static constexpr double Inverse53BitsOf1s = 1.0 / FiftyThreeBitsOf1s;
    static constexpr double OnePlus53BitsOf1s = 9007199254740992.0;
    static constexpr double InverseOnePlus53BitsOf1s = 1.0 / OnePlus53BitsOf1s;

    using State = std::array<std::uint32_t, N>;

    explicit MersenneTwister(int seed);
    /// Seeded from the clock and the system's entropy: for draws that need no reproducibility.
    MersenneTwister();
    /// Resumes a saved state: the first N words of initKey and the next word's index. Fewer than N words raise
    /// core::FArgumentError; an index outside 0..N makes the next draw regenerate the words.
    MersenneTwister(std::span<const std::uint32_t> initKey, std::int16_t index);

    std::uint32_t NextUInt32();
    /// Scaled into [0, maxValue]; reaches maxValue only for the largest output.
    std::uint32_t NextUInt32(std::uint32_t maxValue);
    /// Scaled into [minValue, maxValue]; maxValue <= minValue raises core::FArgumentRangeError.
    std::uint32_t NextUInt32(std::uint32_t minValue, std::uint32_t maxValue);
    int Next();
    /// [0, maxValue); a negative maxValue raises core::FArgumentRangeError. 0 and 1 give 0 without drawing.
    int Next(int maxValue);
    /// [minValue, maxValue); maxValue < minValue raises core::FArgumentRangeError; equal bounds give minValue undrawn.
    int Next(int minValue, int maxValue);
    void NextBytes(std::span<std::uint8_t> buffer);
    /// 53 random bits in [0, 1).
    double NextDouble();
    /// With includeOne, in [0, 1].
    double NextDouble(bool includeOne);
    /// In (0, 1).
    double NextDoublePositive();
    float NextSingle() { return static_cast<float>(NextDouble()); }
    float NextSingle(bool includeOne) { return static_cast<float>(NextDouble(includeOne)); }
    float NextSinglePositive() { return static_cast<float>(NextDoublePositive()); }

    /// The state words as a counted array, then the index.
    void Save(core::FBinWriter& writer) const;
    /// Reads what Save wrote. False, with the state unchanged, when the array holds fewer than N words.
    bool Load(core::FBinReader& reader);
    /// A generator with the state that Save wrote; a clock-seeded one when the state is unusable.
    static MersenneTwister CreateFromReader(core::FBinReader& reader);

    const State& GetState() const { return mMt; }
    std::int16_t GetIndex() const { return mMti; }

private:
    static constexpr std::uint32_t cSeedMultiplier = 1812433253;

    void Regenerate();
    /// The 53-bit integer made from two successive outputs.
    double Next53Bits();

    State mMt{};
    std::int16_t mMti = N;
};

}  // namespace math
