#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The "file://" address of a file, made absolute, with every byte of its path that an address may not hold
/// written as a percent escape (a blank is "%20").
std::string FileAddress(const std::filesystem::path& file);

/// The absolute path that a "file://" address names, its escapes undone; none for another address, a host name,
/// a relative path, a broken escape or an escaped zero byte.
std::optional<std::filesystem::path> PathOfFileAddress(std::string_view address);

}  // namespace engine
