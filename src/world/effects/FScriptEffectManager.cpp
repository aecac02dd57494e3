/*
 * Keeps the table behind the script effect templates and the messages they report. Declare stores
 * a function pointer with its type erased, under the pair of name and signature; Get looks it up
 * through Find and casts it back. Saving and loading both go through Get, so a stored name must
 * still be declared with the same signature.
 */
#include "world/effects/FScriptEffectManager.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "core/FAssert.h"
#include "core/FLog.h"

namespace game {

// The table is built on first call, so effects may be declared during static initialisation.
std::map<FScriptEffectManager::Key, void (*)(), std::less<>>& FScriptEffectManager::Effects() {
    static std::map<Key, void (*)(), std::less<>> effects;
    return effects;
}

// The result must be cast back to the signature it was looked up with before it is called.
void (*FScriptEffectManager::Find(std::string_view name, std::type_index signature))() {
    const auto found = Effects().find(Key{std::string(name), signature});
    return found == Effects().end() ? nullptr : found->second;
}

std::string FScriptEffectManager::ReadableTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates with malloc, hence free as the deleter. With it "FviE" reads as
    // "void (int)"; on failure the raw name is used.
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

void FScriptEffectManager::ReportNotSignature(const std::type_info& type) {
    core::FLog::KilnError(ReadableTypeName(type) + " is not a delegate type!");
}

void FScriptEffectManager::ReportNotFound(std::string_view name, const std::type_info& type) {
    core::FLog::KilnError("Could not find script effect method '" + std::string(name) +
                          "' with the right parameter types for " + ReadableTypeName(type));
}

void FScriptEffectManager::ReportNotOfRegistry(std::string_view name) {
    core::FAssert::Fail("SaveScriptRef -- Tried to save delegate that's not part of FScriptEffectManager: " +
                        std::string(name));
}

void FScriptEffectManager::ReportNotEffect() {
    core::FAssert::Fail("SaveScriptRef -- Tried to save non-delegate!");
}

void FScriptEffectManager::ReportNotFoundOnLoad(std::string_view name) {
    core::FAssert::Fail("LoadScriptRef -- could not find script method: " + std::string(name));
}

}  // namespace game
