/*
 * Produces random numbers from an array of 624 words that is consumed one word at a time through
 * mMti and renewed as a whole when used up. Every draw ends in the plain NextUInt32, and the int
 * and floating-point draws take two words each through Next53Bits. The number of words a method
 * takes is therefore part of its behaviour: one more or one fewer shifts all later results of the
 * same seed. Save and Load carry the words and the index, which together are the entire state.
 */
#include "math/MersenneTwister.h"

#include <chrono>
#include <random>

#include "core/FArgumentError.h"
#include "core/FBinReader.h"
#include "core/FBinWriter.h"

namespace math {
namespace {

// Indexed by the low bit of y, it applies MatrixA for odd values and nothing for even ones,
// without a branch.
constexpr std::uint32_t cMag01[2] = {0, MersenneTwister::MatrixA};
constexpr double cUInt32Max = 4294967295.0;
constexpr double cHighWordScale = 67108864.0;  // 2^26: the high 27 bits above the low 26
constexpr int cByteValues = 256;

int ClockSeed() {
    std::random_device device;
    const auto ticks = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // The shift lifts part of the device's bits above bit 31, so the next line folds the high half
    // down before cutting to a non-negative int.
    const std::uint64_t mixed = ticks ^ (std::uint64_t(device()) << 16);
    return static_cast<int>((mixed ^ (mixed >> 32)) & 0x7FFFFFFF);
}

}  // namespace

MersenneTwister::MersenneTwister(int seed) {
    mMt[0] = static_cast<std::uint32_t>(seed);
    for (int i = 1; i < N; ++i)
        mMt[i] = cSeedMultiplier * (mMt[i - 1] ^ (mMt[i - 1] >> 30)) + static_cast<std::uint32_t>(i);
    mMti = N;
}

MersenneTwister::MersenneTwister() : MersenneTwister(ClockSeed()) {}

MersenneTwister::MersenneTwister(std::span<const std::uint32_t> initKey, std::int16_t index) {
    if (initKey.size() < static_cast<std::size_t>(N))
        throw core::FArgumentError("A generator state needs 624 words", "initKey");
    std::copy_n(initKey.begin(), N, mMt.begin());
    // Keeps mMti within 0..N, since NextUInt32 checks just the upper end before it indexes the
    // array.
    mMti = index >= 0 && index <= N ? index : static_cast<std::int16_t>(N);
}

void MersenneTwister::Save(core::FBinWriter& writer) const {
    writer.Write(std::span<const std::uint32_t>(mMt));
    writer.Write(mMti);
}

bool MersenneTwister::Load(core::FBinReader& reader) {
    const std::optional<std::vector<std::uint32_t>> words = reader.ReadUIntArray();
    const std::int16_t index = reader.ReadShort();
    // Tested after both reads, so the index is consumed even when the array is refused.
    if (!words || words->size() < static_cast<std::size_t>(N)) return false;
    *this = MersenneTwister(*words, index);
    return true;
}

MersenneTwister MersenneTwister::CreateFromReader(core::FBinReader& reader) {
    MersenneTwister generator;
    generator.Load(reader);
    return generator;
}

void MersenneTwister::Regenerate() {
    int k = 0;
    for (; k < N - 1; ++k) {
        const std::uint32_t y = (mMt[k] & UpperMask) | (mMt[k + 1] & LowerMask);
        // Works in place, and the order matters: from k = 227 on, (k + M) % N is k - 227, a word
        // already renewed in this pass.
        mMt[k] = mMt[(k + M) % N] ^ (y >> 1) ^ cMag01[y & 1];
    }
    // The last word pairs with word 0, which is already renewed.
    const std::uint32_t y = (mMt[N - 1] & UpperMask) | (mMt[0] & LowerMask);
    mMt[N - 1] = mMt[M - 1] ^ (y >> 1) ^ cMag01[y & 1];
    mMti = 0;
}

std::uint32_t MersenneTwister::NextUInt32() {
    if (mMti >= N) Regenerate();
    std::uint32_t y = mMt[mMti++];
    // The tempering changes a copy; the stored word must stay raw for the next Regenerate.
    y ^= y >> 11;
    y ^= (y << 7) & TemperingMaskB;
    y ^= (y << 15) & TemperingMaskC;
    y ^= y >> 18;
    return y;
}

std::uint32_t MersenneTwister::NextUInt32(std::uint32_t maxValue) {
    const std::uint32_t u = NextUInt32();
    // Tested after the draw, so a zero maxValue still uses up one word, unlike Next(0).
    if (maxValue == 0) return 0;
    return static_cast<std::uint32_t>(u / (cUInt32Max / maxValue));
}

std::uint32_t MersenneTwister::NextUInt32(std::uint32_t minValue, std::uint32_t maxValue) {
    if (maxValue <= minValue) throw core::FArgumentRangeError("NextUInt32: maxValue must exceed minValue", "maxValue");
    const std::uint32_t u = NextUInt32();
    // With bounds 10 and 20 the divisor is 429496729.5, so an output of 2147483647 gives 4.99 +
    // 10, cut to 14.
    return static_cast<std::uint32_t>(u / (cUInt32Max / (maxValue - minValue)) + minValue);
}

int MersenneTwister::Next() {
    return Next(INT32_MAX);
}

int MersenneTwister::Next(int maxValue) {
    if (maxValue < 0) throw core::FArgumentRangeError("Next: maxValue is negative", "maxValue");
    if (maxValue <= 1) return 0;
    return static_cast<int>(NextDouble() * maxValue);
}

int MersenneTwister::Next(int minValue, int maxValue) {
    if (maxValue < minValue) throw core::FArgumentRangeError("Next: maxValue is below minValue", "maxValue");
    if (maxValue == minValue) return minValue;
    // Unsigned subtraction avoids signed overflow: -5 and 5 give 10, and a draw of 7 then returns
    // 2.
    const auto range = static_cast<int>(static_cast<std::uint32_t>(maxValue) - static_cast<std::uint32_t>(minValue));
    // A span wider than int wraps negative, which Next(range) refuses.
    return static_cast<int>(static_cast<std::uint32_t>(minValue) + static_cast<std::uint32_t>(Next(range)));
}

void MersenneTwister::NextBytes(std::span<std::uint8_t> buffer) {
    // Each byte costs two words, so four bytes advance the generator by eight.
    for (std::uint8_t& byte : buffer) byte = static_cast<std::uint8_t>(Next(cByteValues));
}

double MersenneTwister::Next53Bits() {
    // Two statements fix which word becomes the high part; inside one expression the order of the
    // calls would be unspecified.
    const std::uint32_t a = NextUInt32();
    const std::uint32_t b = NextUInt32();
    return static_cast<double>(a >> 5) * cHighWordScale + static_cast<double>(b >> 6);
}

double MersenneTwister::NextDouble() {
    return Next53Bits() * InverseOnePlus53BitsOf1s;
}

double MersenneTwister::NextDouble(bool includeOne) {
    return includeOne ? Next53Bits() * Inverse53BitsOf1s : NextDouble();
}

double MersenneTwister::NextDoublePositive() {
    return (Next53Bits() + 0.5) * Inverse53BitsOf1s;
}

}  // namespace math
