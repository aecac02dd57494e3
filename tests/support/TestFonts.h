#pragma once

namespace testing_support {

/// Fonts from the system's font packages (scripts/packages.txt), for tests that draw glyphs.
inline constexpr const char* cSansFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* cMonoFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

}  // namespace testing_support
