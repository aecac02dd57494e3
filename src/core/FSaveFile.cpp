/*
 * Stores one save in files, the keychain or both, and reads it back. A save goes through
 * StartWorker, on a worker or the calling thread, to SaveWorker, which writes the data, the
 * signature and last the cycle byte, and then makes the new slot current. Load reads the current
 * slot, undoes the scrambling and the compression, and raises BadHashEvent when the signature
 * differs. mLock keeps saves and loads apart, mResultLock guards the results and names for short
 * reads, and mWorkersLock guards the thread list.
 */
#include "core/FSaveFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/FAsciiText.h"
#include "core/FCoreServices.h"
#include "core/FKeychainHooks.h"
#include "core/FLog.h"
#include "core/FLzmaAlone.h"
#include "core/FXmlElementExtensions.h"
#include "engine/Log.h"
#include "engine/resources/Preferences.h"

namespace core {

// MixKey copies the first cKeyLength characters of this text and of cXor, so neither may be
// shorter than that. Changing this one makes the signatures of existing saves differ; changing
// cXor makes scrambled saves unreadable.
const std::string_view FSaveFile::cSalt =
    "O4mElKLSms/aTv9Ce3LRJ+oHzohXkXXNkNpCHCJ4Fi/kRTTZ0iaFeqNDtBwtLmOg0byUmCf2m/9x/"
    "o0LsKA7knfOhEsXMzUmYwNAiQSJum0TMjgDGuv"
    "R9bygjfEguM4KCQmLzQ1ykzYk6hiniI9R1tyq18jyhVq/mpi6eGjFsWIi";
const std::string_view FSaveFile::cXor =
    "sRUWkUm8Lrl0mkwqHJJa7vTTUAipMrtFUy/"
    "AVM+HXO30a1dW7hAqAeiMEOBZTHqeS2DnlzBAnLXsqzC+2pDkAuyT7vQw14wkmw8nYByGjZm4f0Ixpwm"
    "i+LMVpXU4jEVrw/vInnoIQ4HfbhGqg5LlpLDbAfrXlOJl9jE0rPNyj2ho";

namespace {

namespace fs = std::filesystem;

// With cycling on, saves go round the slots 0, 1 and 2, so the two saves before the current one
// stay in place.
constexpr std::uint8_t cCycledSlots = 3;
constexpr std::string_view cTemporarySuffix = ".tmp";
/// A signature is 40 digits; a signature file far larger is damage and is not read into memory.
constexpr std::int64_t cMaxSignatureFileBytes = 4 * 1024;

std::string Describe(int error) {
    return std::strerror(error);
}

bool FileExists(const std::string& path) {
    // With an error code to fill, the check answers false for a path it cannot examine instead of
    // throwing.
    std::error_code error;
    return fs::is_regular_file(path, error);
}

/// The whole file, or none with the reason in `error`.
std::optional<FBytes> ReadWholeFile(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "Could not find file '" + path + "': " + Describe(errno);
        return std::nullopt;
    }
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    FBytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        error = "Could not read file '" + path + "'";
        return std::nullopt;
    }
    return bytes;
}

bool WriteAll(int descriptor, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            // A signal interrupted the call before it wrote anything, so the same bytes are tried
            // again.
            if (errno == EINTR) continue;
            return false;
        }
        // write may take only a part: of 100 bytes with 60 taken, the last 40 go into the next
        // round.
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

/// Writes `bytes` beside `path`, flushes them to the disk and renames them over `path`, so that `path` holds the
/// old bytes or the new ones, never a part. False with the reason in `error`; the old file then stays.
bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error) {
    // The temporary file lies in the same folder because rename can replace a file in one step
    // only within one file system.
    const std::string temporary = path + std::string(cTemporarySuffix);
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        error = "could not create " + temporary + ": " + Describe(errno);
        return false;
    }
    // The contents must reach the disk before the rename, or a power cut could leave the final
    // name on an incomplete file.
    const bool written = WriteAll(descriptor, bytes) && ::fsync(descriptor) == 0;
    // Kept before close, which may set errno anew and hide why the write failed.
    const int writeError = errno;
    const bool closed = ::close(descriptor) == 0;
    if (!written || !closed || ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "could not write " + path + ": " + Describe(written && closed ? errno : writeError);
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself must reach the disk before the next file of the save names this one as current.
    const std::string folder = fs::path(path).parent_path().string();
    // A path without a folder part lies in the working directory. A folder that cannot be opened
    // does not fail the save, because the rename has already taken place.
    const int directory = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        ::fsync(directory);
        ::close(directory);
    }
    return true;
}

