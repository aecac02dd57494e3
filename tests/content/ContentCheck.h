#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace content_tests {

/// The rules that data must keep because breaking them fails silently in play, checked over a laid-out assets
/// folder (the authored files and the pictures the build bakes from them): rooms have their pictures, animations
/// their facings and tags, templates their parts, prototypes, collectibles, maps and strings their rules, and every
/// name used (sprite sheet, sound set, string, prototype, template, loot table, world, entry) exists. Each problem
/// is one line that starts with the file it is in and names what is wrong or missing.
std::vector<std::string> CheckContent(const std::filesystem::path& assets);

}  // namespace content_tests
