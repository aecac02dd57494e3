/*
 * Checks that an object with an XML form can travel inside JSON as a single string, and that it
 * can be rebuilt from that string. Waypoint supplies the XML form and records how its LoadXml was
 * called, so the tests can see the arguments the converter passes. One test names the class at
 * compile time; the other goes through the reflection registry, where the class, its base and its
 * factory must be registered before the converter is asked for it.
 */
#include "core/FXmlJsonValueConverter.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/FCoreUtil.h"
#include "core/FReflection.h"
#include "core/FXmlElementExtensions.h"
#include "core/ReportCapture.h"

namespace {

using core::FXmlElement;
using core::FXmlElementExtensions;
using core::FXmlJsonValueConverter;

/// A waypoint that keeps its XML form in JSON.
class Waypoint final : public core::IXmlSerializable {
public:
    std::string name;
    std::string loadedFromRoot;
    std::string loadedWithName;
    bool loadCalled = false;

    // The call is recorded before the check for an empty root, so a test can tell "called with
    // nothing" from "never called". The object's own element is looked up as a child of root,
    // which mirrors SerializeXml adding it under parent.
    bool LoadXml(const FXmlElement& root, std::string_view findParentName) override {
        loadCalled = true;
        if (!root) return false;
        loadedFromRoot = std::string(root.Name());
        loadedWithName = std::string(findParentName);
        name = FXmlElementExtensions::GetAttrib(FXmlElementExtensions::GetChild(root, findParentName), "Name", "");
        return true;
    }
    FXmlElement SerializeXml(const FXmlElement& parent, std::string_view rootName) const override {
        return FXmlElementExtensions::AddChild(parent, rootName, std::nullopt, {"Name", name});
    }
};

class FXmlJsonValueConverterTest : public ReportCapture {
protected:
    // Registrations live in a registry shared by the whole process, so they are cleared here to
    // keep them from reaching the next test. The base TearDown must still be called, since it
    // detaches the report handlers.
    void TearDown() override {
        core::FReflection::Clear();
        ReportCapture::TearDown();
    }
};

TEST_F(FXmlJsonValueConverterTest, AnObjectTravelsAsOneStringOfItsXml) {
    Waypoint gate;
    gate.name = "North Gate";
    nlohmann::ordered_json json;
    FXmlJsonValueConverter::WriteJson(json, gate);
    ASSERT_TRUE(json.is_string());
    const std::string text = json.get<std::string>();
    EXPECT_TRUE(text.starts_with("<?xml")) << text;
    EXPECT_NE(text.find(R"(<Root><Value Name="North Gate" /></Root>)"), std::string::npos) << text;
    EXPECT_EQ(text.find('\n'), std::string::npos);

    // Dumping and parsing again sends the quotes inside the XML through JSON escaping, as a real
    // document would.
    const auto loaded = FXmlJsonValueConverter::ReadJson<Waypoint>(nlohmann::ordered_json::parse(json.dump()));
    EXPECT_EQ(loaded->name, "North Gate");
    EXPECT_EQ(loaded->loadedFromRoot, "Root");
    EXPECT_EQ(loaded->loadedWithName, "Value");
}

TEST_F(FXmlJsonValueConverterTest, ClassesAreFoundByRegistrationAndCheckedForAnXmlForm) {
    core::FReflection::Class<core::IXmlSerializable>("Core.IXmlSerializable");
    core::FReflection::Class<Waypoint>("Map.Waypoint").Base<core::IXmlSerializable>().Factory();
    // Plain has a factory but no IXmlSerializable base, so it is the missing XML form that makes
    // CanConvert refuse it and ReadJson throw bad_cast.
    struct Plain {};
    core::FReflection::Class<Plain>("Map.Plain").Factory();
    EXPECT_TRUE(FXmlJsonValueConverter::CanConvert(typeid(Waypoint)));
    EXPECT_FALSE(FXmlJsonValueConverter::CanConvert(typeid(Plain)));
    EXPECT_THROW(FXmlJsonValueConverter::ReadJson(nlohmann::ordered_json("<Root/>"), typeid(Plain)), std::bad_cast);

    // A JSON value that is not a string is no error: the object is still created and LoadXml runs
    // with an empty element. Its false result does not stop the object from being returned.
    const auto fromNumber = FXmlJsonValueConverter::ReadJson(nlohmann::ordered_json(42), typeid(Waypoint));
    const auto* waypoint = dynamic_cast<const Waypoint*>(fromNumber.get());
    ASSERT_NE(waypoint, nullptr);
    EXPECT_TRUE(waypoint->loadCalled);
    EXPECT_TRUE(waypoint->loadedFromRoot.empty()) << "no element to load from";
}

}  // namespace
