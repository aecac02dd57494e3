/*
 * Sends each line to the engine console if asked, then to the event of its level, then to the log
 * file or, while none is open, to a bounded cache. The rewrite chain runs separately on the
 * console copy and on the file copy. Init rotates the old files, opens a new one and empties the
 * cache into it. One mutex guards the open file, the cache and the chain, and text goes to the
 * console only after it is released, because a console listener may log in turn. FLogFile is a
 * separate writer without a cache, whose objects share another lock.
 */
#include "core/FLog.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "core/FConfigCore.h"
#include "core/FCoreServices.h"
#include "core/FCoreUtil.h"
#include "core/FLogText.h"
#include "engine/Log.h"

namespace core {

namespace {

// Per thread, so that one thread's console output does not mark lines that other threads log
// meanwhile.
thread_local bool tPerformingKilnOutput = false;

// Marks the calling thread while it hands text to the engine console, also when the console raises.
class KilnOutputScope {
public:
    KilnOutputScope() { tPerformingKilnOutput = true; }
    ~KilnOutputScope() { tPerformingKilnOutput = false; }
};

void ToConsole(engine::LogLevel level, std::string_view text, const engine::Object* obj = nullptr) {
    KilnOutputScope scope;
    engine::Log::Write(level, text, obj);
}

engine::LogLevel ConsoleLevel(int level) {
    // Indexed by FLog's Level, so the order must stay Log, Warning, Error: level 1 gives Warning.
    // A new level needs an entry here, as there is no range check.
    static constexpr engine::LogLevel cLevels[] = {engine::LogLevel::Info, engine::LogLevel::Warning,
                                                   engine::LogLevel::Error};
    return cLevels[level];
}

}  // namespace

void FLog::Log(std::string_view text, bool kilnLog, Context obj) {
    Line(Level::Log, text, kilnLog, obj);
}
void FLog::Warning(std::string_view text, bool kilnLog, Context obj) {
    Line(Level::Warning, text, kilnLog, obj);
}
void FLog::Error(std::string_view text, bool kilnLog, Context obj) {
    Line(Level::Error, text, kilnLog, obj);
}

void FLog::Line(Level level, std::string_view text, bool kilnLog, Context obj) {
    // Comes before the event is raised, so listeners also see the forced flag.
    if (FConfigCore::ForceKilnLog()) kilnLog = true;
    if (kilnLog) {
        // The handlers rewrite this copy only; the event and the file copy still start from the
        // original text.
        std::string copy(text);
        RunChain(copy, true);
        ToConsole(ConsoleLevel(static_cast<int>(level)), copy, obj);
    }
    // Raised without mLock held, with the text as the caller gave it, before any rewriting.
    LineEvent& event = level == Level::Log ? OutputEvent : level == Level::Warning ? WarningEvent : ErrorEvent;
    event.Raise(text, kilnLog);

    std::string fileLine(text);
    std::optional<std::string> failure;
    {
        // Held from the rewriting to the write, so lines from different threads do not mix. A
        // handler must not log during the file pass: mLock is not recursive.
        std::lock_guard lock(mLock);
        RunChain(fileLine, false);
        fileLine = FLogText::FileForm(fileLine);
        if (mLogFile) {
            WriteLocked(fileLine);
            // Only the first failure since the last successful Init is reported; otherwise a full
            // disk would put an error on the console for every line.
            if (std::ferror(mLogFile) && !mWriteFailureReported) {
                mWriteFailureReported = true;
                failure = fmt::format("Could not write to the log file {}: {}", mLogFilePath, std::strerror(errno));
            }
            // The stream's error flag is sticky; clearing it lets the next line's check speak for
            // that line alone.
            std::clearerr(mLogFile);
        } else {
            CacheLocked(std::move(fileLine));
        }
    }
    // Outside the lock, so that a console listener that logs cannot deadlock on it.
    if (failure) ToConsole(engine::LogLevel::Error, *failure);
}

void FLog::RunChain(std::string& text, bool forKilnConsole) {
    // Holding a reference keeps this chain alive while it runs, even if a handler is added or
    // removed meanwhile. Such a change takes effect from the next run.
    std::shared_ptr<const Chain> chain;
    if (forKilnConsole) {
        // Locked only to copy the pointer, so console handlers run unlocked. A caller that already
        // holds mLock must pass false.
        std::lock_guard lock(mLock);
        chain = mUpdateLogHandlers;
    } else {
        chain = mUpdateLogHandlers;  // the caller holds the lock
    }
    for (const Handler& handler : *chain) handler.function(text, forKilnConsole);
}

void FLog::WriteLocked(const std::string& line) {
    std::fputs(line.c_str(), mLogFile);
    std::fputc('\n', mLogFile);
    // Flushed line by line, so that the lines before a crash of the process have already left the
    // stdio buffer.
    std::fflush(mLogFile);
}

void FLog::CacheLocked(std::string line) {
    // Init leaves the cache disengaged, so the first line logged after a later Close creates it
    // anew.
    if (!mPreInitCache) mPreInitCache.emplace();
    // With 4096 lines waiting, the next one pushes out the oldest and raises the dropped count to
    // 1.
    if (mPreInitCache->size() >= cPreInitCacheLines) {
        mPreInitCache->pop_front();
        ++mDroppedLines;
    }
    mPreInitCache->push_back(std::move(line));
}

void FLog::Init(std::string_view name, int keepOldCount) {
    const std::string path = FCoreServices::GetPersistentDataPath() + "/" + std::string(name);
    {
        std::lock_guard lock(mLock);
        mKeepOldCount = keepOldCount;
        const auto dot = path.find_last_of('.');
        mFilenameWithoutExtension = dot == std::string::npos ? path : path.substr(0, dot);
        mExtension = dot == std::string::npos ? std::string() : path.substr(dot + 1);
    }
    // Goes from the oldest down, so that each target has been moved on before it is overwritten.
    // With keepOldCount 3, old2 becomes old3, then old1 becomes old2, and the current file becomes
    // old1 below.
    for (int n = keepOldCount; n >= 2; --n) FCoreUtil::MoveFileWithOverwrite(GetOldFilename(n - 1), GetOldFilename(n));
    if (keepOldCount > 0) FCoreUtil::MoveFileWithOverwrite(path, GetOldFilename(1));

    {
        std::lock_guard lock(mLock);
        // Opened before the previous file is closed, so a failure leaves the open file and the
        // cache as they were. The rotation has already happened by then.
        std::FILE* file = std::fopen(path.c_str(), "we");
        if (!file) throw std::runtime_error(fmt::format("could not create {}: {}", path, std::strerror(errno)));
        if (mLogFile) std::fclose(mLogFile);
        mLogFile = file;
        mLogFilePath = path;
        mWriteFailureReported = false;
        std::fprintf(mLogFile, "File: %.*s\n\n", static_cast<int>(name.size()), name.data());
        if (mDroppedLines > 0) std::fprintf(mLogFile, "(%zu earlier lines were dropped)\n", mDroppedLines);
        // Cached lines went through the chain and FileForm when they were logged, so they are
        // written unchanged.
        if (mPreInitCache)
            for (const std::string& line : *mPreInitCache) {
                std::fputs(line.c_str(), mLogFile);
                std::fputc('\n', mLogFile);
            }
        std::fflush(mLogFile);
        mPreInitCache.reset();
        mDroppedLines = 0;
    }
    // Outside the lock: a console listener may log.
    ToConsole(engine::LogLevel::Info, "Logfile is located at: " + path);
}

// Lines logged afterwards collect in the cache again, and the next successful Init writes them
// out.
void FLog::Close() {
    std::lock_guard lock(mLock);
    if (mLogFile) std::fclose(mLogFile);
    mLogFile = nullptr;
    mLogFilePath.clear();
}

std::optional<std::string> FLog::LogFileName() {
    std::lock_guard lock(mLock);
    if (!mLogFile) return std::nullopt;
    return mLogFilePath;
}

// Relies on the name parts set by Init: for a log named Meridian.txt, revision 2 ends in
// Meridian_old2.txt.
std::string FLog::GetOldFilename(int revisionNumber) {
    return fmt::format("{}_old{}.{}", mFilenameWithoutExtension, revisionNumber, mExtension);
}

void FLog::AddFilenameList(std::vector<std::string>& files) {
    // Pushed even when no file is open, so the first entry added always stands for the current
    // file and the old copies follow from 1 upwards.
    files.push_back(LogFileName().value_or(std::string()));
    for (int n = 1; n <= mKeepOldCount; ++n) files.push_back(GetOldFilename(n));
}

void FLog::AddUpdateLogHandler(std::string name, UpdateLog handler, bool endOfList) {
    std::lock_guard lock(mLock);
    // Works on a copy and then swaps the pointer, because a running chain may still be reading the
    // old vector.
    auto chain = std::make_shared<Chain>(*mUpdateLogHandlers);
    Handler entry{std::move(name), std::move(handler)};
    if (endOfList)
        chain->push_back(std::move(entry));
    else
        chain->insert(chain->begin(), std::move(entry));
    mUpdateLogHandlers = std::move(chain);
}

void FLog::RemoveUpdateLogHandler(std::string_view name) {
    std::lock_guard lock(mLock);
    auto chain = std::make_shared<Chain>(*mUpdateLogHandlers);
    const auto it = std::find_if(chain->begin(), chain->end(), [&](const Handler& h) { return h.name == name; });
    // An unknown name leaves the current chain in place, and the copy is discarded.
    if (it == chain->end()) return;
    chain->erase(it);
    mUpdateLogHandlers = std::move(chain);
}

bool FLog::PerformingKilnOutput() {
    return tPerformingKilnOutput;
}

void FLog::Reset() {
    std::lock_guard lock(mLock);
    if (mLogFile) std::fclose(mLogFile);
    mLogFile = nullptr;
    mLogFilePath.clear();
    mUpdateLogHandlers = std::make_shared<const Chain>();
    // An engaged, empty cache is the starting state, so logging works again straight away.
    // Listeners of the three events stay connected.
    mPreInitCache = std::deque<std::string>();
    mDroppedLines = 0;
    mWriteFailureReported = false;
    mFilenameWithoutExtension.clear();
    mExtension.clear();
    mKeepOldCount = 0;
}

FLogFile::FLogFile(const std::string& filename) {
    const std::filesystem::path path(filename);
    std::error_code error;
    // The error code keeps this call from throwing on a file system error; if the folder is still
    // missing, the fopen below fails and raises instead.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    mStream = std::fopen(filename.c_str(), "we");
    if (!mStream) throw std::runtime_error(fmt::format("could not create {}: {}", filename, std::strerror(errno)));
    mFilename = filename;
}

FLogFile::~FLogFile() {
    Close();
}

void FLogFile::Output(std::string_view text) {
    std::lock_guard lock(mLock);
    // After Close the text is dropped, not cached as in FLog.
    if (!mStream) return;
    std::string line(text);
    // Runs under the lock shared by all FLogFile objects, so a handler must not call Output, Close
    // or the handler methods on any of them.
    for (const Handler& handler : mUpdateLogHandlers) handler.function(line);
    std::fputs(line.c_str(), mStream);
    std::fputc('\n', mStream);
    std::fflush(mStream);
}

void FLogFile::Close() {
    std::lock_guard lock(mLock);
    if (mStream) std::fclose(mStream);
    mStream = nullptr;
}

// Empty once the file is closed, although the name itself is kept.
std::optional<std::string> FLogFile::Filename() const {
    if (!mStream) return std::nullopt;
    return mFilename;
}

void FLogFile::AddUpdateLogHandler(std::string name, UpdateLog handler, bool endOfList) {
    std::lock_guard lock(mLock);
    Handler entry{std::move(name), std::move(handler)};
    if (endOfList)
        mUpdateLogHandlers.push_back(std::move(entry));
    else
        mUpdateLogHandlers.insert(mUpdateLogHandlers.begin(), std::move(entry));
}

void FLogFile::RemoveUpdateLogHandler(std::string_view name) {
    std::lock_guard lock(mLock);
    // Removes only the first match, so a name added twice needs two calls.
    const auto it = std::find_if(mUpdateLogHandlers.begin(), mUpdateLogHandlers.end(),
                                 [&](const Handler& h) { return h.name == name; });
    if (it != mUpdateLogHandlers.end()) mUpdateLogHandlers.erase(it);
}

}  // namespace core
