#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace game {

/// The volume shown for one unit: the unit's id and its sphere object.
struct FDebugCollisionVolumeItem {
    int mUnitID = -1;
    engine::Ref<engine::GameObject> mVolume;
    bool mUpdated = false;
};

/// Shows units' collision volumes as half-transparent spheres, one per unit id, made from the object template
/// "DebugCollisionVolumeSphere". It keeps the spheres; debug code fills them in.
class FDebugCollisionVolumeRenderer final : public engine::Component {
public:
    static constexpr float cSphereAlpha = 0.5f;
    static constexpr const char* cSphereTemplate = "DebugCollisionVolumeSphere";

    /// A renderer on a new object of that name under the parent, surviving scene loads; it starts switched off.
    static FDebugCollisionVolumeRenderer* Create(engine::GameObject& parent, const std::string& name);

    void Enable(bool enable);
    bool IsEnabled() const;
    /// A sphere of that colour from the application's templates; null without the template.
    engine::Ref<engine::GameObject> MakeSphereObject(engine::Color color) const;
    /// Destroys every sphere and the renderer's object.
    void Destroy();

    std::map<int, std::unique_ptr<FDebugCollisionVolumeItem>>* Items() const { return mItems.get(); }

private:
    std::unique_ptr<std::map<int, std::unique_ptr<FDebugCollisionVolumeItem>>> mItems;
};

}  // namespace game
