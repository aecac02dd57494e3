#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/render/Material.h"

namespace game {

/// The material copies that one scene object's renderers were given when their materials were edited; they
/// go with the object.
class FMaterialCleanup final : public engine::Component {
public:
    /// Adds a copy; one added twice is kept once.
    void AddMaterial(engine::Material* material);
    const std::vector<engine::Ref<engine::Material>>& Materials() const { return mMaterials; }

protected:
    void OnDestroy() override { mMaterials.clear(); }

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FMaterialCleanup() = default;

    std::vector<engine::Ref<engine::Material>> mMaterials;
};

/// Other resources that one scene object owns (a mesh remapped onto another skeleton); they go with the object.
class FCleanupHelper final : public engine::Component {
public:
    /// Adds a resource; one added twice is kept once.
    void AddCleanupObject(engine::Object* object);
    void RemoveCleanupObject(engine::Object* object);
    const std::vector<engine::Ref<engine::Object>>& CleanupObjects() const { return mCleanupObjects; }

protected:
    void OnDestroy() override { mCleanupObjects.clear(); }

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FCleanupHelper() = default;

    std::vector<engine::Ref<engine::Object>> mCleanupObjects;
};

class FMaterialCleanupHelper {
public:
    /// Gives the copy to the object's FMaterialCleanup, adding one when the object has none.
    static void TrackMaterialForCleanup(engine::GameObject& gameObj, engine::Material* material);
};

}  // namespace game
