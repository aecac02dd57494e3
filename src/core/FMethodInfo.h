#pragma once

#include <any>
#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/FValueType.h"

namespace core {

/// A static operation offered by name through a registration table: its declaring class, name, parameter types and
/// a call over type-erased arguments. This is what stands in for finding a method at run time.
struct FMethodInfo {
    std::string DeclaringType;
    std::string Name;
    std::vector<const FValueType*> ParameterTypes;
    std::function<std::any(std::vector<std::any>& arguments)> Invoke;

    template <class R, class... Args>
    static FMethodInfo Of(std::string declaringType, std::string name, R (*function)(Args...)) {
        FMethodInfo info{std::move(declaringType), std::move(name), {&FValueType::Of<std::decay_t<Args>>()...}, {}};
        info.Invoke = [function](std::vector<std::any>& arguments) {
            return CallWith(function, arguments, std::index_sequence_for<Args...>());
        };
        return info;
    }

    /// The signature as reports show it: Name(Type, Type).
    std::string Signature() const {
        std::string text = Name + "(";
        for (std::size_t i = 0; i < ParameterTypes.size(); ++i)
            text += (i ? ", " : "") + std::string(ParameterTypes[i]->Name);
        return text + ")";
    }

private:
    template <class R, class... Args, std::size_t... I>
    static std::any CallWith(R (*function)(Args...), std::vector<std::any>& arguments, std::index_sequence<I...>) {
        if constexpr (std::is_void_v<R>) {
            function(std::any_cast<std::decay_t<Args>&>(arguments[I])...);
            return {};
        } else {
            return std::any(function(std::any_cast<std::decay_t<Args>&>(arguments[I])...));
        }
    }
};

}  // namespace core
