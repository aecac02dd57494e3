/*
 * Makes a uniquely named folder, writes files below it on request and deletes the whole tree on
 * destruction.
 */
#include "support/TempFolder.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace testing_support {

TempFolder::TempFolder(std::string_view label) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("meridian-" + std::string(label) + "-XXXXXX"));
    // mkdtemp replaces the X's in the string itself, so the pattern holds the real path only after
    // this call.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("could not make a temporary folder");
    mPath = pattern;
}

TempFolder::~TempFolder() {
    std::error_code error;
    // The error-code form reports a failed removal without throwing out of the destructor.
    std::filesystem::remove_all(mPath, error);
}

std::filesystem::path TempFolder::Write(std::string_view relativePath, std::string_view contents) const {
    const std::filesystem::path file = mPath / relativePath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    if (!out) throw std::runtime_error("could not write " + file.string());
    return file;
}

}  // namespace testing_support
