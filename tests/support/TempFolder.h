#pragma once

#include <filesystem>
#include <string_view>

namespace testing_support {

/// A fresh, empty folder below the system's temporary folder, removed with everything in it when this goes.
class TempFolder {
public:
    explicit TempFolder(std::string_view label = "test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return mPath; }
    /// Writes a file below the folder, making its folders; returns its full path.
    std::filesystem::path Write(std::string_view relativePath, std::string_view contents) const;

private:
    std::filesystem::path mPath;
};

}  // namespace testing_support
