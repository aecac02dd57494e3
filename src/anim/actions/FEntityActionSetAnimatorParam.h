#pragma once

#include <string>

#include "anim/actions/FEntityAction.h"

namespace anim {

/// The common part of actions that set a parameter of the owner's engine animator: its name, its value and
/// whether the owner's children get it too.
template <class T>
class FEntityActionSetAnimatorParam : public FEntityAction {
public:
    const std::string& ParameterName() const { return mParameterName; }
    const T& ParameterValue() const { return mParameterValue; }
    bool Recursive() const { return mRecursive; }

protected:
    FEntityActionSetAnimatorParam(std::string parameterName, T parameterValue, bool recursive)
        : mParameterName(std::move(parameterName)), mParameterValue(std::move(parameterValue)), mRecursive(recursive) {}

private:
    std::string mParameterName;
    T mParameterValue;
    bool mRecursive;
};

}  // namespace anim
