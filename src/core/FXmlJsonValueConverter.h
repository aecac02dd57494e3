#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <type_traits>
#include <typeindex>

#include "core/IXmlSerializable.h"

namespace core {

/// Carries an IXmlSerializable object in JSON as one string that holds the object's XML document, for classes
/// that want both forms.
class FXmlJsonValueConverter {
public:
    static constexpr const char* cRootName = "Root";
    static constexpr const char* cValueName = "Value";

    /// Whether the class (registered with FReflection) is an IXmlSerializable.
    static bool CanConvert(std::type_index type);
    template <class T>
    static constexpr bool CanConvert() {
        return std::is_base_of_v<IXmlSerializable, T>;
    }

    /// The object's XML, written under a root element "Root" as "Value", as one JSON string without indentation.
    static void WriteJson(nlohmann::ordered_json& writer, const IXmlSerializable& value);
    /// A new instance of the class, loaded from the JSON string's XML ("Root", "Value"); a value that is not a
    /// string gives it no element. A class that is not an IXmlSerializable raises std::bad_cast.
    static std::shared_ptr<IXmlSerializable> ReadJson(const nlohmann::ordered_json& reader, std::type_index type);
    template <class T>
    static std::shared_ptr<T> ReadJson(const nlohmann::ordered_json& reader) {
        static_assert(CanConvert<T>(), "the class has no XML form");
        auto instance = std::make_shared<T>();
        Load(reader, *instance);
        return instance;
    }

private:
    static void Load(const nlohmann::ordered_json& reader, IXmlSerializable& instance);
};

}  // namespace core
