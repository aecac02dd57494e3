#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/TempFolder.h"

namespace testing_support {

/// Stand-ins for the desktop's programs, alone on the PATH while this lives: each writes its name into a list when
/// it runs, then ends with the exit code it was given, or keeps running until released.
class FakePrograms {
public:
    FakePrograms();
    ~FakePrograms();
    FakePrograms(const FakePrograms&) = delete;
    FakePrograms& operator=(const FakePrograms&) = delete;

    /// A program that ends at once with this code.
    void Add(std::string_view name, int exitCode);
    /// A program that runs until Release, then ends well.
    void AddStaying(std::string_view name);
    void Release();

    /// The names of the programs that ran, in order.
    std::vector<std::string> Ran() const;

private:
    void Write(std::string_view name, const std::string& body);

    TempFolder mFolder{"programs"};
    std::string mOldPath;
};

}  // namespace testing_support
