#pragma once

namespace engine {

/// Whether a byte continues a UTF-8 character rather than starting one; text is cut only before a start.
constexpr bool IsUtf8Continuation(char byte) {
    constexpr unsigned cTopTwoBits = 0xC0;
    constexpr unsigned cContinuation = 0x80;
    return (static_cast<unsigned char>(byte) & cTopTwoBits) == cContinuation;
}

}  // namespace engine
