/*
 * Looks classes up in the table that the builders fill, and walks registered bases to convert
 * object pointers.
 */
#include "core/FReflection.h"

#include <cxxabi.h>

#include <cstdlib>

namespace core {

// The pointer stays good while other classes are added, since the map never moves its elements,
// but not after Clear.
const FReflection::ClassInfo* FReflection::Find(std::type_index type) {
    const auto it = mClasses.find(type);
    return it == mClasses.end() ? nullptr : &it->second;
}

const FReflection::ClassInfo* FReflection::FindByName(std::string_view fullName) {
    for (const auto& [type, info] : mClasses)
        if (info.FullName == fullName) return &info;
    return nullptr;
}

std::string FReflection::TypeName(std::type_index type) {
    if (const ClassInfo* info = Find(type)) return info->FullName;
    int status = 0;
    // The demangler allocates its result with malloc, so it is released with free, which accepts
    // the null of a failed call.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

void* FReflection::CastTo(void* object, std::type_index from, std::type_index to) {
    while (object) {
        if (from == to) return object;
        const ClassInfo* info = Find(from);
        if (!info || !info->Base) return nullptr;
        // A base may lie at another address within the object, so the pointer and its type must
        // climb together.
        object = info->ToBase(object);
        from = *info->Base;
    }
    return nullptr;
}

}  // namespace core
