#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/FCoreUtil.h"
#include "core/FXmlElement.h"
#include "data/FResourceType.h"
#include "math/Fix64.h"

namespace game {

/// The resource types of "Data/Resources", by ID (their order among the declarations that loaded) and by name.
/// Made anew at every profile load; buckets made earlier keep the types they were made with.
class FResourceManager {
public:
    static std::unique_ptr<FResourceManager> CreateFromXmlFile(std::string_view filename);

    /// Loads once per manager: a second call finds the same data already loaded and keeps it.
    bool LoadXml(std::string_view filename);
    /// Replaces every type with the element's children; false when some declaration failed.
    bool LoadXml(const core::FXmlElement& root);
    void Clear();

    const FResourceType* GetType(int id) const;
    const FResourceType* GetType(std::string_view name) const;
    /// -1 for an unknown name.
    int GetID(std::string_view name) const;

    void ResetBoosters() { mBoostedResources.clear(); }
    bool IsBoosted(std::string_view name) const;
    math::Fix64 BoostAmount(std::string_view name) const;
    math::Fix64 BoostAmount(int id) const;

    const std::vector<std::shared_ptr<const FResourceType>>& ResourceTypes() const { return mResources; }
    int NumberResources() const { return static_cast<int>(mResources.size()); }
    int BloomID() const { return mBloomID; }
    int XPHumanID() const { return mXPHumanID; }

private:
    std::vector<std::shared_ptr<const FResourceType>> mResources;
    std::unordered_map<std::string, const FResourceType*> mResourcesDictionary;
    int mNextID = 0;
    std::unordered_map<int, math::Fix64> mBoostedResources;
    int mBloomID = -1;
    int mXPHumanID = -1;
    std::string mFilename;
    std::optional<core::FBytes> mXmlHash;
    std::optional<core::FBytes> mCanonicalXmlHash;
};

}  // namespace game
