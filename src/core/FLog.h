#pragma once

#include <fmt/format.h>

#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Signal.h"

namespace engine {
class Object;
}

namespace core {

/// The single log of the game: three levels, an optional copy on the engine console, one event per level, and a
/// log file in the persistent folder. Lines logged before the file opens wait in a bounded cache. A chain of
/// rewrite handlers may change each line, separately for the console copy and for the file copy.
class FLog {
public:
    /// Receives a line and whether it is the console copy (true) or the file copy, and may rewrite it.
    using UpdateLog = std::function<void(std::string& text, bool forKilnConsole)>;
    using LineEvent = engine::LockedSignal<std::string_view, bool>;

    /// The most lines the cache holds while no file is open; older ones are dropped and counted.
    static constexpr std::size_t cPreInitCacheLines = 4096;

    static inline LineEvent OutputEvent;
    static inline LineEvent WarningEvent;
    static inline LineEvent ErrorEvent;

    /// The object a line is about, handed to the engine console with its copy; none for most lines.
    using Context = const engine::Object*;

    static void Log(std::string_view text, bool kilnLog = false, Context obj = nullptr);
    static void Warning(std::string_view text, bool kilnLog = false, Context obj = nullptr);
    static void Error(std::string_view text, bool kilnLog = false, Context obj = nullptr);
    static void KilnLog(std::string_view text, Context obj = nullptr) { Log(text, true, obj); }
    static void KilnWarning(std::string_view text, Context obj = nullptr) { Warning(text, true, obj); }
    static void KilnError(std::string_view text, Context obj = nullptr) { Error(text, true, obj); }
    static void FinalLog(std::string_view text, bool kilnLog = false, Context obj = nullptr) {
        Log(text, kilnLog, obj);
    }
    static void FinalWarning(std::string_view text, bool kilnLog = false, Context obj = nullptr) {
        Warning(text, kilnLog, obj);
    }
    static void FinalError(std::string_view text, bool kilnLog = false, Context obj = nullptr) {
        Error(text, kilnLog, obj);
    }
    static void FinalKilnLog(std::string_view text, Context obj = nullptr) { Log(text, true, obj); }
    static void FinalKilnWarning(std::string_view text, Context obj = nullptr) { Warning(text, true, obj); }
    static void FinalKilnError(std::string_view text, Context obj = nullptr) { Error(text, true, obj); }
    // A context given in place of the console flag would turn into that flag; it has to come third.
    static void Log(std::string_view, Context) = delete;
    static void Warning(std::string_view, Context) = delete;
    static void Error(std::string_view, Context) = delete;

    /// The game's log file in the persistent folder, and how many earlier runs' files it keeps beside it.
    static constexpr std::string_view cFileName = "Meridian.txt";
    static constexpr int cKeepOldCount = 3;

    /// Opens the log file in the persistent folder, moving earlier runs' files to numbered old copies. Throws
    /// std::runtime_error when the file cannot be created; the log then keeps caching.
    static void Init(std::string_view name = cFileName, int keepOldCount = cKeepOldCount);
    static void Close();
    static std::optional<std::string> LogFileName();
    static std::string GetOldFilename(int revisionNumber);
    /// Appends the open file's path (empty when none) and every old copy's path, present or not.
    static void AddFilenameList(std::vector<std::string>& files);

    /// A named rewrite handler, at the end of the chain or at its front.
    static void AddUpdateLogHandler(std::string name, UpdateLog handler, bool endOfList = true);
    /// Removes the first handler of that name.
    static void RemoveUpdateLogHandler(std::string_view name);

    /// True on a thread exactly while it hands a line to the engine console.
    static bool PerformingKilnOutput();

    /// Closes the file, empties the cache and the chain, and forgets the rotation; for tests and shut-down.
    static void Reset();

private:
    enum class Level { Log, Warning, Error };
    struct Handler {
        std::string name;
        UpdateLog function;
    };
    using Chain = std::vector<Handler>;

    static void Line(Level level, std::string_view text, bool kilnLog, Context obj);
    static void RunChain(std::string& text, bool forKilnConsole);
    static void WriteLocked(const std::string& line);
    static void CacheLocked(std::string line);

    static inline std::mutex mLock;
    static inline std::shared_ptr<const Chain> mUpdateLogHandlers = std::make_shared<const Chain>();
    static inline std::FILE* mLogFile = nullptr;
    static inline std::string mLogFilePath;
    static inline std::optional<std::deque<std::string>> mPreInitCache = std::deque<std::string>();
    static inline std::size_t mDroppedLines = 0;
    static inline bool mWriteFailureReported = false;
    static inline std::string mFilenameWithoutExtension;
    static inline std::string mExtension;
    static inline int mKeepOldCount = 0;
};

/// A second, simpler log file: one object per file with its own rewrite chain, all writing under one lock.
class FLogFile {
public:
    using UpdateLog = std::function<void(std::string& text)>;

    /// Creates the folders of the path and the file anew. Throws std::runtime_error when that fails.
    explicit FLogFile(const std::string& filename);
    ~FLogFile();
    FLogFile(const FLogFile&) = delete;
    FLogFile& operator=(const FLogFile&) = delete;

    void Output(std::string_view text);
    void Close();
    std::optional<std::string> Filename() const;
    void AddUpdateLogHandler(std::string name, UpdateLog handler, bool endOfList = true);
    void RemoveUpdateLogHandler(std::string_view name);

private:
    struct Handler {
        std::string name;
        UpdateLog function;
    };

    static inline std::mutex mLock;
    std::FILE* mStream = nullptr;
    std::string mFilename;
    std::vector<Handler> mUpdateLogHandlers;
};

}  // namespace core
