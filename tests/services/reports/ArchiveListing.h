#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace hud_tests {

/// The entries' lines of what `unzip -v` says of an archive, one per entry, in the archive's order: each names
/// the length, the method ("Stored" or "Defl:N"), the size and the name.
inline std::vector<std::string> ArchiveEntryLines(const std::filesystem::path& archive) {
    std::string listing;
    const std::string command = "unzip -v '" + archive.string() + "' 2>/dev/null";
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe)) listing += buffer;
        pclose(pipe);
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < listing.size()) {
        const std::size_t end = listing.find('\n', start);
        const std::string line = listing.substr(start, end - start);
        if (line.find("Stored") != std::string::npos || line.find("Defl") != std::string::npos) lines.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace hud_tests
