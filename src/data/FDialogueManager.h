#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/FXmlElement.h"
#include "core/FXmlElementExtensions.h"
#include "data/FDialogSet.h"

namespace game {

/// The dialogue of "Data/Dialogue" and the choice of what a unit says. A unit says the first of its sets with
/// conditions that pass; otherwise the next of its other sets in file order, advancing each time it is shown and
/// then repeating the last. How far each world's unit has got is saved with the save slot.
class FDialogueManager {
public:
    static std::unique_ptr<FDialogueManager> CreateFromFile(std::string_view filename);

    /// False, with one error line, when the file is missing or does not parse.
    bool LoadXml(std::string_view filename);
    /// Appends a set for each DialogueSet child with a Unit.
    bool LoadXml(const core::FXmlElement& root);

    /// The lines of the set the unit says now; none when it has no set (or the set has no lines). With
    /// `incrementUsage`, the unit's sequence moves on.
    std::vector<const FDialogueLine*> GetDialogLines(std::string_view worldName, std::string_view unitName,
                                                     bool incrementUsage);
    /// One line of the set the unit would say now, without moving on; null when there is none.
    const FDialogueLine* GetDialogLine(std::string_view worldName, std::string_view unitName, int index);

    /// Writes the usage counts into the player statistics' current slot.
    void SaveDialogueIndices() const;
    /// Reads the usage counts back from the player statistics; entries that do not read are skipped.
    void LoadDialogueIndices();
    void ResetDialogueIndices() { mDialogueIndices.clear(); }

    const std::vector<FDialogSet>& DialogueSets() const { return mDialogueSets; }
    /// The usage count of a key (world + "_" + unit); -1 when the key has never been used.
    int UsageCount(std::string_view key) const;

private:
    const FDialogSet* ChooseSet(std::string_view worldName, std::string_view unitName, bool incrementUsage);

    std::vector<FDialogSet> mDialogueSets;
    core::FOrderedDict<std::string, int> mDialogueIndices;
    std::string mFilename;
};

}  // namespace game
