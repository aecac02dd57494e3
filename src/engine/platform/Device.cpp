/*
 * Answers questions about the machine from Linux's own sources: files under /sys, /proc and /etc,
 * and the calls gethostname, uname and sysconf. ReadFile fetches a file's text, FieldOf picks one
 * keyed line out of it, and the public readers that take text do the parsing without touching the
 * disk. No result is kept here between calls, and a source that gives nothing leads to a second
 * source or a fallback value, not to an error.
 */
#include "engine/platform/Device.h"

#include <limits.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <thread>

#include <fmt/format.h>

namespace engine {
namespace {

constexpr std::uint64_t cBytesPerMB = 1024 * 1024;
constexpr int cKHzPerMHz = 1000;

// A file that cannot be opened gives an empty string, just as an empty file does, so callers test
// only for empty text.
std::string ReadFile(const char* path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The result is a view into the caller's text, so it must be copied before that text goes away.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

/// The value of the first "key : value" line with this key.
std::string_view FieldOf(std::string_view text, std::string_view key, char separator) {
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const auto colon = line.find(separator);
        // Only the first separator splits the line, so "a : b : c" has the value "b : c". The
        // whole trimmed key must match, and an empty value looks the same as a missing key.
        if (colon != std::string_view::npos && Trim(line.substr(0, colon)) == key) return Trim(line.substr(colon + 1));
    }
    return {};
}

// Removes one matching pair of quotes; a lone or mismatched quote stays, and so do escapes inside
// the text.
std::string Unquote(std::string_view text) {
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
        text = text.substr(1, text.size() - 2);
    return std::string(text);
}

}  // namespace

std::string Device::Model() {
    const std::string product(Trim(ReadFile("/sys/class/dmi/id/product_name")));
    return product.empty() ? "Desktop computer" : product;
}

std::string Device::Name() {
    // The zeroed array is one byte longer than the length passed on, so the name is terminated
    // even when it fills the buffer.
    char host[HOST_NAME_MAX + 1] = {};
    if (gethostname(host, sizeof(host) - 1) != 0) return "unknown";
    return host;
}

std::string Device::OperatingSystem() {
    std::string name = PrettyNameFromOsRelease(ReadFile("/etc/os-release"));
    utsname system{};
    if (uname(&system) == 0) {
        const std::string kernel = fmt::format("{} {}", system.sysname, system.release);
        name = name.empty() ? kernel : fmt::format("{} ({})", name, kernel);
    }
    return name.empty() ? "Linux" : name;
}

std::string Device::ProcessorType() {
    const std::string type = ProcessorFromCpuInfo(ReadFile("/proc/cpuinfo"));
    if (!type.empty()) return type;
    utsname system{};
    return uname(&system) == 0 ? std::string(system.machine) : "unknown";
}

int Device::ProcessorCount() {
    // The library may report 0 when it cannot tell, so the count is raised to at least 1.
    const unsigned count = std::thread::hardware_concurrency();
    return count > 0 ? static_cast<int>(count) : 1;
}

int Device::ProcessorFrequencyMHz() {
    // The rated maximum where the kernel knows it; the current speed otherwise.
    const std::string maxKHz(Trim(ReadFile("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq")));
    int kHz = 0;
    // An empty file fails to parse and falls through to cpuinfo. Otherwise kHz become whole MHz:
    // 4200000 gives 4200.
    if (std::from_chars(maxKHz.data(), maxKHz.data() + maxKHz.size(), kHz).ec == std::errc() && kHz > 0)
        return kHz / cKHzPerMHz;
    return FrequencyFromCpuInfo(ReadFile("/proc/cpuinfo"));
}

int Device::SystemMemoryMB() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // Multiplied in 64 bits before dividing: 4194304 pages of 4096 bytes are 16384 MB.
    return static_cast<int>(static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize) / cBytesPerMB);
}

std::uint64_t Device::MemoryInUse() {
    return ResidentBytesFromStatm(ReadFile("/proc/self/statm"), sysconf(_SC_PAGESIZE));
}

std::string Device::ProcessorFromCpuInfo(std::string_view cpuInfo) {
    std::string_view model = FieldOf(cpuInfo, "model name", ':');
    if (model.empty()) model = FieldOf(cpuInfo, "Model", ':');  // ARM boards name it so
    return std::string(model);
}

int Device::FrequencyFromCpuInfo(std::string_view cpuInfo) {
    const std::string text(FieldOf(cpuInfo, "cpu MHz", ':'));
    double mhz = 0.0;
    // Empty or unreadable text leaves mhz at 0, which is returned as unknown; "2893.602" rounds to
    // 2894.
    std::istringstream(text) >> mhz;
    return mhz > 0.0 ? static_cast<int>(std::lround(mhz)) : 0;
}

std::string Device::PrettyNameFromOsRelease(std::string_view osRelease) {
    return Unquote(FieldOf(osRelease, "PRETTY_NAME", '='));
}

std::uint64_t Device::ResidentBytesFromStatm(std::string_view statm, long pageSize) {
    // "size resident shared text lib data dt", in pages.
    const auto space = statm.find(' ');
    if (space == std::string_view::npos || pageSize <= 0) return 0;
    // In "12345 678 90" the first space is at 5 and the next at 9, so 3 characters, "678", are
    // taken. Without a second space the length is cut to the rest of the text.
    const std::string_view resident = statm.substr(space + 1, statm.find(' ', space + 1) - space - 1);
    std::uint64_t pages = 0;
    if (std::from_chars(resident.data(), resident.data() + resident.size(), pages).ec != std::errc()) return 0;
    return pages * static_cast<std::uint64_t>(pageSize);
}

}  // namespace engine
