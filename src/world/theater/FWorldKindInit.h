#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/FApp.h"
#include "app/FPlayerStartParams.h"
#include "engine/GameObject.h"
#include "world/FPather.h"
#include "world/FWorld.h"

namespace game {

class FProtoWorld;

/// How the special world kinds build themselves directly for a named world prototype, without the general world
/// initialisation: their object, the world made current, its prototype, pathfinder and map.
class FWorldKindInit {
public:
    /// A value of the prototype's load data; none when the key is missing.
    static std::optional<std::string> LoadValue(const FProtoWorld* proto, std::string_view key);
    /// The catalogue's world prototype of that name in any letter case, or null.
    static const FProtoWorld* FindProtoWorld(std::string_view worldName);

    /// The world of class T with its map loaded, or null (nothing made) without the catalogue or the prototype.
    template <class T>
    static T* Create(const std::string& worldName, const std::optional<FPlayerStartParams>& startParams,
                     std::string_view objectName) {
        const FProtoWorld* proto = FindProtoWorld(worldName);
        if (!proto) return nullptr;
        auto go = engine::GameObject::Create(std::string(objectName));
        T* world = go->AddComponent<T>();
        FApp::World = world;
        world->SetProtoWorld(proto);
        world->SetPather(std::make_unique<FPather>(*world));
        world->LoadMap(startParams);
        return world;
    }
};

}  // namespace game
