/*
 * Defers the start of a named clip from Start to the end of the frame, holding the object weakly
 * meanwhile.
 */
#include "anim/runners/FPlayAnim.h"

#include "anim/fx/FGameObjectExtensions.h"
#include "app/FGameUtil.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"

namespace game {

void FPlayAnim::RegisterFactory() {
    engine::ComponentFactories::Add("FPlayAnim", [](const engine::ComponentFields& fields) {
        auto play = engine::Make<FPlayAnim>();
        play->AnimName = fields.String("AnimName");
        return engine::Ref<engine::Component>(play);
    });
}

void FPlayAnim::Start() {
    constexpr float cNormalSpeed = 1.0f;
    constexpr bool cCrossFade = true;
    constexpr float cKeepTime = -1.0f;
    // The object may be gone by the end of the frame.
    engine::Weak<engine::GameObject> object(&Go());
    // The name is copied into the callback because this component may be destroyed before it runs;
    // capturing `this` would then leave a dangling pointer.
    FGameUtil::ExecuteAtEndOfFrame([object, name = AnimName]() {
        if (object) FGameObjectExtensions::PlayAnim(object.Get(), name, cNormalSpeed, cCrossFade, cKeepTime);
    });
}

}  // namespace game
