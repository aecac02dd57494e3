/*
 * Applies one render queue to the whole object tree at each update. Nothing is cached, so a change
 * to RenderQueue takes effect at the next update.
 */
#include "anim/fx/FSetRenderQueue.h"

#include "anim/fx/FGameObjectExtensions.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"

namespace game {

void FSetRenderQueue::RegisterFactory() {
    engine::ComponentFactories::Add("FSetRenderQueue",
                                    [](const engine::ComponentFields& fields) -> engine::Ref<engine::Component> {
                                        auto forced = engine::Make<FSetRenderQueue>();
                                        // The member's own default is the fallback when the scene
                                        // gives no value.
                                        forced->RenderQueue = fields.Int("RenderQueue", forced->RenderQueue);
                                        return forced;
                                    });
}

void FSetRenderQueue::Update() {
    constexpr int cKeepLayers = -1;
    FGameObjectExtensions::SetMaterialRenderQueueRecursive(Go(), RenderQueue, cKeepLayers);
}

}  // namespace game
