#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/LoadedObjects.h"

namespace game {

/// A census of the engine's loaded objects, by kind, with a description: what was loaded at one moment, or what
/// was new between two such moments. Memory leaks show up as objects that keep being new.
class FKilnObjectSample {
public:
    /// The kinds counted, in the order of the report.
    enum class Kind { AnimationClip, GameObject, Material, Mesh, ParticleSystem, Shader, Texture2D, Transform, Count };
    static constexpr std::size_t cKindCount = static_cast<std::size_t>(Kind::Count);
    static constexpr std::size_t cBuilderCapacity = 1024;

    using Objects = std::vector<engine::LoadedObjectRef>;

    /// Which kinds a sample takes, in kind order.
    using KindFlags = std::array<bool, cKindCount>;
    static constexpr KindFlags cAllKinds{true, true, true, true, true, true, true, true};

    FKilnObjectSample() = default;

    /// Fills the sample: every loaded object of each kind whose flag is on, none of the others.
    void Sample(const std::string& description, const KindFlags& kinds);
    /// What is new in `current` compared with `previous`, each object once, in the current sample's order.
    static FKilnObjectSample CreateDiff(const FKilnObjectSample& current, const FKilnObjectSample& previous);
    /// The report: the description, the total and one line per kind.
    std::string ToString() const;

    const std::string& Description() const { return mSampleDescription; }
    const Objects& Of(Kind kind) const { return mObjects[static_cast<std::size_t>(kind)]; }
    std::size_t TotalObjects() const;
    /// The report's name of a kind.
    static const char* Label(Kind kind);
    /// The one builder that every description and report is written into.
    static std::string& StringBuilder();

private:
    std::string mSampleDescription;
    std::array<Objects, cKindCount> mObjects;
};

}  // namespace game
