#pragma once

#include <array>
#include <vector>

#include "engine/GameObject.h"
#include "engine/render/Material.h"

namespace game {

/// A picture laid over whatever lies inside a box of the world (a scorch mark, moss on a wall): the unit cube of
/// its object, drawn by the cameras' decal renderers into their G-buffers. The engine draws forward only, so a
/// decal's picture is not shown; it is registered and recorded all the same.
class Decal final : public engine::Component {
public:
    enum class Kind {
        DiffuseOnly = 0,
        NormalsOnly = 1,
        DiffuseAndNormals = 2,
        DiffuseSpecOverride = 3,
        EmissiveOnly = 4
    };
    static constexpr int cKindCount = 5;

    Kind m_Kind = Kind::DiffuseOnly;
    engine::Ref<engine::Material> m_Material;

    static void RegisterFactory();

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    Decal() = default;
};

/// The decals of the scene, by kind, for the decal renderers to draw.
class FDecalRegistry {
public:
    /// Made on first use, with an empty set of every kind.
    static FDecalRegistry& instance();
    /// Forgets every decal; for tests and shut-down.
    static void Reset();

    /// Files the decal under its present kind (moving it when its kind changed).
    void AddDecal(Decal* d);
    void RemoveDecal(Decal* d);
    /// The live decals of a kind, in the order they were added.
    std::vector<Decal*> DecalsOf(Decal::Kind kind) const;

private:
    std::array<std::vector<engine::Weak<Decal>>, Decal::cKindCount> mDecalLists;
};

}  // namespace game
