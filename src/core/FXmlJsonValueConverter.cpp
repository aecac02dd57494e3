/*
 * Turns an object into one JSON string holding its XML, and back. WriteJson and Load must use the
 * same cValueName, since the object looks for its element under the name it was written with.
 */
#include "core/FXmlJsonValueConverter.h"

#include <nlohmann/json.hpp>

#include <typeinfo>

#include "core/FCoreUtil.h"
#include "core/FReflection.h"
#include "core/FXmlElementExtensions.h"

namespace core {

// Climbs the registered base chain; a type that is not registered ends the loop, leaving only the
// final comparison to answer.
bool FXmlJsonValueConverter::CanConvert(std::type_index type) {
    for (const FReflection::ClassInfo* info = FReflection::Find(type); info != nullptr;) {
        if (info->Type == typeid(IXmlSerializable)) return true;
        if (!info->Base) return false;
        // Tested before the lookup, so IXmlSerializable itself need not be registered.
        if (*info->Base == typeid(IXmlSerializable)) return true;
        info = FReflection::Find(*info->Base);
    }
    return type == typeid(IXmlSerializable);
}

void FXmlJsonValueConverter::WriteJson(nlohmann::ordered_json& writer, const IXmlSerializable& value) {
    const FXmlElement root = FCoreUtil::CreateXmlDoc(cRootName);
    value.SerializeXml(root, cValueName);
    writer = FXmlElementExtensions::ConvertDocToString(root, false);
}

std::shared_ptr<IXmlSerializable> FXmlJsonValueConverter::ReadJson(const nlohmann::ordered_json& reader,
                                                                   std::type_index type) {
    std::shared_ptr<IXmlSerializable> instance = FCoreUtil::CreateInstance<IXmlSerializable>(type);
    if (!instance) throw std::bad_cast();
    Load(reader, *instance);
    return instance;
}

void FXmlJsonValueConverter::Load(const nlohmann::ordered_json& reader, IXmlSerializable& instance) {
    const FXmlElement root =
        reader.is_string() ? FCoreUtil::LoadXmlString(reader.get<std::string>()) : FCoreUtil::LoadXmlString("");
    // The returned bool is not passed on, so ReadJson hands back the instance even when LoadXml
    // reports false.
    instance.LoadXml(root, cValueName);
}

}  // namespace core
