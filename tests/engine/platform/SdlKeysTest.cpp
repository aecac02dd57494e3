#include <gtest/gtest.h>

#include <set>

#include "engine/platform/SdlKeys.h"

namespace engine_tests {
namespace {

using engine::Key;

TEST(SdlKeysTest, EveryKeyHasItsOwnSdlCodeAndComesBackFromIt) {
    std::set<int> codes;
    for (int k = static_cast<int>(Key::A); k < static_cast<int>(Key::Count); ++k) {
        const Key key = static_cast<Key>(k);
        const int code = engine::SdlKeycodeFor(key);
        EXPECT_NE(code, 0) << k;
        EXPECT_TRUE(codes.insert(code).second) << k;
        EXPECT_EQ(engine::KeyFromSdl(code, 0), key) << k;
    }
    // The keypad's digits are keys of their own, not the digits of the main rows.
    EXPECT_NE(engine::SdlKeycodeFor(Key::Keypad5), engine::SdlKeycodeFor(Key::Digit5));
}

}  // namespace
}  // namespace engine_tests
