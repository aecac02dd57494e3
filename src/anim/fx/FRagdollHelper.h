#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/physics3d/Rigidbody3D.h"

namespace game {

/// Holds the rigid bodies of a ragdoll still until it is let go.
class FRagdollHelper final : public engine::Component {
public:
    /// Bodies of the tree that the ragdoll leaves alone.
    std::vector<engine::Weak<engine::GameObject>> IgnoreRigidBodies;
    bool StartKinematic = true;

    /// Every collected body becomes kinematic, or moves freely.
    void SetKinematic(bool kinematic);
    std::size_t BodyCount() const { return mBodies.size(); }

    static void RegisterFactory();

protected:
    void Awake() override;

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FRagdollHelper() = default;

    std::vector<engine::Weak<engine::Rigidbody3D>> mBodies;
};

}  // namespace game
