#include "support/Descriptors.h"

#include <fcntl.h>

#include <filesystem>
#include <string>

namespace testing_support {

std::set<int> DescriptorsKeptAcrossExec() {
    std::set<int> kept;
    // The listing's own descriptor is closed on exec, and gone once the listing ends.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int fd = std::stoi(entry.path().filename().string());
        const int flags = fcntl(fd, F_GETFD);
        if (flags >= 0 && (flags & FD_CLOEXEC) == 0) kept.insert(fd);
    }
    return kept;
}

}  // namespace testing_support