/// Removes the file and any temporary copy that a save cut short left beside it.
void RemoveQuietly(const std::string& path) {
    std::error_code error;
    // A missing file is no error here, so Delete can pass names that were never written.
    fs::remove(path, error);
    fs::remove(path + std::string(cTemporarySuffix), error);
}

// Lets a signature file that ends in a line break compare equal to the bare digits from
// SignatureOf.
std::string Trimmed(std::string text) {
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
    };
    while (!text.empty() && isSpace(text.back())) text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && isSpace(text[start])) ++start;
    return text.substr(start);
}

}  // namespace

// The order of the body matters: DetermineCyclePosition reads the cycle file's name and the
// keychain and file switches, and NamesFor needs the slot it finds.
FSaveFile::FSaveFile(std::string name, bool compress, bool obfuscate, bool preferKeychain, bool fileBackup, bool cycle,
                     std::optional<std::string> salt, std::optional<std::string> xorText)
    : mCycleCount(cycle ? cCycledSlots : 1),
      mBaseName(std::move(name)),
      mFolder(FCoreServices::GetPersistentDataPath()),
      mCompress(compress),
      mObfuscate(obfuscate),
      mPreferKeychain(preferKeychain),
      mFileBackup(fileBackup) {
    mCycleFilename = (fs::path(mFolder) / (mBaseName + ".cyc")).string();
    if (preferKeychain) {
        mUseKeychain = FKeychainHooks::IsAvailable();
        // A preferred keychain that is not available falls back to files even without fileBackup;
        // an available one is joined by files only when fileBackup is set.
        mUseFile = !mUseKeychain || fileBackup;
    }
    // The base name stands in for a text that was not given, so both keys then depend on the name
    // of the save.
    mSalt = MixKey(cSalt, salt.value_or(mBaseName));
    mXor = MixKey(cXor, xorText.value_or(mBaseName));
    mCyclePosition = DetermineCyclePosition();
    mNames = NamesFor(mCyclePosition);
}

// Waits for every worker, since their jobs use this object through a captured pointer. No other
// thread may still call Save at this point.
FSaveFile::~FSaveFile() {
    std::vector<Worker> workers;
    {
        std::lock_guard lock(mWorkersLock);
        // The list is emptied under its lock but joined after it, so the lock is not held through
        // a long save.
        workers.swap(mWorkers);
    }
    for (Worker& worker : workers) worker.thread.join();
}

// Lays the text over the built-in key by XOR: a key byte 0x4F under the letter A, 0x41, becomes
// 0x0E. Bytes past the end of the text keep their built-in value, and an empty text changes
// nothing.
FSaveFile::Key FSaveFile::MixKey(std::string_view builtIn, std::string_view text) {
    Key key{};
    std::copy_n(builtIn.begin(), cKeyLength, key.begin());
    // A longer text (the bug report passes a whole path) mixes in its first characters only.
    const std::string ascii = FAsciiText::From(text);
    for (std::size_t i = 0; i < std::min(ascii.size(), cKeyLength); ++i) key[i] ^= static_cast<std::uint8_t>(ascii[i]);
    return key;
}

// For the base name "game", slot 0 uses "game" itself and slot 2 uses "game_2", with "game_2.bin",
// "game_2.sig" and the preferences key "game_2Backup".
FSaveFile::SlotNames FSaveFile::NamesFor(std::uint8_t slot) const {
    SlotNames names;
    names.name = slot == 0 ? mBaseName : mBaseName + "_" + std::to_string(slot);
    // A name that is already an absolute path stays as it is.
    names.fileName = (fs::path(mFolder) / names.name).string();
    names.binFileName = names.fileName + ".bin";
    names.signatureFileName = names.fileName + ".sig";
    names.backupPreferencesKey = names.name + "Backup";
    return names;
}

// Gives a copy, so a caller keeps one consistent set of names even if a save switches slots
// meanwhile.
FSaveFile::SlotNames FSaveFile::Names() const {
    std::lock_guard lock(mResultLock);
    return mNames;
}

// The reference points into `names`, which must outlive it.
const std::string& FSaveFile::DataFileName(const SlotNames& names) const {
    return mCompress || mObfuscate ? names.binFileName : names.fileName;
}

