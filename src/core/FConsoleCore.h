#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/CircularBuffer.h"
#include "core/FConsoleTokenDef.h"
#include "core/FMethodInfo.h"
#include "core/FXmlElementExtensions.h"
#include "engine/Signal.h"

namespace core {

/// Marks an operation as a console command; its description is the help text.
struct ConsoleCommand {
    std::string Description;
};

/// One declared parameter of a console command: name, and a default when it may be left out.
struct FConsoleParameter {
    std::string Name;
    bool HasDefault = false;
    std::any Default;
    std::string DefaultText;

    static FConsoleParameter Required(std::string name) { return {std::move(name), false, {}, {}}; }
    /// A text parameter whose default is no value.
    static FConsoleParameter NullDefault(std::string name) {
        return {std::move(name), true, std::any(std::optional<std::string>()), "null"};
    }
    static FConsoleParameter WithDefault(std::string name, std::string defaultValue) {
        std::string text = "\"" + defaultValue + "\"";
        return {std::move(name), true, std::any(std::move(defaultValue)), std::move(text)};
    }
    static FConsoleParameter WithDefault(std::string name, const char* defaultValue) {
        return WithDefault(std::move(name), std::string(defaultValue));
    }
    template <class T>
    static FConsoleParameter WithDefault(std::string name, T defaultValue) {
        std::string text = FValueTraits<T>::ToText(defaultValue);
        return {std::move(name), true, std::any(std::move(defaultValue)), std::move(text)};
    }
};

/// A registered console command: its marker and the operation with its parameters.
struct FConsoleCommandEntry {
    ConsoleCommand CommandAttrib;
    FMethodInfo Method;
    std::vector<FConsoleParameter> Parameters;

    /// Declared name, (parameters with their defaults), ": " and the description.
    std::string GetHelpString() const;

    /// Throws std::logic_error when the parameter list does not fit the function.
    template <class... Args>
    static FConsoleCommandEntry Make(std::string declaringType, std::string name, std::string description,
                                     void (*function)(Args...), std::vector<FConsoleParameter> parameters = {}) {
        if (parameters.size() != sizeof...(Args))
            throw std::logic_error("console command " + name + " declares the wrong number of parameters");
        return {ConsoleCommand{std::move(description)}, FMethodInfo::Of(std::move(declaringType), name, function),
                std::move(parameters)};
    }
};

enum class FConsoleParserState { Command = 0, WaitForParams, Param, WaitForNextParam, WaitForEnd };
enum class FConsoleHistoryType { Command = 0, SavedCommand, Output, Warning, Error };

struct FConsoleHistoryEntry {
    FConsoleHistoryType TextType = FConsoleHistoryType::Output;
    std::string Text;
};

/// The console's record of commands and output; the oldest entry is dropped when it is full.
using FConsoleHistory = CircularBuffer<FConsoleHistoryEntry>;

/// The engine of the debug console: a registry of commands called by their lower-cased names, a tokenizer and
/// parser of statements name(parameter, ...) separated by ";" or line ends, and three output channels recorded in
/// the history and raised as events.
class FConsoleCore {
public:
    using CommandTable = std::function<std::vector<FConsoleCommandEntry>()>;
    using TextEvent = engine::LockedSignal<std::string_view>;

    static constexpr int cHistoryEntries = 1024;

    static inline TextEvent OutputEvent;
    static inline TextEvent WarningEvent;
    static inline TextEvent ErrorEvent;
    static inline TextEvent CommandExecutedEvent;

    /// The console class whose commands Init registers; the game's console puts its own table here.
    static void SetDerivedType(CommandTable table) { mDerivedType = std::move(table); }
    static void Init();
    static void Add(const CommandTable& table) { AddMethods(table()); }
    static void AddMethods(std::vector<FConsoleCommandEntry> methods);

    /// Runs console text; false when a statement failed, after which nothing more runs.
    static bool Execute(std::string_view text, bool addCommandHistory = false);

    static void Output(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void CommandExecuted(std::string_view text);

    static void CreateHistory(int capacity = cHistoryEntries) {
        mHistory = std::make_unique<FConsoleHistory>(capacity, true);
    }
    static FConsoleHistory* History() { return mHistory.get(); }

    /// The parameter text converted to the type, or no value after reporting why.
    static std::optional<std::any> TryParseParam(std::string_view text, const FValueType& type);
    /// Undoes the escapes of a quoted parameter; none for an escape that means nothing.
    static std::optional<std::string> Unescape(std::string_view text);
    static void AddParamString(std::vector<std::optional<std::string>>& list, std::string_view builder, bool quoted);

    static const std::vector<FConsoleTokenDef>& TokenDefs();
    static const FConsoleCommandEntry* FindCommand(std::string_view name);

    /// The library's own commands, as a console class that derives from this one includes them.
    static std::vector<FConsoleCommandEntry> Commands();
    static void Help(std::optional<std::string> command);
    static void TestParam(std::int32_t i, float f, std::string s);
    static void OutputCommand(std::string str) { Output(str); }
    static void WarningCommand(std::string str) { Warning(str); }
    static void ErrorCommand(std::string str) { Error(str); }

    /// Empties the registry, history and events, and restores the derived type; for tests.
    static void Reset();

private:
    struct Tokens {
        std::vector<FConsoleToken> tokens;
        std::optional<char> stoppedAt;
    };

    static Tokens Tokenize(std::string_view text);
    static bool Step(const FConsoleToken& token);
    static bool InsideParentheses();
    static bool ExecuteParsedCommand();
    static void ResetParser();
    static void Unexpected(FConsoleTokenType type);

    static inline CommandTable mDerivedType = &FConsoleCore::Commands;
    static inline FOrderedDict<std::string, FConsoleCommandEntry> mMethods;
    static inline FConsoleParserState mParserState = FConsoleParserState::Command;
    static inline const FConsoleCommandEntry* mMethodEntry = nullptr;
    static inline std::vector<std::string> mParamStrings;
    static inline std::unique_ptr<FConsoleHistory> mHistory;
};

}  // namespace core
