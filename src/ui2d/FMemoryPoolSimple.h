#pragma once

#include <memory>
#include <vector>

#include "core/FAssert.h"
#include "core/FConfigCore.h"

namespace ui2d {

/// A stack of reusable small objects, for the text layout's many glyph quads. Pooling is a configuration
/// switch; while it is off every request makes a fresh object.
template <class T>
class FMemoryPoolSimple {
public:
    static constexpr std::size_t cMaxPoolItems = 1000;

    static inline int NoFreeCount = 0;
    static inline int FreeCount = 0;
    static inline int CreateCount = 0;
    static inline int GetCount = 0;
    static inline int MaxCount = 0;
    static inline int FoundCount = 0;

    std::unique_ptr<T> Get() {
        if (!core::FConfigCore::PoolFLetterQuad) return std::make_unique<T>();
        ++GetCount;
        if (!mData.empty()) {
            std::unique_ptr<T> found = std::move(mData.back());
            mData.pop_back();
            ++FoundCount;
            return found;
        }
        ++CreateCount;
        return std::make_unique<T>();
    }

    void Free(std::unique_ptr<T> value) {
        if (!value) {
            core::FAssert::Fail("Tried to release null pointer into FMemoryPoolSimple");
            return;
        }
        if (mData.size() >= cMaxPoolItems) {
            ++NoFreeCount;
            return;
        }
        mData.push_back(std::move(value));
        ++FreeCount;
        MaxCount = std::max(MaxCount, static_cast<int>(mData.size()));
    }

    std::size_t Size() const { return mData.size(); }

    static void ResetCounters() { NoFreeCount = FreeCount = CreateCount = GetCount = MaxCount = FoundCount = 0; }

private:
    std::vector<std::unique_ptr<T>> mData;
};

}  // namespace ui2d
