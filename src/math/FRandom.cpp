/*
 * Draws random numbers, vectors and directions from one Mersenne Twister that each FRandom owns.
 * Every draw advances that generator, so the same seed gives the same results only if the calls
 * come in the same order. The state can be carried over as a chunk through Save and Load or as a
 * list of words through CopyState and SetState. GetRangeValue stands apart: it builds a generator
 * of its own for a single value.
 */
#include "math/FRandom.h"

#include "core/FArgumentError.h"
#include "core/FBinReader.h"
#include "core/FBinWriter.h"

namespace math {
namespace {

// Clears the top bit, leaving a draw from 0 to 0x7FFFFFFF, the number FixRangeFactor divides by;
// the fraction in RangeFix64 thus runs from zero to about one.
constexpr std::uint32_t cFixDrawMask = 0x7FFFFFFF;
constexpr float cInverseTwoTo32 = 1.0f / 4294967296.0f;
constexpr std::string_view cChunkTag = "FRandom";

}  // namespace

const Fix64 FRandom::FixRangeFactor = Fix64::One / Fix64::FromLong(0x7FFFFFFF);

FRandom::FRandom() : mMT(std::make_unique<MersenneTwister>()) {}

FRandom::FRandom(int seed) {
    SetSeed(seed);
}

// Created on the first call and shared by all callers, so each draw shifts the sequence the others
// see.
FRandom& FRandom::Generic() {
    static FRandom generic;
    return generic;
}

std::uint32_t FRandom::RangeUInt(std::uint32_t minInclusive, std::uint32_t maxInclusive) {
    // The scaled draw reaches its upper bound for the largest output, one past the inclusive maximum: clamp it.
    const std::uint32_t value = mMT->NextUInt32(minInclusive, maxInclusive + 1);
    return value > maxInclusive ? maxInclusive : value;
}

int FRandom::RangeInt(int minInclusive, int maxInclusive) {
    // Next takes an exclusive bound, so the inclusive one is raised by one: RandBool's (0, 1)
    // becomes (0, 2). The addition is unsigned because INT_MAX + 1 would overflow a signed int.
    return mMT->Next(minInclusive, static_cast<int>(static_cast<std::uint32_t>(maxInclusive) + 1));
}

int FRandom::RangeIntExclusive(int minInclusive, int maxExclusive) {
    return mMT->Next(minInclusive, maxExclusive);
}

float FRandom::RangeFloat(float min, float max) {
    // The largest draws round up to 2^32 when they become a float, which makes t exactly 1, so max
    // itself can be returned.
    const float t = static_cast<float>(mMT->NextUInt32()) * cInverseTwoTo32;
    return (max - min) * t + min;
}

// A draw is used up even when min equals max, so the generator advances equally whatever the
// bounds are.
Fix64 FRandom::RangeFix64(Fix64 min, Fix64 max) {
    const Fix64 t = Fix64::FromLong(mMT->NextUInt32() & cFixDrawMask) * FixRangeFactor;
    return min + (max - min) * t;
}

double FRandom::RangeDouble(double min, double max) {
    return (max - min) * mMT->NextDouble(true) + min;
}

// Each component has its own draw, so the vectors fill a cube; RandomDirectionFixVector3 is the
// one for unit directions.
FixVector3 FRandom::RangeFixVector3(Fix64 min, Fix64 max) {
    // Separate statements: the components must be drawn x, y, z.
    const Fix64 x = RangeFix64(min, max);
    const Fix64 y = RangeFix64(min, max);
    const Fix64 z = RangeFix64(min, max);
    return {x, y, z};
}

FixVector3 FRandom::RandomDirectionFixVector3() {
    // A uniform angle around z and a uniform height give directions uniform on the sphere.
    const Fix64 angle = RangeFix64(Fix64::Zero, Fix64::TwoPi);
    const Fix64 z = RangeFix64(Fix64::MinusOne, Fix64::One);
    // The radius of the unit sphere's circle at height z: a z of 0.6 gives 0.8, and the vector's
    // length comes out as one, up to rounding.
    const Fix64 r = Fix64::Sqrt(Fix64::One - z * z);
    return {r * Fix64::Cos(angle), r * Fix64::Sin(angle), z};
}

bool FRandom::RandBool() {
    return RangeInt(0, 1) == 1;
}

// In this and the other overloads with a string_view, the text is ignored; they draw exactly what
// the plain versions draw.
std::uint32_t FRandom::RangeUInt(std::uint32_t minInclusive, std::uint32_t maxInclusive, std::string_view) {
    return RangeUInt(minInclusive, maxInclusive);
}

int FRandom::RangeInt(int minInclusive, int maxInclusive, std::string_view) {
    return RangeInt(minInclusive, maxInclusive);
}

int FRandom::RangeIntExclusive(int minInclusive, int maxExclusive, std::string_view) {
    return RangeIntExclusive(minInclusive, maxExclusive);
}

Fix64 FRandom::RangeFix64(Fix64 min, Fix64 max, std::string_view) {
    return RangeFix64(min, max);
}

FixVector3 FRandom::RangeFixVector3(Fix64 min, Fix64 max, std::string_view) {
    return RangeFixVector3(min, max);
}

int FRandom::NextInt() {
    return mMT->Next();
}

void FRandom::Save(core::FBinWriter& writer) const {
    writer.BeginChunk(cChunkTag);
    mMT->Save(writer);
    writer.EndChunk(cChunkTag);
}

bool FRandom::Load(core::FBinReader& reader) {
    reader.BeginChunk(cChunkTag, true);
    const bool loaded = mMT->Load(reader);
    // The chunk is closed even when the twister failed to load; calling EndChunk inside the return
    // expression would skip it in that case.
    const bool ended = reader.EndChunk(cChunkTag, true);
    return loaded && ended;
}

void FRandom::SetSeed(int seed) {
    // A negative seed stands for no seed and gives the same generator as the default constructor.
    mMT = seed < 0 ? std::make_unique<MersenneTwister>() : std::make_unique<MersenneTwister>(seed);
}

std::vector<std::uint32_t> FRandom::CopyState() const {
    std::vector<std::uint32_t> state(mMT->GetState().begin(), mMT->GetState().end());
    // The index goes last, after the N state words, where SetState looks for it.
    state.push_back(static_cast<std::uint32_t>(mMT->GetIndex()));
    return state;
}

void FRandom::SetState(const std::vector<std::uint32_t>& state) {
    // The check comes before mMT is replaced, so a list that is too short leaves the generator as
    // it was.
    if (state.size() < static_cast<std::size_t>(MersenneTwister::N) + 1)
        throw core::FArgumentError("A random state needs 625 words", "state");
    const auto index = static_cast<std::int16_t>(state.back());
    mMT = std::make_unique<MersenneTwister>(std::span(state.data(), MersenneTwister::N), index);
}

Fix64 Fix64::GetRangeValue(int seed, Fix64 min, Fix64 max, bool round) {
    if (min < Zero) return Zero;
    // A negative seed has to stop here, since FRandom would treat it as no seed at all.
    if (seed < 0 || max < Zero) return min;
    const Fix64 span = max - min;
    if (FastAbs(span) < Epsilon) return min;
    FRandom random(seed);
    const Fix64 value = random.RangeFix64(min, max);
    // Only a drawn value is rounded; the early returns hand back min or zero as they are, even
    // when round is set.
    return round ? Round(value) : value;
}

}  // namespace math
