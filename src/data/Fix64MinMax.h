#pragma once

#include <string_view>

#include "core/FXmlElement.h"
#include "math/ChunkStreamsFwd.h"
#include "math/Fix64.h"

namespace game {

/// A fixed-point range read from data, such as the spread of a reward, from which a quality factor between 0 and
/// 1 picks a value. Either end may be absent, which a negative value stands for.
class Fix64MinMax {
public:
    bool HasMin() const { return mMin >= math::Fix64::Zero; }
    bool HasMax() const { return mMax >= math::Fix64::Zero; }
    bool HasValue() const { return HasMin(); }

    math::Fix64 Min() const { return mMin; }
    void SetMin(math::Fix64 value) { mMin = value; }
    math::Fix64 Max() const { return mMax; }
    void SetMax(math::Fix64 value) { mMax = value; }

    /// The minimum from the attribute `attributeName` and the maximum from `attributeName` + "2"; an end that is
    /// absent or unreadable keeps its value.
    void ParseXml(const core::FXmlElement& root, std::string_view attributeName);
    Fix64MinMax DeepCopy() const { return *this; }

    /// The minimum (perhaps absent, -1) without a maximum; otherwise min + (max - min) x factor, saturating.
    math::Fix64 GetValue(math::Fix64 qualityFactor) const;

    /// The two ends' raw values, minimum first, with no chunk.
    void Save(core::FBinWriter& writer) const;
    /// Changes nothing when the data end early.
    void Load(core::FBinReader& reader);

private:
    math::Fix64 mMin = math::Fix64::MinusOne;
    math::Fix64 mMax = math::Fix64::MinusOne;
};

}  // namespace game
