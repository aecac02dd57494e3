#pragma once

#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "core/FBinReader.h"
#include "core/FBinWriter.h"

namespace game {

/// A stored call to one of the registry's script effects: the effect's name and the operation of that
/// signature. An empty one calls nothing.
template <class T>
struct FScriptEffect {
    std::string Name;
    T* Function = nullptr;

    explicit operator bool() const { return Function != nullptr; }
    bool operator==(const FScriptEffect&) const = default;
    template <class... A>
    decltype(auto) operator()(A&&... arguments) const {
        return Function(std::forward<A>(arguments)...);
    }
};

/// The registry of script effects: named operations that data can point at, stored in saves by name and found
/// again by name and signature. The game declares none yet, so every look-up fails until one is declared.
class FScriptEffectManager {
public:
    /// Adds an effect of the registry; a name may serve several signatures.
    template <class T>
    static void Declare(std::string name, T* function) {
        Effects()[{std::move(name), std::type_index(typeid(T))}] = reinterpret_cast<void (*)()>(function);
    }
    /// Forgets every declared effect; for tests.
    static void Reset() { Effects().clear(); }

    /// The effect of that name and exactly the signature T, or an empty one (with an error line unless
    /// `silent`, and always when T is not a signature).
    template <class T>
    static FScriptEffect<T> Get(std::string_view name, bool silent);

    /// A bool, then the effect's name when there is one. A value that is not an effect of the registry fails an
    /// assertion and is stored as none.
    template <class T>
    static void SaveScriptRef(core::FBinWriter& writer, const T& action);
    template <class T>
    static FScriptEffect<T> LoadScriptRef(core::FBinReader& reader);

private:
    using Key = std::pair<std::string, std::type_index>;
    static std::map<Key, void (*)(), std::less<>>& Effects();
    static void (*Find(std::string_view name, std::type_index signature))();
    static std::string ReadableTypeName(const std::type_info& type);
    static void ReportNotSignature(const std::type_info& type);
    static void ReportNotFound(std::string_view name, const std::type_info& type);
    static void ReportNotOfRegistry(std::string_view name);
    static void ReportNotEffect();
    static void ReportNotFoundOnLoad(std::string_view name);

    template <class>
    struct IsEffect : std::false_type {};
    template <class F>
    struct IsEffect<FScriptEffect<F>> : std::true_type {
        using Signature = F;
    };
};

template <class T>
FScriptEffect<T> FScriptEffectManager::Get(std::string_view name, bool silent) {
    if constexpr (!std::is_function_v<T>) {
        ReportNotSignature(typeid(T));
        return {};
    } else {
        if (name.empty()) return {};
        void (*found)() = Find(name, std::type_index(typeid(T)));
        if (!found) {
            if (!silent) ReportNotFound(name, typeid(T));
            return {};
        }
        return {std::string(name), reinterpret_cast<T*>(found)};
    }
}

template <class T>
void FScriptEffectManager::SaveScriptRef(core::FBinWriter& writer, const T& action) {
    if constexpr (!IsEffect<T>::value) {
        ReportNotEffect();
        writer.Write(false);
    } else {
        using Signature = typename IsEffect<T>::Signature;
        if (!action) {
            writer.Write(false);
            return;
        }
        const auto resolved = Get<Signature>(action.Name, false);
        if (resolved.Function != action.Function) {
            ReportNotOfRegistry(action.Name);
            writer.Write(false);
            return;
        }
        writer.Write(true);
        writer.Write(action.Name);
    }
}

template <class T>
FScriptEffect<T> FScriptEffectManager::LoadScriptRef(core::FBinReader& reader) {
    if (!reader.ReadBool()) return {};
    const std::string name = reader.ReadString();
    auto effect = Get<T>(name, false);
    if (!effect) ReportNotFoundOnLoad(name);
    return effect;
}

}  // namespace game
