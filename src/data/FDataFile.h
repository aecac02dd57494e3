#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/FCoreUtil.h"
#include "core/FLog.h"
#include "core/FXmlElement.h"

namespace game {

/// The packaged XML tables of the game data ("Data/ProtoUnits"), read from the assets by path without extension.
class FDataFile {
public:
    /// The document element of the text asset at `path`, or none when the file is missing or does not parse (one
    /// line names the file and why). `digest`, when given, receives
    /// the SHA-1 digest of the file's text on success.
    static core::FXmlElement LoadXml(std::string_view path, std::optional<core::FBytes>* digest = nullptr);

    /// How a table's failure line is reported: to the log, or to the log and the engine console.
    enum class Report { Error, KilnError };

    /// Hands the document element of the table at `path` to `table.LoadXml`; a file that is missing or does not
    /// parse reports the file and what is wrong with it, then the loader's own words `failure` as its report, and
    /// gives false. The file comes first because several loaders share the resources table's words.
    template <class Table>
    static bool LoadInto(Table& table, std::string_view path, const std::string& failure, Report report) {
        const core::FXmlElement root = LoadXml(path);
        if (root) return table.LoadXml(root);
        const std::string line = FailureLine(path, failure);
        if (report == Report::KilnError) {
            core::FLog::KilnError(line);
        } else {
            core::FLog::Error(line);
        }
        return false;
    }
    /// What is wrong with the XML table at `path`: "Data/Loot.xml is missing", "... is empty", or the parser's
    /// message.
    static std::string ProblemOf(std::string_view path);
    /// "Data/Dialogue.xml is empty (its loader reports \"Failed to parse Resources file.\")".
    static std::string FailureLine(std::string_view path, std::string_view failure);

    /// A new table loaded from `path`, as each table's CreateFromFile gives it: a failed load leaves it empty.
    template <class Table>
    static std::unique_ptr<Table> Create(std::string_view path) {
        auto table = std::make_unique<Table>();
        table->LoadXml(path);
        return table;
    }
};

}  // namespace game
