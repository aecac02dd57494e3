#include "engine/physics3d/Cloth.h"

#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"

namespace engine {

void Cloth::RegisterFactory() {
    ComponentFactories::Add("Cloth", [](const ComponentFields& fields) -> Ref<Component> {
        auto cloth = Make<Cloth>();
        cloth->ExternalAcceleration = fields.Vector("externalAcceleration", cloth->ExternalAcceleration);
        cloth->RandomAcceleration = fields.Vector("randomAcceleration", cloth->RandomAcceleration);
        return cloth;
    });
}

}  // namespace engine
