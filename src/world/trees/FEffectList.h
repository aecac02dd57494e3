#pragma once

#include <memory>
#include <vector>

#include "world/trees/FEffect.h"

namespace game {

/// The effects that one data element lists, in the order of its child elements.
class FEffectList {
public:
    static std::unique_ptr<FEffectList> CreateFromXml(const core::FXmlElement& root);

    /// Every child element becomes an effect; those that cannot be made are left out. Always true.
    bool LoadXml(const core::FXmlElement& root);
    /// Applies every effect in order; true.
    bool Apply();

    int GetNumEffects() const { return static_cast<int>(mEffects.size()); }
    /// Null for an index outside the list.
    FEffect* GetEffect(int index) const;

private:
    std::vector<std::unique_ptr<FEffect>> mEffects;
};

}  // namespace game
