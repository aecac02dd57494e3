#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace core {

/// The run-time knowledge of classes that look-ups by name need: per class, its full name, its base, a factory and
/// the methods and fields that may be found by name. Classes fill their table with ordinary calls at start-up.
class FReflection {
public:
    enum class Access { Public, Protected, Private };

    struct MethodEntry {
        std::string Name;
        std::vector<std::type_index> ParameterTypes;
        Access MemberAccess = Access::Public;
        /// Binds the method to an object of the declaring class (null for a static method); gives a
        /// std::function<R(Args...)> of the method's own signature.
        std::function<std::any(void* object)> Bind;
        /// Whether the bound callable converts to a std::function of the given return type.
        std::function<std::any(const std::any& bound, std::type_index wantedReturn)> Adapt;
    };
    struct FieldEntry {
        std::string Name;
        std::type_index Type = typeid(void);
        Access MemberAccess = Access::Public;
        std::function<void*(void* object)> Address;
    };
    struct ClassInfo {
        std::string FullName;
        std::type_index Type = typeid(void);
        std::optional<std::type_index> Base;
        std::function<void*(void*)> ToBase;
        std::function<std::shared_ptr<void>()> Factory;
        std::vector<MethodEntry> Methods;
        std::vector<MethodEntry> StaticMethods;
        std::vector<FieldEntry> Fields;
        std::vector<FieldEntry> StaticFields;
    };

    template <class C>
    class Builder {
    public:
        explicit Builder(ClassInfo& info) : mInfo(info) {}

        template <class B>
        Builder& Base() {
            static_assert(std::is_base_of_v<B, C>);
            mInfo.Base = typeid(B);
            mInfo.ToBase = [](void* p) -> void* { return static_cast<B*>(static_cast<C*>(p)); };
            return *this;
        }
        /// Instances come from a default construction, or from the given factory.
        Builder& Factory(std::function<std::shared_ptr<C>()> factory = [] { return std::make_shared<C>(); }) {
            mInfo.Factory = [factory] { return std::static_pointer_cast<void>(factory()); };
            return *this;
        }
        template <class R, class... Args>
        Builder& Method(std::string name, R (C::*method)(Args...), Access access = Access::Public) {
            mInfo.Methods.push_back(MakeMethod<R, Args...>(std::move(name), access, [method](void* object) {
                C* self = static_cast<C*>(object);
                return std::function<R(Args...)>(
                    [self, method](Args... args) -> R { return (self->*method)(std::forward<Args>(args)...); });
            }));
            return *this;
        }
        template <class R, class... Args>
        Builder& StaticMethod(std::string name, R (*function)(Args...), Access access = Access::Public) {
            mInfo.StaticMethods.push_back(MakeMethod<R, Args...>(
                std::move(name), access, [function](void*) { return std::function<R(Args...)>(function); }));
            return *this;
        }
        template <class T>
        Builder& Field(std::string name, T C::*field, Access access = Access::Public) {
            mInfo.Fields.push_back({std::move(name), typeid(T), access,
                                    [field](void* object) -> void* { return &(static_cast<C*>(object)->*field); }});
            return *this;
        }
        template <class T>
        Builder& StaticField(std::string name, T* field, Access access = Access::Public) {
            mInfo.StaticFields.push_back(
                {std::move(name), typeid(T), access, [field](void*) -> void* { return field; }});
            return *this;
        }

    private:
        template <class R, class... Args, class BindFunction>
        static MethodEntry MakeMethod(std::string name, Access access, BindFunction bind) {
            MethodEntry entry{std::move(name), {std::type_index(typeid(std::decay_t<Args>))...}, access, {}, {}};
            entry.Bind = [bind](void* object) { return std::any(bind(object)); };
            entry.Adapt = [](const std::any& bound, std::type_index wanted) -> std::any {
                const auto& function = std::any_cast<const std::function<R(Args...)>&>(bound);
                return AdaptReturn<R, Args...>(function, wanted);
            };
            return entry;
        }

        ClassInfo& mInfo;
    };

    template <class C>
    static Builder<C> Class(std::string fullName) {
        ClassInfo& info = mClasses[typeid(C)];
        info.FullName = std::move(fullName);
        info.Type = typeid(C);
        return Builder<C>(info);
    }

    static const ClassInfo* Find(std::type_index type);
    static const ClassInfo* FindByName(std::string_view fullName);
    /// A readable name of any type, for messages.
    static std::string TypeName(std::type_index type);
    /// The pointer as its base class expects it, following the registered bases; null when `to` is no base.
    static void* CastTo(void* object, std::type_index from, std::type_index to);
    static void Clear() { mClasses.clear(); }

    template <class R, class... Args>
    static std::any AdaptReturn(const std::function<R(Args...)>& function, std::type_index wanted);

private:
    static inline std::unordered_map<std::type_index, ClassInfo> mClasses;
};

template <class R, class... Args>
std::any FReflection::AdaptReturn(const std::function<R(Args...)>& function, std::type_index wanted) {
    if (wanted == typeid(R)) return std::any(function);
    // A callable without a result may drop the method's result.
    if (wanted == typeid(void))
        return std::any(
            std::function<void(Args...)>([function](Args... args) { function(std::forward<Args>(args)...); }));
    return {};
}

}  // namespace core
