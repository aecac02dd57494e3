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

/// An operation offered by name through a registration table: its declaring class, name, parameter types and a
/// call over type-erased arguments. This is what stands in for finding a method at run time. A static operation
/// ignores the target; an instance method is called on a target that holds a pointer to an object of its class.
struct FMethodInfo {
    std::string DeclaringType;
    std::string Name;
    std::vector<const FValueType*> ParameterTypes;
    std::function<std::any(const std::any& target, std::vector<std::any>& arguments)> Invoke;
    /// Whether a target suits an instance method; empty for a static operation, which takes any.
    std::function<bool(const std::any& target)> TargetFits;

    template <class R, class... Args>
    static FMethodInfo Of(std::string declaringType, std::string name, R (*function)(Args...)) {
        FMethodInfo info = Declared<Args...>(std::move(declaringType), std::move(name));
        info.Invoke = [function](const std::any&, std::vector<std::any>& arguments) {
            return CallWith<R, Args...>(function, arguments, std::index_sequence_for<Args...>());
        };
        return info;
    }

    template <class R, class C, class... Args>
    static FMethodInfo Of(std::string declaringType, std::string name, R (C::*method)(Args...)) {
        return OfMember<R, C, Args...>(std::move(declaringType), std::move(name), method);
    }
    template <class R, class C, class... Args>
    static FMethodInfo Of(std::string declaringType, std::string name, R (C::*method)(Args...) const) {
        return OfMember<R, C, Args...>(std::move(declaringType), std::move(name), method);
    }

    /// The signature as reports show it: Name(Type, Type).
    std::string Signature() const {
        std::string text = Name + "(";
        for (std::size_t i = 0; i < ParameterTypes.size(); ++i)
            text += (i ? ", " : "") + std::string(ParameterTypes[i]->Name);
        return text + ")";
    }

private:
    template <class... Args>
    static FMethodInfo Declared(std::string declaringType, std::string name) {
        return {std::move(declaringType), std::move(name), {&FValueType::Of<std::decay_t<Args>>()...}, {}, {}};
    }

    /// The target must hold a non-null C*, exactly: type-erased, it cannot be matched against bases.
    template <class R, class C, class... Args, class M>
    static FMethodInfo OfMember(std::string declaringType, std::string name, M method) {
        FMethodInfo info = Declared<Args...>(std::move(declaringType), std::move(name));
        info.TargetFits = [](const std::any& target) {
            const C* const* object = std::any_cast<C*>(&target);
            return object && *object;
        };
        info.Invoke = [method](const std::any& target, std::vector<std::any>& arguments) {
            C* object = std::any_cast<C*>(target);
            const auto call = [object, method](auto&&... values) {
                return (object->*method)(std::forward<decltype(values)>(values)...);
            };
            return CallWith<R, Args...>(call, arguments, std::index_sequence_for<Args...>());
        };
        return info;
    }

    template <class R, class... Args, class F, std::size_t... I>
    static std::any CallWith(const F& call, std::vector<std::any>& arguments, std::index_sequence<I...>) {
        if constexpr (std::is_void_v<R>) {
            call(std::any_cast<std::decay_t<Args>&>(arguments[I])...);
            return {};
        } else {
            return std::any(call(std::any_cast<std::decay_t<Args>&>(arguments[I])...));
        }
    }
};

}  // namespace core
