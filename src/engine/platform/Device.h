#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// What the machine says about itself, for the start-up log and the low-memory rules: model, name, operating
/// system, processor and memory. All of it may be read on any thread.
class Device {
public:
    static std::string Model();
    static std::string Name();
    static std::string OperatingSystem();
    static std::string ProcessorType();
    static int ProcessorCount();
    /// 0 when the machine does not say.
    static int ProcessorFrequencyMHz();
    static int SystemMemoryMB();
    /// Bytes of memory the game holds now (its resident set); 0 when unknown.
    static std::uint64_t MemoryInUse();

    // Readers of the system's own files, given their text.
    static std::string ProcessorFromCpuInfo(std::string_view cpuInfo);
    static int FrequencyFromCpuInfo(std::string_view cpuInfo);
    static std::string PrettyNameFromOsRelease(std::string_view osRelease);
    static std::uint64_t ResidentBytesFromStatm(std::string_view statm, long pageSize);
};

}  // namespace engine
