/*
 * Loads dialogue sets from XML and picks the one a unit says now. Both line getters go through
 * ChooseSet, which reads and, on request, advances a usage count per world and unit. Those counts
 * are the only state that changes while dialogue is shown; they travel to and from the player
 * statistics as text entries, so a load of the statistics must be followed by LoadDialogueIndices
 * for the counts to match.
 */
#include "data/FDialogueManager.h"

#include <algorithm>
#include <charconv>

#include "app/FApp.h"
#include "app/FPlayerStats.h"
#include "core/FLog.h"
#include "data/FDataFile.h"

namespace game {

namespace {

constexpr char cUsageSeparator = '|';

/// The parts between separators, as many as there are.
std::vector<std::string_view> SplitAtSeparators(std::string_view text) {
    // "Town_Mira|3" gives "Town_Mira" and "3"; an empty text gives one empty part. The parts are
    // views into the text, which must outlive them.
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(cUsageSeparator); at != std::string_view::npos;
         at = text.find(cUsageSeparator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

bool ParseDecimal(std::string_view text, int& value) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // std::from_chars accepts a minus but no plus, so a leading plus is skipped by hand.
    if (first != last && *first == '+') ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    // The whole text must be the number: "12x", an empty text and a value too large for an int are
    // all refused.
    return first != last && error == std::errc() && end == last;
}

}  // namespace

std::unique_ptr<FDialogueManager> FDialogueManager::CreateFromFile(std::string_view filename) {
    return FDataFile::Create<FDialogueManager>(filename);
}

bool FDialogueManager::LoadXml(std::string_view filename) {
    mFilename = filename;
    return FDataFile::LoadInto(*this, filename, "Failed to parse Resources file.", FDataFile::Report::Error);
}

bool FDialogueManager::LoadXml(const core::FXmlElement& root) {
    for (const core::FXmlElement& element : core::FXmlElementExtensions::Elements(root, "DialogueSet")) {
        FDialogSet set;
        // Sets without a unit could never be chosen, since ChooseSet turns an empty unit name
        // away.
        if (set.LoadXML(element) && !set.Unit().empty()) mDialogueSets.push_back(std::move(set));
    }
    return true;
}

const FDialogSet* FDialogueManager::ChooseSet(std::string_view worldName, std::string_view unitName,
                                              bool incrementUsage) {
    if (unitName.empty()) return nullptr;
    std::vector<const FDialogSet*> sequence;
    for (const FDialogSet& set : mDialogueSets) {
        const bool matches = (set.World().empty() || set.World() == worldName) && set.Unit() == unitName;
        if (!matches) continue;
        // Sets without conditions are only collected here, while the first gated set that passes
        // returns at once. A gated set therefore wins even when it stands last in the file, and
        // showing it leaves the usage count alone.
        if (!set.IsGated())
            sequence.push_back(&set);
        else if (set.CheckRequirements())
            return &set;
    }
    if (sequence.empty()) return nullptr;

    // The key holds the world asked for, not the set's own, so a set meant for every world
    // advances separately in each.
    const std::string key = std::string(worldName) + "_" + std::string(unitName);
    // The lookup creates a missing entry even when nothing is advanced; after that, UsageCount no
    // longer gives -1 for the key.
    int& count = mDialogueIndices[key];
    const int last = static_cast<int>(sequence.size()) - 1;
    // The count may run past the last set. With three sets, counts 0, 1, 2, 3 give positions 0, 1,
    // 2, 2. The clamp also covers a negative count read from saved entries.
    const int position = std::clamp(count, 0, last);
    if (incrementUsage) ++count;
    return sequence[static_cast<std::size_t>(position)];
}

std::vector<const FDialogueLine*> FDialogueManager::GetDialogLines(std::string_view worldName,
                                                                   std::string_view unitName, bool incrementUsage) {
    std::vector<const FDialogueLine*> lines;
    const FDialogSet* set = ChooseSet(worldName, unitName, incrementUsage);
    if (!set) return lines;
    // The pointers lead into mDialogueSets, so they must not be kept across a further LoadXml,
    // which can move the sets.
    for (const FDialogueLine& line : set->Lines()) lines.push_back(&line);
    return lines;
}

const FDialogueLine* FDialogueManager::GetDialogLine(std::string_view worldName, std::string_view unitName, int index) {
    const std::vector<const FDialogueLine*> lines = GetDialogLines(worldName, unitName, false);
    if (index < 0 || index >= static_cast<int>(lines.size())) return nullptr;
    return lines[static_cast<std::size_t>(index)];
}

void FDialogueManager::SaveDialogueIndices() const {
    FPlayerStats* stats = FApp::PlayerStats.get();
    if (!stats) return;
    std::vector<std::string> indices;
    for (const auto& [key, count] : mDialogueIndices) indices.push_back(key + cUsageSeparator + std::to_string(count));
    stats->SetDialogueIndices(std::move(indices));
}

void FDialogueManager::LoadDialogueIndices() {
    const FPlayerStats* stats = FApp::PlayerStats.get();
    if (!stats) return;
    // Cleared only once statistics are known to exist; without them the present counts stay.
    mDialogueIndices.clear();
    for (const std::string& entry : stats->DialogueIndices()) {
        const std::vector<std::string_view> parts = SplitAtSeparators(entry);
        int count = 0;
        // Parts after the second are ignored, so "a|3|x" still reads as 3.
        if (parts.size() < 2 || !ParseDecimal(parts[1], count)) continue;
        mDialogueIndices[std::string(parts[0])] = count;
    }
}

int FDialogueManager::UsageCount(std::string_view key) const {
    const auto found = mDialogueIndices.find(std::string(key));
    return found == mDialogueIndices.end() ? -1 : found->second;
}

}  // namespace game
