#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/curves/AnimationCurve.h"

namespace engine::json_values {

// Typed reads of the values of template and scene files. A value of the wrong shape throws std::runtime_error
// naming `what`, the field it came from.

bool ReadBool(const nlohmann::ordered_json& value, std::string_view what);
int ReadInt(const nlohmann::ordered_json& value, std::string_view what);
float ReadFloat(const nlohmann::ordered_json& value, std::string_view what);
std::string ReadString(const nlohmann::ordered_json& value, std::string_view what);
/// Two or three numbers; a missing z is 0.
Vector3 ReadVector(const nlohmann::ordered_json& value, std::string_view what);
/// Three or four numbers, or six or eight hexadecimal digits.
Color ReadColor(const nlohmann::ordered_json& value, std::string_view what);

/// A list of keys, each [time, value] with optional in and out slopes after them.
AnimationCurve ReadCurve(const nlohmann::ordered_json& value, std::string_view what);

}  // namespace engine::json_values
