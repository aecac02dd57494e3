#include "core/FLzmaAlone.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace {

using core::FBytes;
using core::FLzmaAlone;

constexpr std::uint64_t cLimit = 1 << 20;

TEST(FLzmaAloneTest, AHugeDictionaryInTheHeaderCostsNoMoreThanTheData) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers reserve more address space than the limit allows";
#else
    const std::string text(5000, 'd');
    FBytes stored = FLzmaAlone::Compress(FBytes(text.begin(), text.end()));
    // The header's dictionary size, damaged to almost 4 GiB; the stream itself is whole.
    for (std::size_t i = 1; i <= 4; ++i) stored[i] = 0xFF;

    // Decoded in a child whose address space is far too small for such a dictionary.
    constexpr rlim_t cAddressSpace = 1024ull * 1024 * 1024;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit limit{cAddressSpace, cAddressSpace};
        if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(2);
        try {
            const FBytes decoded = FLzmaAlone::Decompress(stored, cLimit);
            _exit(decoded == FBytes(text.begin(), text.end()) ? 0 : 3);
        } catch (const std::exception&) {
            _exit(1);
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
#endif
}

}  // namespace
