#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/FMultiDictionary.h"

namespace core {

/// Turns command-line arguments into a dictionary from parameter name to the values given for it, in order.
/// Parameters take one or two leading dashes; a value follows after "=" in the same argument or as the next
/// argument, and loses one leading and one trailing quote. A parameter without a value gets the default.
class FCommandLineParser {
public:
    using Parameters = FMultiDictionary<std::string, std::string>;

    static Parameters Parse(std::span<const std::string> commandLine, bool lowerParams = false,
                            const std::string& defaultValue = "");
    /// Appends the value to the parameter's list, the name lower-cased when `lowerParams`.
    static void Add(Parameters& dictionary, std::string parameter, std::string value, bool lowerParams);

    /// An argument cut at a leading "-" or "--" and at each "=", into at most three pieces; a leading dash run
    /// gives an empty first piece.
    static std::vector<std::string> Split(std::string_view argument);
    /// The text without one leading and one trailing quote character (' or ", each on its own).
    static std::string RemoveQuotes(std::string_view value);
};

}  // namespace core