// Hashes the plain data followed by the salt. Saving calls this before compression and loading
// after decompression, so a match covers the whole round trip.
std::string FSaveFile::SignatureOf(std::span<const std::uint8_t> data) const {
    return FCoreUtil::SHA1HashToString(FCoreUtil::Concat<std::uint8_t>(data, mSalt));
}

// XOR undoes itself, so the same call scrambles on saving and restores on loading. The key repeats
// every cKeyLength bytes.
void FSaveFile::Scramble(FBytes& bytes) const {
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= mXor[i % cKeyLength];
}

// Asks the keychain first, then the cycle file, and settles on 0. The result is below mCycleCount:
// a stored 2 is kept with three slots but becomes 0 when cycling is off and the count is 1.
std::uint8_t FSaveFile::DetermineCyclePosition() {
    const std::string prefix = "FSaveFile.DetermineCyclePosition: " + mBaseName;
    FLog::KilnLog(prefix);
    std::optional<FBytes> stored;
    if (mUseKeychain) {
        stored = FKeychainHooks::Bytes(mBaseName + "_cyc");
        FLog::KilnLog(prefix + ", from keychain, " + (stored ? "success" : "failed"));
        // An entry that cannot name a slot leaves the cycle file to do so.
        if (stored && stored->size() != 1) stored.reset();
    }
    // Only a file of one byte can name a slot; a longer one is not read at all.
    if (!stored && mUseFile && FileExists(mCycleFilename) && FCoreUtil::GetFileSize(mCycleFilename) <= 1) {
        std::string error;
        stored = ReadWholeFile(mCycleFilename, error);
        if (stored) {
            FLog::KilnLog(prefix + ", from file, success");
        } else {
            FLog::KilnError("SAVEDATALOGGING: FSaveFile.DetermineCyclePosition: Failed to read file: " + error);
        }
    }
    // A damaged byte naming a slot that does not exist counts as slot 0, so that the real slots are still read.
    if (!stored || stored->size() != 1 || (*stored)[0] >= mCycleCount) {
        FLog::KilnLog(prefix + ", defaulting to 0");
        return 0;
    }
    FLog::KilnLog(prefix + ", got value: " + std::to_string((*stored)[0]));
    return (*stored)[0];
}

// Takes only the short lock, so it does not wait for a running save and gives the bytes of the
// last successful load.
std::optional<FBytes> FSaveFile::DataStream() const {
    std::lock_guard lock(mResultLock);
    return mDataStream;
}

// Waits for a save or load in progress, unlike DataStream. The bytes are passed on as they are,
// without a check that they form valid UTF-8.
std::optional<std::string> FSaveFile::DataAsUTF8String() {
    std::lock_guard saving(mLock);
    const std::optional<FBytes> data = DataStream();
    if (!data) return std::nullopt;
    return std::string(data->begin(), data->end());
}

void FSaveFile::StartWorker(std::function<void()> work, bool mainThread) {
    // Counted on the calling thread before the work starts, so a SavePreferencesBackup right after
    // Save already sees it. Each job must end in exactly one FinishSave, which takes the count
    // down again.
    ++mSavesInProgress;
    if (mainThread) {
        work();
        return;
    }
    // Shared, so that the save still runs here when no thread can be started for it.
    const auto job = std::make_shared<std::function<void()>>(std::move(work));
    try {
        // The worker takes the save file's lock itself; starting it does not wait for a save that is running.
        std::lock_guard lock(mWorkersLock);
        // Threads of saves that have ended are joined here, so that they do not pile up over a long session.
        std::erase_if(mWorkers, [](Worker& worker) {
            // The flag is set as the thread's last step, so joining a finished worker hardly
            // waits, while a busy one stays in the list.
            if (!worker.done->load()) return false;
            worker.thread.join();
            return true;
        });
        auto done = std::make_shared<std::atomic<bool>>(false);
        // Room is made before the thread exists. If the list had to grow afterwards and failed,
        // the running thread's handle would be destroyed unjoined, which ends the program.
        mWorkers.reserve(mWorkers.size() + 1);
        mWorkers.push_back({std::thread([job, done] {
                                (*job)();
                                done->store(true);
                            }),
                            done});
        return;
    } catch (const std::system_error& failure) {
        // Without this the save would be lost and the save file would count it as running for the rest of the run.
        FLog::Warning(
            std::string("SAVEDATALOGGING: FSaveFile.Save: no worker thread, saving on this one: ") + failure.what(),
            true);
    }
    (*job)();
}

