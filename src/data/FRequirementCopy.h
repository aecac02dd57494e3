#pragma once

#include <memory>

#include "app/FPlayerStats.h"
#include "math/FRequirement.h"

namespace game {

/// The deep copy that every condition kind shares: Negate always, then the kind's own fields only when `other`
/// is of kind K or one derived from it.
template <class K, class Copy>
bool CopyKindFields(K& to, const math::FRequirementBase& other, Copy copyFields) {
    to.Negate = other.Negate;
    const auto* from = dynamic_cast<const K*>(&other);
    if (!from) return false;
    copyFields(to, *from);
    return true;
}

/// A new condition of the same kind, filled from `source`.
template <class K>
std::unique_ptr<math::FRequirement<FPlayerStats>> MakeDeepCopy(const K& source) {
    auto copy = std::make_unique<K>();
    copy->DeepCopy(source);
    return copy;
}

}  // namespace game
