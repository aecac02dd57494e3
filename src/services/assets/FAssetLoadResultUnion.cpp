/*
 * Turns a load holder's pending operations into one line of log text, asking each for its done
 * flag and progress.
 */
#include "services/assets/FAssetLoadResultUnion.h"

#include <fmt/format.h>

#include "services/assets/FAssetBundle.h"
#include "services/assets/FResourceRequest.h"

namespace game {

namespace {
std::string Status(const char* label, const FAsyncLoad& load) {
    return fmt::format("{}: done:{}, progress:{} , ", label, load.IsDone() ? "True" : "False", load.Progress());
}
}  // namespace

// Absent operations add nothing: with none pending the text is just "status: ".
std::string FAssetLoadResultUnion::GetStatusString() const {
    std::string status = "status: ";
    if (mAssetBundleCreateRequest) status += Status("abc", *mAssetBundleCreateRequest);
    if (mResourceRequest) status += Status("rr", *mResourceRequest);
    if (mAssetBundleRequest) status += Status("abr", *mAssetBundleRequest);
    return status;
}

}  // namespace game
