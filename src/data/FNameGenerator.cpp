/*
 * Collects first, last and whole names from the children of an XML root, then draws random names
 * from those three lists. Loading appends and clears nothing, so a second load adds to what is
 * there. Drawing only reads the lists, and a generator that has loaded nothing still answers.
 */
#include "data/FNameGenerator.h"

#include "core/FXmlElementExtensions.h"
#include "data/FDataFile.h"
#include "math/FRandom.h"

namespace game {

std::unique_ptr<FNameGenerator> FNameGenerator::CreateFromXmlFile(std::string_view filename) {
    auto generator = std::make_unique<FNameGenerator>();
    // The result is not passed on: the caller gets a generator even after a failed load.
    generator->LoadXml(filename);
    return generator;
}

bool FNameGenerator::LoadXml(std::string_view filename) {
    mFilename = std::string(filename);
    return FDataFile::LoadInto(*this, filename, "Failed to parse Resources file.", FDataFile::Report::KilnError);
}

bool FNameGenerator::LoadXml(const core::FXmlElement& root) {
    using core::FXmlElementExtensions;
    for (const core::FXmlElement& element : FXmlElementExtensions::Elements(root)) {
        const std::string_view kind = element.Name();
        std::vector<std::string>* names = kind == "FirstName"   ? &mFirstNames
                                          : kind == "LastName"  ? &mLastNames
                                          : kind == "WholeName" ? &mWholeNames
                                                                : nullptr;
        if (names == nullptr) continue;
        std::string name = FXmlElementExtensions::GetAttrib(element, "Name", "");
        if (!name.empty()) names->push_back(std::move(name));
    }
    return true;
}

std::string FNameGenerator::GetName() const {
    return GetName(math::FRandom::Generic());
}

std::string FNameGenerator::GetName(math::FRandom& random) const {
    // Both ends count, so 0 to 100 is 101 outcomes and a whole name comes up about once in 101
    // calls. A 0 with no whole names falls through to the pair below.
    const int roll = random.RangeInt(0, cWholeNameOdds);
    if (roll == 0 && !mWholeNames.empty())
        return mWholeNames[static_cast<std::size_t>(random.RangeIntExclusive(0, static_cast<int>(mWholeNames.size())))];
    if (mFirstNames.empty() || mLastNames.empty()) return cFallbackName;
    // Separate statements fix the order of the two draws, which operands of one + expression would
    // leave open.
    const int first = random.RangeIntExclusive(0, static_cast<int>(mFirstNames.size()));
    const int last = random.RangeIntExclusive(0, static_cast<int>(mLastNames.size()));
    return mFirstNames[static_cast<std::size_t>(first)] + " " + mLastNames[static_cast<std::size_t>(last)];
}

}  // namespace game
