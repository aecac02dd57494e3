/*
 * Runs the whole check: CheckContent builds a checker over one assets folder, and Run reads the
 * catalogues, then calls the rule groups one after another and returns the list of problems. The
 * groups share the checker's members, so the reading has to come first. The helpers here serve the
 * groups: they load files, look up prototypes and test that a string exists.
 */
#include "content/ContentCheck.h"

#include "content/ContentChecker.h"

#include <fstream>
#include <memory>
#include <sstream>

namespace content_tests::check {

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, ',');) {
        part.erase(0, part.find_first_not_of(' '));
        // For a part of blanks alone the line above has already emptied it; find_last_not_of then
        // gives npos, and npos + 1 wraps to 0, so nothing is left and the part is skipped.
        part.erase(part.find_last_not_of(' ') + 1);
        if (!part.empty()) parts.push_back(part);
    }
    return parts;
}

std::vector<std::string> ContentChecker::Run() {
    ReadCatalogues();
    CheckWorlds();
    CheckPrototypes();
    CheckAnimations();
    CheckTags();
    CheckTemplates();
    CheckCollectiblesAndQuests();
    CheckRequirements();
    CheckLoot();
    CheckTextNuggets();
    CheckColours();
    CheckDialogue();
    CheckFonts();
    CheckPictures();
    CheckSounds();
    return mProblems;
}

pugi::xml_node ContentChecker::Xml(const std::string& file) {
    auto& doc = mDocuments[file];
    // The document is stored before it loads, so a missing file is reported once; later calls get
    // its null root, over which child loops run zero times.
    if (!doc) {
        doc = std::make_unique<pugi::xml_document>();
        if (!doc->load_file((mAssets / file).c_str())) Problem(file, "missing or not XML");
    }
    return doc->document_element();
}

std::optional<Json> ContentChecker::ReadJson(const std::string& file) {
    std::ifstream in(mAssets / file);
    if (!in) return std::nullopt;
    // With exceptions off, bad JSON comes back as a discarded value, so the caller gets nullopt
    // both for it and for a file that cannot be opened; neither is reported here.
    Json json = Json::parse(in, nullptr, false);
    if (json.is_discarded()) return std::nullopt;
    return json;
}

void ContentChecker::NeedString(const std::string& user, const std::string& id) {
    if (mLanguages.empty()) return;
    for (const auto& [language, ids] : mLanguages)
        if (!ids.count(id))
            Problem("Languages/" + language + "/StringTable.xml", "no string '" + id + "' (for " + user + ")");
}

const Prototype* ContentChecker::Proto(const std::string& name) const {
    const auto found = mPrototypes.find(name);
    return found == mPrototypes.end() ? nullptr : &found->second;
}

}  // namespace content_tests::check

namespace content_tests {

std::vector<std::string> CheckContent(const std::filesystem::path& assets) {
    return check::ContentChecker(assets).Run();
}

}  // namespace content_tests
