/*
 * Keeps string settings in one process-wide map behind a mutex, backed by a JSON file. Open loads
 * the file into the map, reads and changes then work in memory alone, and Save writes the map out
 * only when the dirty flag is set. The public functions lock the store themselves, so none may be
 * called while the lock is held.
 */
#include "engine/resources/Preferences.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <mutex>
#include <system_error>

#include "engine/Log.h"
#include "engine/resources/Files.h"

namespace engine {
namespace {

struct Store {
    std::mutex mutex;
    std::filesystem::path file;
    std::map<std::string, std::string, std::less<>> values;
    bool dirty = false;
};

Store& TheStore() {
    static Store store;
    return store;
}

// The caller holds the mutex. A file that does not exist leaves the map empty and is no error.
void ReadFile(Store& store) {
    store.values.clear();
    std::error_code error;
    if (!std::filesystem::exists(store.file, error)) return;
    std::ifstream in(store.file, std::ios::binary);
    // With exceptions turned off, broken JSON comes back as a discarded value; valid JSON that is
    // not an object, such as a list, is turned away too.
    const auto parsed = nlohmann::json::parse(in, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        // Keep the damaged file for inspection rather than overwrite it on the next save.
        auto aside = store.file;
        aside += ".damaged";
        std::filesystem::rename(store.file, aside, error);
        Log::Error("Preferences: {} could not be read; moved aside to {}", store.file.string(), aside.string());
        return;
    }
    for (const auto& [key, value] : parsed.items())
        if (value.is_string()) store.values.emplace(key, value.get<std::string>());
}

// Through the engine's atomic write: flushed to the disk before it replaces the file, under a name of its own, so
// neither a crash nor a temporary file left by an earlier run loses or blocks the settings.
bool WriteFile(Store& store) {
    // No file is open: the settings stay in memory and the save counts as done.
    if (store.file.empty()) return true;
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : store.values) out[key] = value;
    return Files::WriteAtomically(store.file, out.dump(1, '\t'));
}

}  // namespace

void Preferences::Open(const std::filesystem::path& file) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.file = file;
    store.dirty = false;
    ReadFile(store);
}

void Preferences::Close() {
    // Save takes the mutex itself, and std::mutex is not recursive, so it has to finish before the
    // lock below.
    Save();
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.file.clear();
    store.values.clear();
    store.dirty = false;
}

std::optional<std::string> Preferences::GetString(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    const auto found = store.values.find(key);
    if (found == store.values.end()) return std::nullopt;
    return found->second;
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.values.insert_or_assign(std::string(key), std::string(value));
    store.dirty = true;
}

bool Preferences::HasKey(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.values.find(key) != store.values.end();
}

void Preferences::DeleteKey(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    const auto found = store.values.find(key);
    // Deleting a missing key leaves the dirty flag alone, so it causes no write.
    if (found == store.values.end()) return;
    store.values.erase(found);
    store.dirty = true;
}

void Preferences::DeleteAll() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.values.clear();
    store.dirty = true;
}

// The lock is held through the disk write, so no setter can slip in between writing the map and
// clearing the flag. A failed write leaves the flag set, and a later call tries again.
bool Preferences::Save() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (!store.dirty) return true;
    if (!WriteFile(store)) return false;
    store.dirty = false;
    return true;
}

bool Preferences::HasUnsavedChanges() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.dirty;
}

}  // namespace engine
