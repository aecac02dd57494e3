#pragma once

#include "engine/GameObject.h"
#include "engine/render/Shader.h"

namespace game {

/// Holds its object tree in one render queue, every frame, so that children added later follow too.
class FSetRenderQueue final : public engine::Component {
public:
    int RenderQueue = engine::RenderQueue::cOverlay;

    static void RegisterFactory();

protected:
    void Update() override;

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FSetRenderQueue() = default;
};

}  // namespace game
