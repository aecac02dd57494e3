#include "services/assets/FResourceRequest.h"

#include "engine/Time.h"
#include "engine/resources/Resources.h"

namespace game {

std::shared_ptr<FResourceRequest> FResourceRequest::Start(std::string_view path, engine::ResourceKind kind) {
    if (!engine::Resources::Exists(path, kind)) return nullptr;
    return std::make_shared<FResourceRequest>(std::string(path), kind);
}

FResourceRequest::FResourceRequest(std::string path, engine::ResourceKind kind)
    : mPath(std::move(path)), mKind(kind), mStartFrame(engine::Time::FrameCount()) {}

bool FResourceRequest::IsDone() const {
    if (CompletionHeld()) return false;
    return mTaken || engine::Time::FrameCount() > mStartFrame;
}

engine::Object* FResourceRequest::Asset() {
    if (!mTaken) {
        mTaken = true;
        mAsset = engine::Resources::Load(mPath, mKind);
    }
    return mAsset.Get();
}

}  // namespace game
