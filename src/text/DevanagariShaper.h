#pragma once

#include <string>
#include <vector>

#include "text/Utf16.h"

namespace text {

/// Rewrites Hindi text, once as its string table loads, into the private-use glyph codes of the game's Devanagari
/// font: conjuncts, half forms, reph and sign variants, with the short-i sign moved in front of its cluster.
class DevanagariShaper {
public:
    struct GSUB {
        std::u16string source;
        std::u16string dest;
    };

    static const std::vector<GSUB>& gsub();
    static std::u16string Correct(std::u16string text);
    static std::string Correct(const std::string& text);
};

}  // namespace text