void FSaveFile::Save(const FXmlElement& root, bool mainThread) {
    // The document belongs to the calling thread, which may go on changing it: a worker gets its text instead.
    std::optional<std::string> documentText;
    // A null root leaves the text empty, and SaveWorkerXml then reports it and closes the save.
    if (root) documentText = FXmlElementExtensions::ConvertDocToString(root, true);
    StartWorker([this, documentText] { SaveWorkerXml(documentText); }, mainThread);
}

void FSaveFile::Save(const std::optional<std::string>& text, bool mainThread) {
    // The lambda holds its own copy of the text, since the worker may run on after the caller's
    // string is gone.
    StartWorker([this, text] { SaveWorkerString(text); }, mainThread);
}

void FSaveFile::Save(const std::optional<FBytes>& buffer, bool mainThread) {
    StartWorker([this, buffer] { SaveWorker(buffer); }, mainThread);
}

void FSaveFile::SaveWorkerXml(const std::optional<std::string>& documentText) {
    std::lock_guard saving(mLock);
    if (!documentText) {
        // Even a save with nothing to write must be closed, or the count would never return to
        // zero and later backups would stay pending.
        FinishSave(nullptr, nullptr);
        FLog::Warning("SAVEDATALOGGING: FSaveFile.SaveWorkerXml: root is null!", true);
        return;
    }
    // SaveWorkerString takes mLock again on this thread, so the lock has to be a recursive one. It
    // also takes over the call to FinishSave, which keeps that to one per save.
    SaveWorkerString(documentText);
}

void FSaveFile::SaveWorkerString(const std::optional<std::string>& text) {
    std::lock_guard saving(mLock);
    if (!text) {
        FinishSave(nullptr, nullptr);
        FLog::Warning("SAVEDATALOGGING: FSaveFile.SaveWorkerString: str is null!", true);
        return;
    }
    engine::Log::Info("In SaveWorkerString, written stream");
    SaveWorker(FBytes(text->begin(), text->end()));
}

void FSaveFile::SaveWorker(const std::optional<FBytes>& buffer) {
    std::lock_guard saving(mLock);
    if (!buffer) {
        FinishSave(nullptr, nullptr);
        FLog::Warning("SAVEDATALOGGING: FSaveFile.SaveWorker: stream is null!", true);
        return;
    }
    // The new slot's names are used for writing and take effect only once every file of the save is in place.
    const auto slot = static_cast<std::uint8_t>((mCyclePosition + 1) % mCycleCount);
    const SlotNames names = NamesFor(slot);
    FBytes stored;
    bool saved = false;
    // An exception that left a worker thread would end the program, and FinishSave would be
    // skipped, so a failure in compression, for instance, becomes a failed save.
    try {
        saved = WriteSave(*buffer, slot, names, stored);
    } catch (const std::exception& failure) {
        FLog::Error(std::string("SAVEDATALOGGING: FSaveFile.SaveWorker: ") + failure.what());
    }
    if (!saved) {
        // mCyclePosition is unchanged here, so the next save tries the same slot again, and with
        // three slots the files of the current one are untouched.
        FinishSave(nullptr, nullptr);
        return;
    }
    mCyclePosition = slot;
    FLog::Log("Cycle position for " + names.name + " is now " + std::to_string(slot));
    FinishSave(&stored, &names);
}

// Writes in a fixed order: data, signature, cycle byte. With cycling, a save cut short before the
// last step leaves the byte naming the previous slot, whose files are complete.
bool FSaveFile::WriteSave(const FBytes& data, std::uint8_t slot, const SlotNames& names, FBytes& stored) {
    // Compression comes first because scrambled bytes have fewer repeats to pack; Load undoes the
    // two steps in the opposite order.
    stored = mCompress ? FLzmaAlone::Compress(data) : data;
    if (mObfuscate) Scramble(stored);

    std::string error;
    if (mUseKeychain) FKeychainHooks::StoreBytes(names.name, stored);
    if (mUseFile && !WriteFileAtomically(DataFileName(names), stored, error)) {
        FLog::Error("SAVEDATALOGGING: FSaveFile.SaveWorker: " + error);
        return false;
    }
    FLog::Log("saved file: " + names.name);

    const std::string signature = SignatureOf(data);
    if (mUseKeychain) FKeychainHooks::StoreString(names.name + "_sig", signature, false);
    if (mUseFile &&
        !WriteFileAtomically(names.signatureFileName,
                             {reinterpret_cast<const std::uint8_t*>(signature.data()), signature.size()}, error)) {
        FLog::Error("SAVEDATALOGGING: FSaveFile.SaveWorker: " + error);
        return false;
    }
    FLog::Log("saved file sig for " + names.name + ": " + signature);
    return StoreCyclePosition(slot);
}

