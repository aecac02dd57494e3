#pragma once

#include <functional>
#include <string_view>

#include "engine/Object.h"
#include "engine/resources/Resources.h"

namespace ui2d {

/// The door through which the interface loads its packaged assets by path: atlas pictures, frame lists and info
/// files, font configurations, fonts and kerning tables. The platform services install their asset catalogue at
/// start-up, which can also answer from downloaded bundles; until then assets come from the built-in resources.
class FAssetDoor {
public:
    /// Whether an object is of the type the caller asked for.
    using TypeCheck = bool (*)(const engine::Object*);
    using Loader =
        std::function<engine::Ref<engine::Object>(std::string_view path, engine::ResourceKind kind, TypeCheck isT)>;
    using BundleUnloader = std::function<void(std::string_view path, bool unloadRelated)>;

    /// Null hooks put back the built-in resources.
    static void Install(Loader load, BundleUnloader unloadBundleByPath) {
        sLoad = std::move(load);
        sUnloadBundleByPath = std::move(unloadBundleByPath);
    }

    /// The asset of type T at the path, or null without a word.
    template <class T>
    static engine::Ref<T> Load(std::string_view path, engine::ResourceKind kind) {
        if (!sLoad) return engine::Resources::Load<T>(path, kind);
        engine::Ref<engine::Object> found = sLoad(path, kind, &IsA<T>);
        return engine::Ref<T>(engine::Cast<T>(found.Get()));
    }
    /// Unloads the downloaded bundle that held the path, once its asset has been taken over.
    static void UnloadBundleByPath(std::string_view path, bool unloadRelated) {
        if (sUnloadBundleByPath) sUnloadBundleByPath(path, unloadRelated);
    }

private:
    template <class T>
    static bool IsA(const engine::Object* object) {
        return dynamic_cast<const T*>(object) != nullptr;
    }

    static inline Loader sLoad;
    static inline BundleUnloader sUnloadBundleByPath;
};

}  // namespace ui2d
