#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/GameObject.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer;

/// A cloth as content places it: a flag, a banner, a cape. It simulates the mesh of its object's mesh renderer as a
/// mass-spring cloth by Verlet steps on the engine's fixed step: every vertex is a unit mass, every triangle edge a
/// spring held at its length when the cloth took the mesh. Gravity, the external acceleration and a random one
/// move the free vertices; pinned vertices stay where the object holds them. The renderer then draws a copy of its
/// mesh that the cloth rewrites each step (the original stays as it was). Random draws come from the cloth's own
/// seeded source, so the same seed and steps give the same shape.
class Cloth final : public Component {
public:
    static constexpr unsigned cDefaultSeed = 1;
    /// Solver passes over the springs per step.
    static constexpr int cSpringPasses = 8;

    /// Pushes every vertex the same way (world units per second squared).
    Vector3 ExternalAcceleration{0.0f};
    /// Pushes each vertex, each step, by a random amount up to this along each axis, either way.
    Vector3 RandomAcceleration{0.0f};
    /// Whether the 3D world's gravity pulls the cloth.
    bool UseGravity = true;
    /// The share of its speed a vertex loses per second, 0 to 1.
    float Damping = 0.1f;
    /// How far each solver pass brings a spring back to its length, 0 (slack) to 1 (at once).
    float StretchingStiffness = 1.0f;

    /// Vertices of the mesh that do not move with the cloth but with the object.
    void SetPinned(std::vector<std::uint32_t> vertices) { mPinnedIndices = std::move(vertices); }
    const std::vector<std::uint32_t>& Pinned() const { return mPinnedIndices; }
    void SetSeed(unsigned seed) { mRandom.seed(seed); }
    /// The simulated vertices in world space; empty until the cloth has taken a mesh.
    const std::vector<Vector3>& Vertices() const { return mPositions; }
    /// Starts again from the rest shape at the next step; a mesh the renderer was given since is taken anew.
    void Reset();
    /// Advances the cloth by `seconds`; the engine calls it in each fixed step.
    void Step(float seconds);

    static void RegisterFactory();

protected:
    void FixedUpdate() override;
    void OnEnable() override { Reset(); }

private:
    template <class T, class... A>
    friend auto Make(A&&... args);
    Cloth() = default;

    struct Spring {
        std::uint32_t a = 0, b = 0;
        float length = 0.0f;
    };
    bool TakeMesh();
    void Integrate(float seconds);
    void HoldPins();
    void SolveSprings();
    void WriteMesh();
    float RandomUnit();

    Weak<MeshRenderer> mRenderer;
    Ref<Mesh> mSimulated;
    std::vector<Vector3> mRestLocal;
    std::vector<Vector3> mPositions;
    std::vector<Vector3> mPrevious;
    std::vector<bool> mPinned;
    std::vector<std::uint32_t> mPinnedIndices;
    std::vector<Spring> mSprings;
    std::mt19937 mRandom{cDefaultSeed};
};

}  // namespace engine
