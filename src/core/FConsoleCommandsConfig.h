#pragma once

#include <string>
#include <vector>

#include "core/FConsoleCore.h"

namespace core {

/// The console commands over the configuration variables.
class FConsoleCommandsConfig {
public:
    static std::vector<FConsoleCommandEntry> Commands();
    static void Config(std::string configStatement);
    static void ConfigToggle(std::string configName);
    static void ConfigSet(std::string configName, std::string newValue);
    static void ConfigGet(std::string configName);
};

}  // namespace core