// Writes the single byte that DetermineCyclePosition looks for at the next start, to the keychain
// and the file alike when both are in use.
bool FSaveFile::StoreCyclePosition(std::uint8_t slot) {
    FLog::KilnLog("FSaveFile.SaveCyclePosition: " + mBaseName + ", " + std::to_string(slot));
    const FBytes byte{slot};
    if (mUseKeychain) FKeychainHooks::StoreBytes(mBaseName + "_cyc", byte);
    std::string error;
    if (mUseFile && !WriteFileAtomically(mCycleFilename, byte, error)) {
        FLog::Error("SAVEDATALOGGING: FSaveFile.SaveCyclePosition: " + error);
        return false;
    }
    return true;
}

// Closes one save. Both pointers are set after a success and both are null after a failure, in
// which case the previous bytes and names stay current.
void FSaveFile::FinishSave(const FBytes* stored, const SlotNames* names) {
    std::optional<std::pair<std::string, std::string>> backup;
    {
        std::lock_guard lock(mResultLock);
        if (stored != nullptr) {
            // These are the bytes as stored, already compressed and scrambled, so a backup made
            // from them goes through the same steps in Load as a file does.
            mCompressedBytes = *stored;
            mNames = *names;
        }
        // A backup asked for while this save ran stores the bytes and key that are current now: this save's when
        // it succeeded, the previous one's when it failed.
        if (mBackupPending && mCompressedBytes) {
            backup.emplace(mNames.backupPreferencesKey, FCoreUtil::EncodeBase64(*mCompressedBytes));
        }
        mBackupPending = false;
        --mSavesInProgress;
    }
    // The preferences are written after mResultLock is released, so calls such as DataStream do
    // not wait for them.
    if (backup) engine::Preferences::SetString(backup->first, backup->second);
}

// Does not wait for a running save but leaves a flag for FinishSave. With no successful save so
// far there is nothing to store, since Load does not fill mCompressedBytes.
void FSaveFile::SavePreferencesBackup() {
    std::optional<std::pair<std::string, std::string>> backup;
    {
        std::lock_guard lock(mResultLock);
        if (mSavesInProgress > 0) {
            mBackupPending = true;
            return;
        }
        if (!mCompressedBytes) return;
        backup.emplace(mNames.backupPreferencesKey, FCoreUtil::EncodeBase64(*mCompressedBytes));
    }
    engine::Preferences::SetString(backup->first, backup->second);
}

// Tries one source after another. A requested backup whose key does not exist leads on to the
// file, past the keychain, whereas a backup with broken Base64 ends the load.
std::optional<FBytes> FSaveFile::ReadStoredBytes(bool fromPreferences) {
    const SlotNames names = Names();
    if (fromPreferences && engine::Preferences::HasKey(names.backupPreferencesKey)) {
        const std::optional<FBytes> decoded =
            FCoreUtil::DecodeBase64(engine::Preferences::GetString(names.backupPreferencesKey).value_or(""));
        if (!decoded) {
            FLog::Error("SAVEDATALOGGING: Failed to read preferences backup! Message : the text is not valid Base64");
            return std::nullopt;
        }
        return decoded;
    }
    if (!fromPreferences && mUseKeychain) {
        std::optional<FBytes> entry = FKeychainHooks::Bytes(names.name);
        FLog::Log("FSaveFile.Load: " + names.name + ", from keychain: " + (entry ? "success" : "failed"));
        mFromKeychain = entry.has_value();
        if (entry) return entry;
    }
    if (!mUseFile) return std::nullopt;
    const std::string& file = DataFileName(names);
    std::string error;
    std::optional<FBytes> bytes;
    // The size is checked first, so an oversized file is not read into memory.
    if (FCoreUtil::GetFileSize(file) > static_cast<std::int64_t>(cMaxStoredBytes)) {
        error = "the file is larger than any save";
    } else {
        bytes = ReadWholeFile(file, error);
    }
    if (bytes) {
        FLog::Log("FSaveFile.Load: " + names.name + ", from file: success");
        return bytes;
    }
    FLog::Error("SAVEDATALOGGING: Failed to read " + names.name + ": " + error);
    if (FileExists(file)) {
        FLog::Error("SAVEDATALOGGING: Filesize for " + names.name + ": " +
                    std::to_string(FCoreUtil::GetFileSize(file)));
    } else {
        FLog::Error("SAVEDATALOGGING: File does not exist!");
    }
    return std::nullopt;
}

