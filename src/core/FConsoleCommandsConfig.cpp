#include "core/FConsoleCommandsConfig.h"

#include "core/FConfigSystem.h"

namespace core {

std::vector<FConsoleCommandEntry> FConsoleCommandsConfig::Commands() {
    using E = FConsoleCommandEntry;
    using P = FConsoleParameter;
    constexpr const char* cType = "FConsoleCommandsConfig";
    return {
        E::Make(cType, "Config", "Process a config statement.", &FConsoleCommandsConfig::Config,
                {P::Required("configStatement")}),
        E::Make(cType, "ConfigToggle", "Toggle a boolean config.", &FConsoleCommandsConfig::ConfigToggle,
                {P::Required("configName")}),
        E::Make(cType, "ConfigSet", "Set the value of a config.", &FConsoleCommandsConfig::ConfigSet,
                {P::Required("configName"), P::Required("newValue")}),
        E::Make(cType, "ConfigGet", "Print value of config.", &FConsoleCommandsConfig::ConfigGet,
                {P::Required("configName")}),
    };
}

void FConsoleCommandsConfig::Config(std::string configStatement) {
    FConfigSystem::ProcessString(configStatement);
}

void FConsoleCommandsConfig::ConfigToggle(std::string configName) {
    const FValueType* type = FConfigSystem::GetType(configName);
    if (!type) {
        FConsoleCore::Error("Config " + configName + " not found.");
        return;
    }
    const auto value =
        FConfigSystem::HasVariable(configName) ? FConfigSystem::GetValue<bool>(configName) : std::optional<bool>();
    if (!value) {
        FConsoleCore::Error("Config " + configName + " is not boolean, so cannot be toggled.");
        return;
    }
    FConfigSystem::Set(configName, !*value);
    FConsoleCore::Output(configName + " is now: " + (!*value ? "True" : "False"));
}

void FConsoleCommandsConfig::ConfigSet(std::string configName, std::string newValue) {
    FConfigSystem::SetFromString(configName, newValue, true, false, false);
}

void FConsoleCommandsConfig::ConfigGet(std::string configName) {
    const auto text = FConfigSystem::GetString(configName);
    if (!text) {
        FConsoleCore::Error("Config " + configName + " not found.");
        return;
    }
    FConsoleCore::Output(configName + " = " + *text);
}

}  // namespace core
