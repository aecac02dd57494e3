#pragma once

#include <cstdint>

#include "data/FStatItemCounter.h"

namespace game {

/// The 32-bit integer statistic, the only kind the statistics collection knows ("FStatItemCounterInt" in its
/// XML). Sums wrap as 32-bit integers do; negative amounts lower the running values and never the maxima.
class FStatItemCounterInt final : public FStatItemCounter<std::int32_t> {
public:
    static constexpr const char* cTypeName = "FStatItemCounterInt";

    void Add(std::int32_t amount) override;
    void Clear() override;
    void InternalLevelStart() override { Current = 0; }
    void InternalSessionStart() override {
        SessionTotal = 0;
        SessionLevelMax = 0;
        SessionLevelCount = 0;
    }

    void SaveXml(const core::FXmlElement& element) const override;
    void LoadXml(const core::FXmlElement& element) override;
    /// One warning line with every counter.
    void Log() const override;
};

}  // namespace game
