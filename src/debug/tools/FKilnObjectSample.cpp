/*
 * Lists loaded objects by kind, compares two such samples and prints the counts. Sample fills one
 * list per kind, CreateDiff builds a third sample from two filled ones, and ToString reports
 * either sort. Descriptions and reports are composed in one shared static string, so each user
 * clears it first and copies the result out before the next use.
 */
#include "debug/tools/FKilnObjectSample.h"

#include <iterator>
#include <unordered_set>

#include <fmt/format.h>

namespace game {

namespace {

using Kind = FKilnObjectSample::Kind;

/// Where the engine keeps each kind; a transform is part of its object, so transforms are listed by their objects.
engine::LoadedKind EngineKind(Kind kind) {
    switch (kind) {
        case Kind::AnimationClip: return engine::LoadedKind::AnimationClip;
        case Kind::Material: return engine::LoadedKind::Material;
        case Kind::Mesh: return engine::LoadedKind::Mesh;
        case Kind::ParticleSystem: return engine::LoadedKind::ParticleEmitter;
        case Kind::Shader: return engine::LoadedKind::Shader;
        case Kind::Texture2D: return engine::LoadedKind::Texture;
        // GameObject and Transform both land here, so with both flags on each object is listed
        // twice: 10 loaded objects add 20 to TotalObjects.
        default: return engine::LoadedKind::GameObject;
    }
}

}  // namespace

std::string& FKilnObjectSample::StringBuilder() {
    static std::string builder = [] {
        std::string text;
        text.reserve(cBuilderCapacity);
        return text;
    }();
    return builder;
}

const char* FKilnObjectSample::Label(Kind kind) {
    switch (kind) {
        case Kind::AnimationClip: return "AnimationClip";
        case Kind::GameObject: return "GameObject";
        case Kind::Material: return "Material";
        case Kind::Mesh: return "Mesh";
        case Kind::ParticleSystem: return "ParticleEmitter";
        case Kind::Shader: return "Shader";
        case Kind::Texture2D: return "Texture";
        case Kind::Transform: return "Transform";
        default: return "";
    }
}

void FKilnObjectSample::Sample(const std::string& description, const KindFlags& kinds) {
    mSampleDescription = description;
    // A kind that is switched off gets an empty list, so nothing from an earlier use of the sample
    // remains.
    for (std::size_t k = 0; k < cKindCount; ++k)
        mObjects[k] = kinds[k] ? engine::LoadedObjects::All(EngineKind(static_cast<Kind>(k))) : Objects();
}

FKilnObjectSample FKilnObjectSample::CreateDiff(const FKilnObjectSample& current, const FKilnObjectSample& previous) {
    FKilnObjectSample diff;
    std::string& builder = StringBuilder();
    builder.clear();
    fmt::format_to(std::back_inserter(builder), "Delta between {} and {}", previous.mSampleDescription,
                   current.mSampleDescription);
    diff.mSampleDescription = builder;
    for (std::size_t k = 0; k < cKindCount; ++k) {
        // By serial number: the one identity that outlives the object.
        std::unordered_set<std::uint64_t> seen;
        // Objects gone since the previous sample are not reported. With serials 1, 2 before and 2,
        // 3, 3 now, 2 is already in the set, the first 3 is inserted and kept, and the second is
        // refused, so the diff holds one 3.
        for (const engine::LoadedObjectRef& object : previous.mObjects[k]) seen.insert(object.serial);
        for (const engine::LoadedObjectRef& object : current.mObjects[k])
            if (seen.insert(object.serial).second) diff.mObjects[k].push_back(object);
    }
    return diff;
}

std::size_t FKilnObjectSample::TotalObjects() const {
    std::size_t total = 0;
    for (const Objects& objects : mObjects) total += objects.size();
    return total;
}

std::string FKilnObjectSample::ToString() const {
    std::string& builder = StringBuilder();
    builder.clear();
    auto out = std::back_inserter(builder);
    fmt::format_to(out, "\n{}\n", mSampleDescription);
    fmt::format_to(out, "{} Total\n", TotalObjects());
    for (std::size_t k = 0; k < cKindCount; ++k)
        fmt::format_to(out, "\t{} {}\n", mObjects[k].size(), Label(static_cast<Kind>(k)));
    builder += '\n';
    // Returned by value, so the caller's text survives the next clearing of the builder.
    return builder;
}

}  // namespace game
