#pragma once

#include <string>
#include <string_view>

#include "engine/Object.h"

namespace game {

class FUnit;
class FUnitAIBase;

/// The behaviour kinds by class name ("FUnitAIPlayer"), each made from its owner alone. Filled by ordinary calls
/// at start-up from the folders that define the kinds; a unit looks its prototype's kind up here.
class FUnitAIRegistry {
public:
    using Factory = engine::Ref<FUnitAIBase> (*)(FUnit& owner);

    static void Register(std::string className, Factory factory);
    /// Null for an unknown class.
    static Factory Find(std::string_view className);
    /// A new behaviour of that class for the owner, or null.
    static engine::Ref<FUnitAIBase> Make(std::string_view className, FUnit& owner);
    static void Clear();

    template <class T>
    static engine::Ref<FUnitAIBase> MakeKind(FUnit& owner) {
        return engine::Make<T>(&owner);
    }
};

}  // namespace game