// The keychain's signature wins, and the file is asked only when that one is missing or empty. The
// result stays empty when neither has one.
std::optional<std::string> FSaveFile::ReadSavedSignature(const SlotNames& names) {
    std::optional<std::string> signature;
    if (mUseKeychain) signature = FKeychainHooks::String(names.name + "_sig", false);
    if ((!signature || signature->empty()) && mUseFile && FileExists(names.signatureFileName) &&
        FCoreUtil::GetFileSize(names.signatureFileName) <= cMaxSignatureFileBytes) {
        std::string error;
        if (const std::optional<FBytes> text = ReadWholeFile(names.signatureFileName, error))
            signature = Trimmed(std::string(text->begin(), text->end()));
    }
    return signature;
}

bool FSaveFile::Load(bool fromPreferences) {
    std::lock_guard saving(mLock);
    std::optional<FBytes> bytes = ReadStoredBytes(fromPreferences);
    if (!bytes) return false;
    if (mObfuscate) Scramble(*bytes);
    if (mCompress) {
        try {
            // The second argument caps the unpacked size, since a small packed file can expand to
            // a very large one.
            bytes = FLzmaAlone::Decompress(*bytes, cMaxDataBytes);
        } catch (const std::exception& failure) {
            FLog::Error(std::string("SAVEDATALOGGING: Failed to decompress data: ") + failure.what());
            std::lock_guard lock(mResultLock);
            // Failed decompression drops the data of an earlier load, while a failed read above
            // leaves it in place.
            mDataStream.reset();
            return false;
        }
    }
    // Computed before the bytes are moved into mDataStream, which leaves the local copy without
    // its contents.
    const std::string signature = SignatureOf(*bytes);
    {
        std::lock_guard lock(mResultLock);
        mDataStream = std::move(bytes);
    }
    // A missing signature compares as different and raises the event too. The data is already in
    // place and mResultLock released, so a handler can read DataStream. Load still returns true,
    // so only the event tells of the mismatch.
    if (ReadSavedSignature(Names()) != signature) BadHashEvent.Raise();
    return true;
}

// Looks for the data of the current slot only; other slots, the signature and a preferences backup
// do not count.
bool FSaveFile::DoesSaveFileExist() {
    const SlotNames names = Names();
    if (mUseKeychain && FKeychainHooks::Bytes(names.name)) return true;
    return mUseFile && FileExists(DataFileName(names));
}

void FSaveFile::RewindCyclePosition() {
    std::lock_guard saving(mLock);
    const std::uint8_t current = mCyclePosition;
    // Steps back round the slots: 2 becomes 1, and 0 becomes 3 - 1 = 2. Load then reads the save
    // before the current one, and the next save overwrites the slot that was left.
    const auto slot = static_cast<std::uint8_t>((current == 0 ? mCycleCount : current) - 1);
    mCyclePosition = slot;
    {
        std::lock_guard lock(mResultLock);
        mNames = NamesFor(slot);
    }
    StoreCyclePosition(slot);
}

void FSaveFile::Delete() {
    std::lock_guard saving(mLock);
    // Thrown before anything is removed, so a refused call leaves the files as they were.
    if (mUseKeychain)
        throw std::logic_error(
            fmt::format("FSaveFile.Delete doesn't work on the keychain (Filename: {0})", Names().fileName));
    // Goes through every slot and both the plain and the ".bin" name, so data written under other
    // compression or scrambling settings goes as well.
    for (std::uint8_t slot = 0; slot < mCycleCount; ++slot) {
        const SlotNames names = NamesFor(slot);
        RemoveQuietly(names.fileName);
        RemoveQuietly(names.binFileName);
        RemoveQuietly(names.signatureFileName);
    }
    RemoveQuietly(mCycleFilename);
    // Back at slot 0, so with cycling on the next save goes to slot 1. Loaded bytes in memory and
    // a preferences backup are left alone.
    mCyclePosition = 0;
    std::lock_guard lock(mResultLock);
    mNames = NamesFor(0);
}

}  // namespace core
