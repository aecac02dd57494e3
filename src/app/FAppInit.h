#pragma once

#include <string_view>

#include "engine/GameObject.h"

namespace game {

/// A marker of the first scene: being made runs the application root's once-per-run set-up, before anything
/// else of the scene asks for it, and keeps its object for the whole run.
class FAppInit final : public engine::Component {
public:
    static constexpr std::string_view cComponentName = "FAppInit";
    static void RegisterFactory();

    void Awake() override;
};

}  // namespace game
