#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Task.h"

namespace engine {
class MeshCollider3D;
}

namespace game {

/// Keeps a mesh collider in step with a mesh whose shape changes (a bending or growing piece of scenery that the
/// player can still point at): each frame the collider reads the mesh again.
class FSelectionHack final : public engine::Component {
public:
    engine::MeshCollider3D* MeshCollider() const { return mMeshCollider.Get(); }

    void Awake() override;
    void Update() override;

    static void RegisterFactory();

private:
    friend class engine::GameObject;
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FSelectionHack() = default;

    engine::Weak<engine::MeshCollider3D> mMeshCollider;
};

/// Brings a further scene in beside the one that holds this object, for scenes built of parts.
class FDependsOnScene final : public engine::Component {
public:
    /// The scene to load beside, a path below "Scenes".
    std::string SceneName;

    void Awake() override;
    /// Waits one frame and ends; kept for tools that load scenes themselves.
    engine::Task EditorLoadScene();

    static void RegisterFactory();

private:
    friend class engine::GameObject;
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FDependsOnScene() = default;
};

/// Holds nothing: a type other code may name so that the types it stands for are kept in the build.
class FTypeReferenceHelper {};

}  // namespace game
