#pragma once

#include <algorithm>
#include <any>
#include <climits>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/CreatesAttribute.h"

namespace core {

/// One member of an enumeration as the game reads it by name: its name, its value and the markers attached to it
/// (such as the class that an animation tag kind creates).
template <class T>
struct FEnumMember {
    std::string_view name;
    T value;
    std::vector<std::any> attributes = {};
};

/// An enumeration that FEnum can read: beside the enumeration, a function `FEnumMembers(T)` found by
/// argument-dependent look-up returns its table of members.
template <class T>
concept FNamedEnum = std::is_enum_v<T> && requires(T value) {
    { FEnumMembers(value) } -> std::convertible_to<std::span<const FEnumMember<T>>>;
};

/// Operations on enumerations by their member names: data loaders parse attribute texts with TryParse, animation
/// tags find the class a kind creates through its attached marker.
///
/// Where members are walked, they go in ascending order of their values read as unsigned 32-bit numbers, so a
/// member of value -1 comes after every non-negative one.
class FEnum {
public:
    /// Sets `result` only when `name` is exactly a member's name (case-sensitive; no numbers, spaces or
    /// combinations); otherwise leaves it as the caller set it, so that a field parsed in place keeps its default.
    template <FNamedEnum T>
    static bool TryParse(std::string_view name, T& result) {
        for (const FEnumMember<T>& member : Members<T>()) {
            if (member.name != name) continue;
            result = member.value;
            return true;
        }
        return false;
    }
    template <FNamedEnum T>
    static bool TryParse(const char* name, T& result) {
        return name != nullptr && TryParse(std::string_view(name), result);
    }

    /// The first marker of type A attached to the member that `value` names; null when `value` names no member
    /// or the member has none.
    template <class A, FNamedEnum T>
    static const A* GetEnumAttrib(T value) {
        const FEnumMember<T>* member = Named(value);
        if (member == nullptr) return nullptr;
        for (const std::any& attribute : member->attributes)
            if (const A* found = std::any_cast<A>(&attribute)) return found;
        return nullptr;
    }

    /// From the class each member creates to that member, for the members that carry a CreatesAttribute (its first
    /// one); when two name the same class, the later in ascending order wins.
    template <FNamedEnum T>
    static std::unordered_map<std::type_index, T> BuildCreatesTypeToEnumDict() {
        std::unordered_map<std::type_index, T> dictionary;
        for (const FEnumMember<T>* member : Ascending<T>()) {
            const auto creates =
                std::find_if(member->attributes.begin(), member->attributes.end(),
                             [](const std::any& attribute) { return attribute.type() == typeid(CreatesAttribute); });
            if (creates == member->attributes.end()) continue;
            dictionary.insert_or_assign(std::any_cast<const CreatesAttribute&>(*creates).CreatesType(), member->value);
        }
        return dictionary;
    }

    /// The member of the lowest value in ascending order; an enumeration without members is an error.
    template <FNamedEnum T>
    static T First() {
        return NonEmpty(Ascending<T>()).front()->value;
    }
    template <FNamedEnum T>
    static T Last() {
        return NonEmpty(Ascending<T>()).back()->value;
    }
    /// The largest member value as a signed number; INT_MIN for an enumeration without members.
    template <FNamedEnum T>
    static int GetHighestValue() {
        int highest = INT_MIN;
        for (const FEnumMember<T>& member : Members<T>()) highest = std::max(highest, static_cast<int>(member.value));
        return highest;
    }
    template <FNamedEnum T>
    static int GetLength() {
        return static_cast<int>(Members<T>().size());
    }

    /// The members in ascending unsigned order.
    template <FNamedEnum T>
    static std::vector<const FEnumMember<T>*> Ascending() {
        std::vector<const FEnumMember<T>*> members;
        for (const FEnumMember<T>& member : Members<T>()) members.push_back(&member);
        std::stable_sort(members.begin(), members.end(),
                         [](const auto* a, const auto* b) { return Unsigned(a->value) < Unsigned(b->value); });
        return members;
    }

private:
    template <class T>
    static std::span<const FEnumMember<T>> Members() {
        return FEnumMembers(T{});
    }
    template <class T>
    static std::uint32_t Unsigned(T value) {
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
    }
    template <class T>
    static const std::vector<const FEnumMember<T>*>& NonEmpty(const std::vector<const FEnumMember<T>*>& members) {
        if (members.empty()) throw std::logic_error("the enumeration has no members");
        return members;
    }
    /// The member that `value` names (the first listed when several share it); null for a value without a name.
    template <class T>
    static const FEnumMember<T>* Named(T value) {
        for (const FEnumMember<T>& member : Members<T>())
            if (member.value == value) return &member;
        return nullptr;
    }
};

}  // namespace core
