#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/FXmlElement.h"

namespace math {
class FRandom;
}

namespace game {

/// Makes random person names, such as a stranger's in a dialogue, from the first, last and whole names of a
/// names file: now and then a whole name, otherwise a first and a last name.
class FNameGenerator {
public:
    /// What a generator without first or last names answers.
    static constexpr const char* cFallbackName = "Pim McPimPim";
    /// Draws are 0 to this inclusive; a draw of 0 picks a whole name.
    static constexpr int cWholeNameOdds = 100;

    static std::unique_ptr<FNameGenerator> CreateFromXmlFile(std::string_view filename);

    /// Loads the packaged asset (path without extension); false, with an error line, when it is missing or
    /// cannot be parsed.
    bool LoadXml(std::string_view filename);
    /// Appends the Name of every FirstName, LastName and WholeName child; other children and empty names are
    /// skipped.
    bool LoadXml(const core::FXmlElement& root);

    /// A name drawn from the shared random source.
    std::string GetName() const;
    std::string GetName(math::FRandom& random) const;

    const std::vector<std::string>& FirstNames() const { return mFirstNames; }
    const std::vector<std::string>& LastNames() const { return mLastNames; }
    const std::vector<std::string>& WholeNames() const { return mWholeNames; }
    const std::string& Filename() const { return mFilename; }

private:
    std::vector<std::string> mFirstNames;
    std::vector<std::string> mLastNames;
    std::vector<std::string> mWholeNames;
    std::string mFilename;
};

}  // namespace game
