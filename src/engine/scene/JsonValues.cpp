/*
 * Each reader checks the shape of a JSON value before converting it and throws with the field's
 * name when it does not fit, so a text never passes for a number. Lists of numbers are read
 * through ReadFloat and so share its range check. The readers keep no state.
 */
#include "engine/scene/JsonValues.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace engine::json_values {
namespace {

[[noreturn]] void Fail(std::string_view what, std::string_view expected) {
    throw std::runtime_error("'" + std::string(what) + "' should be " + std::string(expected));
}

constexpr std::size_t cRgbDigits = 6;
constexpr std::size_t cRgbaDigits = 8;
constexpr float cByteMax = 255.0f;

// Returns -1 for a character that is no hexadecimal digit, which the caller tests before combining
// two digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#FF8000" loses its "#", then FF is 15 * 16 + 15 = 255 and gives 1, 80 is 128 and gives about
// 0.502, and 00 gives 0. Alpha keeps its preset 1, as six digits never reach the fourth channel.
Color ColorFromHex(std::string_view hex, std::string_view what) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    // Both accepted lengths are even, so reading hex[i + 1] below stays inside the text.
    if (hex.size() != cRgbDigits && hex.size() != cRgbaDigits) Fail(what, "six or eight hexadecimal digits");
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]);
        const int low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0) Fail(what, "six or eight hexadecimal digits");
        channels[i / 2] = static_cast<float>(high * 16 + low) / cByteMax;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

bool ReadBool(const nlohmann::ordered_json& value, std::string_view what) {
    if (!value.is_boolean()) Fail(what, "true or false");
    return value.get<bool>();
}

int ReadInt(const nlohmann::ordered_json& value, std::string_view what) {
    // Goes by how the number was written: 3 passes, but 3.0 is parsed as a floating-point value
    // and is refused.
    if (!value.is_number_integer()) Fail(what, "a whole number");
    constexpr auto cMax = static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    // Large unsigned values must be caught before the signed read: 18446744073709551615 would turn
    // into -1 there and pass the range check that follows.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > cMax) Fail(what, "a whole number in range");
    const auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        Fail(what, "a whole number in range");
    return static_cast<int>(number);
}

float ReadFloat(const nlohmann::ordered_json& value, std::string_view what) {
    if (!value.is_number()) Fail(what, "a number");
    const double number = value.get<double>();
    // Written as a negated <= so that NaN, for which every comparison is false, fails along with
    // infinities and values too large for a float.
    if (!(std::fabs(number) <= std::numeric_limits<float>::max())) Fail(what, "a number in range");
    return static_cast<float>(number);
}

std::string ReadString(const nlohmann::ordered_json& value, std::string_view what) {
    if (!value.is_string()) Fail(what, "a text");
    return value.get<std::string>();
}

Vector3 ReadVector(const nlohmann::ordered_json& value, std::string_view what) {
    // [1, 2] gives (1, 2, 0), because the vector starts at zero and only the entries present are
    // written.
    if (!value.is_array() || value.size() < 2 || value.size() > 3) Fail(what, "a list of two or three numbers");
    Vector3 vector(0.0f);
    for (std::size_t i = 0; i < value.size(); ++i) vector[static_cast<int>(i)] = ReadFloat(value[i], what);
    return vector;
}

Color ReadColor(const nlohmann::ordered_json& value, std::string_view what) {
    if (value.is_string()) return ColorFromHex(value.get_ref<const std::string&>(), what);
    if (!value.is_array() || value.size() < 3 || value.size() > 4) Fail(what, "a list of three or four numbers");
    const float alpha = value.size() == 4 ? ReadFloat(value[3], what) : 1.0f;
    return {ReadFloat(value[0], what), ReadFloat(value[1], what), ReadFloat(value[2], what), alpha};
}

// [0, 1] sets time and value only, and [0, 1, 2] also sets the in slope; slopes left out keep the
// defaults of Key. Keys are passed on in file order, without sorting here, and an empty list gives
// a curve made from no keys.
AnimationCurve ReadCurve(const nlohmann::ordered_json& value, std::string_view what) {
    if (!value.is_array()) throw std::runtime_error(std::string(what) + " must be a list of keys");
    std::vector<AnimationCurve::Key> keys;
    for (const auto& key : value) {
        constexpr std::size_t cTimeAndValue = 2;
        constexpr std::size_t cWithSlopes = 4;
        if (!key.is_array() || key.size() < cTimeAndValue || key.size() > cWithSlopes)
            throw std::runtime_error(std::string(what) + ": a key is [time, value] or [time, value, in, out]");
        AnimationCurve::Key read;
        read.time = ReadFloat(key[0], what);
        read.value = ReadFloat(key[1], what);
        if (key.size() > 2) read.inTangent = ReadFloat(key[2], what);
        if (key.size() > 3) read.outTangent = ReadFloat(key[3], what);
        keys.push_back(read);
    }
    return AnimationCurve(std::move(keys));
}

}  // namespace engine::json_values
