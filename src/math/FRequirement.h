#pragma once

#include <memory>

#include "math/FRequirementBase.h"

namespace math {

template <class TContext>
class FRequirement;

/// Makes a condition object of the kind an element describes; the game's factory reads its Type attribute.
template <class TContext>
class IRequirementManager {
public:
    virtual ~IRequirementManager() = default;
    /// A new, not yet initialised condition, or null when the element describes none.
    virtual std::unique_ptr<FRequirement<TContext>> AllocateRequirementForXmlElement(
        const core::FXmlElement& element) = 0;
};

/// A condition read from data that gates content (loot, dialogue, quests) by inspecting a context, such as the
/// player's statistics. Kinds derive from it, override EvaluateCore and call the base forms for Negate.
template <class TContext>
class FRequirement : public FRequirementBase {
public:
    /// The manager's condition for the element, initialised and loaded; null when there is none or it fails to load.
    static std::unique_ptr<FRequirement> CreateFromXml(const core::FXmlElement& element,
                                                       IRequirementManager<TContext>& manager) {
        std::unique_ptr<FRequirement> requirement = manager.AllocateRequirementForXmlElement(element);
        if (!requirement) return nullptr;
        requirement->Init();
        if (!requirement->LoadXml(element)) return nullptr;
        return requirement;
    }

    /// Null in the base; a kind returns a copy of itself.
    virtual std::unique_ptr<FRequirement> CreateDeepCopy() const { return nullptr; }

    /// The core answer, negated when asked; NA is false either way.
    bool Evaluate(const TContext& context) const {
        const EvaluateReturnCode result = EvaluateCore(context);
        if (result == EvaluateReturnCode::NA) return false;
        return (result == EvaluateReturnCode::True) != Negate;
    }

    virtual EvaluateReturnCode EvaluateCore(const TContext&) const { return EvaluateReturnCode::NA; }
};

}  // namespace math
