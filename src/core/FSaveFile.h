#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/FCoreUtil.h"
#include "core/FXmlElement.h"
#include "engine/Signal.h"

namespace core {

/// One persisted blob of the game, in practice the player data or the options as XML text. Each save compresses
/// the data, scrambles it with a per-file key, signs it with a salted SHA-1 that reveals changes made outside the
/// game, and writes it to the next of up to three rotating slots, so that a loader that cannot use the newest copy
/// falls back to an older one. Files go to the persistent-data folder, entries to the platform's secure store when
/// that is preferred and present, and a copy of the last stored bytes may go to the engine's preference store.
///
/// Every file of a save is written to a temporary file, flushed and renamed into place, data first, then the
/// signature, then the slot number: a save cut short at any moment leaves the previous slot current and whole.
class FSaveFile {
public:
    static constexpr std::size_t cKeyLength = 172;
    /// The most bytes a stored save may declare when decoded; larger declarations are damage.
    static constexpr std::uint64_t cMaxDataBytes = 64ull * 1024 * 1024;
    /// The most bytes a stored save may take: the data, at worst barely compressed, and the header.
    static constexpr std::uint64_t cMaxStoredBytes = cMaxDataBytes + cMaxDataBytes / 8 + 64 * 1024;

    /// The built-in salt and scrambling key, 172 characters of the Base64 alphabet used as their ASCII bytes.
    /// Every save depends on them: they never change.
    static const std::string_view cSalt;
    static const std::string_view cXor;

    /// Raised on the loading thread when a loaded save's signature is missing or does not match.
    static inline engine::LockedSignal<> BadHashEvent;

    /// `salt` and `xorText` default to the name; only their first 172 characters are mixed in.
    FSaveFile(std::string name, bool compress, bool obfuscate, bool preferKeychain, bool fileBackup, bool cycle,
              std::optional<std::string> salt = std::nullopt, std::optional<std::string> xorText = std::nullopt);
    /// Waits for the saves still running.
    ~FSaveFile();
    FSaveFile(const FSaveFile&) = delete;
    FSaveFile& operator=(const FSaveFile&) = delete;

    std::uint8_t CycleCount() const { return mCycleCount; }
    std::uint8_t CyclePosition() const { return mCyclePosition.load(); }
    /// True from the start of a save until its worker ends; readable from any thread.
    bool SaveInProgess() const { return mSavesInProgress.load() > 0; }

    /// A copy of the data of the last successful load, or none before one.
    std::optional<FBytes> DataStream() const;
    /// The loaded data as UTF-8 text; waits for a running save. None before a successful load.
    std::optional<std::string> DataAsUTF8String();
    /// Whether the last load took its bytes from the secure store.
    bool FromKeychain() const { return mFromKeychain; }

    /// Saves the whole document of `root` as indented text, taken before this returns; the compressing and
    /// writing run on a worker thread unless `mainThread`, or on the calling thread when no thread can be started.
    void Save(const FXmlElement& root, bool mainThread);
    void Save(const std::optional<std::string>& text, bool mainThread);
    void Save(const char* text, bool mainThread) {
        Save(text != nullptr ? std::optional<std::string>(text) : std::nullopt, mainThread);
    }
    void Save(const std::optional<FBytes>& buffer, bool mainThread);

    /// Reads the current slot, or with `fromPreferences` the preference-store copy (the slot's files when there is
    /// none). True when bytes were read and decoded, also when the signature did not match.
    bool Load(bool fromPreferences);
    bool DoesSaveFileExist();
    /// Steps back one slot and stores the new slot.
    void RewindCyclePosition();
    /// Stores the last saved bytes in the preference store under their slot's key. Called while a save runs, it
    /// stores that save's bytes once it has finished, without waiting for it.
    void SavePreferencesBackup();
    /// Removes every slot's files and the cycle file; slot back to 0. Raises std::logic_error when the secure store
    /// is in use.
    void Delete();

    /// The names of one slot, as the files and keys are called.
    struct SlotNames {
        std::string name;
        std::string fileName;
        std::string binFileName;
        std::string signatureFileName;
        std::string backupPreferencesKey;
    };
    SlotNames Names() const;
    const std::string& CycleFilename() const { return mCycleFilename; }

private:
    using Key = std::array<std::uint8_t, cKeyLength>;

    static Key MixKey(std::string_view builtIn, std::string_view text);
    SlotNames NamesFor(std::uint8_t slot) const;
    const std::string& DataFileName(const SlotNames& names) const;
    std::string SignatureOf(std::span<const std::uint8_t> data) const;
    void Scramble(FBytes& bytes) const;

    std::uint8_t DetermineCyclePosition();
    void StartWorker(std::function<void()> work, bool mainThread);
    void SaveWorkerXml(const std::optional<std::string>& documentText);
    void SaveWorkerString(const std::optional<std::string>& text);
    void SaveWorker(const std::optional<FBytes>& buffer);
    bool WriteSave(const FBytes& data, std::uint8_t slot, const SlotNames& names, FBytes& stored);
    bool StoreCyclePosition(std::uint8_t slot);
    void FinishSave(const FBytes* stored, const SlotNames* names);
    std::optional<FBytes> ReadStoredBytes(bool fromPreferences);
    std::optional<std::string> ReadSavedSignature(const SlotNames& names);

    std::uint8_t mCycleCount = 3;
    std::atomic<std::uint8_t> mCyclePosition = 0;
    std::string mBaseName;
    std::string mFolder;
    std::string mCycleFilename;
    Key mSalt{};
    Key mXor{};
    bool mCompress = false;
    bool mObfuscate = false;
    bool mPreferKeychain = false;
    bool mFileBackup = false;
    bool mUseKeychain = false;
    bool mUseFile = true;
    std::atomic<bool> mFromKeychain = false;

    std::recursive_mutex mLock;
    std::atomic<int> mSavesInProgress = 0;

    /// Guards what a finished save publishes (its names and bytes) and the loaded data, so that the calls that do
    /// not wait for a save never see a half-written state.
    mutable std::mutex mResultLock;
    SlotNames mNames;
    std::optional<FBytes> mCompressedBytes;
    std::optional<FBytes> mDataStream;
    bool mBackupPending = false;

    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::mutex mWorkersLock;
    std::vector<Worker> mWorkers;
};

}  // namespace core
