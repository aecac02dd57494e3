/*
 * Reads, writes and interpolates a range whose ends are stored as a pair, with a negative end
 * meaning absent.
 */
#include "data/Fix64MinMax.h"

#include <string>

#include "core/FBinReader.h"
#include "core/FBinWriter.h"
#include "core/FParseCoreUtilTypes.h"
#include "core/FXmlElementExtensions.h"

namespace game {
namespace {

constexpr std::string_view cMaxSuffix = "2";

}  // namespace

void Fix64MinMax::ParseXml(const core::FXmlElement& root, std::string_view attributeName) {
    using core::FXmlElementExtensions;
    FXmlElementExtensions::TryGetAttrib(root, attributeName, mMin);
    // For the attribute "Reward" the maximum is read from "Reward2".
    FXmlElementExtensions::TryGetAttrib(root, std::string(attributeName) + std::string(cMaxSuffix), mMax);
}

math::Fix64 Fix64MinMax::GetValue(math::Fix64 qualityFactor) const {
    if (!HasMax()) return mMin;
    // With 10 to 20, a factor of 0.5 gives 15.
    return mMin + (mMax - mMin) * qualityFactor;
}

void Fix64MinMax::Save(core::FBinWriter& writer) const {
    writer.Write(mMin);
    writer.Write(mMax);
}

void Fix64MinMax::Load(core::FBinReader& reader) {
    // Both ends are read before either is stored, so data that stop after the first leave the old
    // pair whole.
    const math::Fix64 min = reader.ReadFix64();
    const math::Fix64 max = reader.ReadFix64();
    mMin = min;
    mMax = max;
}

}  // namespace game
