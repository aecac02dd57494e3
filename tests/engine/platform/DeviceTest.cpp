/*
 * Feeds fixed texts in the layout of Linux's cpuinfo, os-release and statm files to Device's
 * parsers, so those results do not depend on the machine, and asks the live system only for
 * plausible values. A missing field gives an empty string or 0.
 */
#include "engine/platform/Device.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using engine::Device;

constexpr std::string_view cIntelCpuInfo =
    "processor\t: 0\n"
    "vendor_id\t: GenuineIntel\n"
    "model name\t: Intel(R) Core(TM) i7-8550U CPU @ 1.80GHz\n"
    "cpu MHz\t\t: 1992.002\n"
    "processor\t: 1\n"
    "model name\t: Intel(R) Core(TM) i7-8550U CPU @ 1.80GHz\n";

constexpr std::string_view cArmCpuInfo =
    "processor\t: 0\n"
    "BogoMIPS\t: 108.00\n"
    "Model\t\t: Raspberry Pi 4 Model B Rev 1.4\n";

TEST(DeviceTest, ReadsTheProcessorFromCpuInfo) {
    EXPECT_EQ(Device::ProcessorFromCpuInfo(cIntelCpuInfo), "Intel(R) Core(TM) i7-8550U CPU @ 1.80GHz");
    // The reading of 1992.002 comes out as the whole number 1992.
    EXPECT_EQ(Device::FrequencyFromCpuInfo(cIntelCpuInfo), 1992);
    // With no "model name" line, the board's "Model" line is used instead.
    EXPECT_EQ(Device::ProcessorFromCpuInfo(cArmCpuInfo), "Raspberry Pi 4 Model B Rev 1.4");
    EXPECT_EQ(Device::FrequencyFromCpuInfo(cArmCpuInfo), 0);
    EXPECT_EQ(Device::ProcessorFromCpuInfo(""), "");
}

TEST(DeviceTest, ReadsTheSystemsName) {
    EXPECT_EQ(
        Device::PrettyNameFromOsRelease("NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"),
        "Debian GNU/Linux 12 (bookworm)");
    // Quotes around the value are optional.
    EXPECT_EQ(Device::PrettyNameFromOsRelease("PRETTY_NAME=Plain\n"), "Plain");
    EXPECT_EQ(Device::PrettyNameFromOsRelease("ID=debian\n"), "");
}

TEST(DeviceTest, MemoryInUseCountsResidentPages) {
    // The second field counts resident pages: 1200 pages of 4096 bytes are 4,915,200 bytes.
    EXPECT_EQ(Device::ResidentBytesFromStatm("5000 1200 300 10 0 900 0\n", 4096), 1200u * 4096u);
    EXPECT_EQ(Device::ResidentBytesFromStatm("garbage", 4096), 0u);
    EXPECT_EQ(Device::ResidentBytesFromStatm("", 4096), 0u);

    // Any thread may ask.
    std::uint64_t fromWorker = 0;
    std::thread([&fromWorker] { fromWorker = Device::MemoryInUse(); }).join();
    EXPECT_GT(fromWorker, 0u);
    EXPECT_GT(Device::SystemMemoryMB(), 0);
    EXPECT_GE(Device::ProcessorCount(), 1);
}

}  // namespace
