/*
 * Keeps weak references to the enabled decals, one list per kind, for renderers to query. Decals
 * file themselves on enabling and again on start, and withdraw on disabling.
 */
#include "anim/fx/FDecal.h"

#include <memory>

#include "anim/fx/FFxFields.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"

namespace game {

namespace {

std::unique_ptr<FDecalRegistry>& Instance() {
    static std::unique_ptr<FDecalRegistry> registry;
    return registry;
}

}  // namespace

void Decal::RegisterFactory() {
    engine::ComponentFactories::Add("Decal", [](const engine::ComponentFields& fields) {
        auto decal = engine::Make<Decal>();
        // Clamped because the kind indexes the registry's lists: 7 becomes 4 and -1 becomes 0.
        decal->m_Kind = static_cast<Kind>(std::clamp(fields.Int("m_Kind", 0), 0, cKindCount - 1));
        decal->m_Material = FFxFields::MaterialOf(fields, "m_Material");
        return engine::Ref<engine::Component>(decal);
    });
}

void Decal::OnEnable() {
    FDecalRegistry::instance().AddDecal(this);
}

void Decal::Start() {
    FDecalRegistry::instance().AddDecal(this);
}

void Decal::OnDisable() {
    FDecalRegistry::instance().RemoveDecal(this);
}

FDecalRegistry& FDecalRegistry::instance() {
    auto& registry = Instance();
    if (!registry) registry = std::make_unique<FDecalRegistry>();
    return *registry;
}

// The next instance() call makes an empty registry; references taken earlier are no longer valid.
void FDecalRegistry::Reset() {
    Instance().reset();
}

// Removing first keeps a decal listed once although OnEnable and Start both add it.
void FDecalRegistry::AddDecal(Decal* d) {
    if (!d) return;
    RemoveDecal(d);
    mDecalLists[static_cast<std::size_t>(d->m_Kind)].emplace_back(d);
}

// Searches every list, since m_Kind may have changed since filing, and drops expired entries too.
void FDecalRegistry::RemoveDecal(Decal* d) {
    for (auto& list : mDecalLists)
        std::erase_if(list, [d](const engine::Weak<Decal>& held) { return !held || held.Get() == d; });
}

std::vector<Decal*> FDecalRegistry::DecalsOf(Decal::Kind kind) const {
    std::vector<Decal*> live;
    for (const auto& held : mDecalLists[static_cast<std::size_t>(kind)])
        if (held && held->Owner()) live.push_back(held.Get());
    return live;
}

}  // namespace game
