#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Object.h"
#include "engine/resources/ResourceKind.h"
#include "services/assets/FAsyncLoad.h"

namespace game {

/// An asynchronous load from the built-in resources. It is done from the frame after it started; asking for the
/// asset earlier loads it at once.
class FResourceRequest final : public FAsyncLoad {
public:
    /// Null when the built-in resources have no such file, so that nothing was started.
    static std::shared_ptr<FResourceRequest> Start(std::string_view path, engine::ResourceKind kind);

    FResourceRequest(std::string path, engine::ResourceKind kind);
    bool IsDone() const override;
    /// The loaded asset, or null when the file did not load.
    engine::Object* Asset();

private:
    std::string mPath;
    engine::ResourceKind mKind;
    std::int64_t mStartFrame;
    engine::Ref<engine::Object> mAsset;
    bool mTaken = false;
};

}  // namespace game
