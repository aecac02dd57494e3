/*
 * Keeps a doubly linked list for each kind of loaded object, threaded through the entries
 * themselves, so joining and leaving take constant time. An entry links itself when constructed
 * and unlinks itself when destroyed. One lock guards the lists, their counts and the serial
 * numbers.
 */
#include "engine/LoadedObjects.h"

#include <array>
#include <mutex>

namespace engine {
namespace {

struct KindList {
    LoadedObjectEntry* first = nullptr;
    LoadedObjectEntry* last = nullptr;
    std::size_t count = 0;
};

// Objects are made on the main thread, but a loader may free one elsewhere: the lists take a lock.
std::mutex gLock;
std::array<KindList, static_cast<std::size_t>(LoadedKind::Count)> gLists;
std::uint64_t gNextSerial = 1;

KindList& ListOf(LoadedKind kind) {
    return gLists[static_cast<std::size_t>(kind)];
}

}  // namespace

LoadedObjectEntry::LoadedObjectEntry(LoadedKind kind, Object* object) : mKind(kind), mObject(object), mSerial(0) {
    LoadedObjects::Link(*this);
}

LoadedObjectEntry::~LoadedObjectEntry() {
    LoadedObjects::Unlink(*this);
}

void LoadedObjects::Link(LoadedObjectEntry& entry) {
    std::lock_guard lock(gLock);
    KindList& list = ListOf(entry.mKind);
    // Numbered under the lock, so each list runs in rising serial order; numbers are not reused.
    entry.mSerial = gNextSerial++;
    entry.mPrevious = list.last;
    if (list.last)
        list.last->mNext = &entry;
    else
        list.first = &entry;
    list.last = &entry;
    ++list.count;
}

// An entry without a neighbour updates the list's end instead: removing A from A, B makes B first,
// with no previous.
void LoadedObjects::Unlink(LoadedObjectEntry& entry) {
    std::lock_guard lock(gLock);
    KindList& list = ListOf(entry.mKind);
    (entry.mPrevious ? entry.mPrevious->mNext : list.first) = entry.mNext;
    (entry.mNext ? entry.mNext->mPrevious : list.last) = entry.mPrevious;
    --list.count;
}

// Returns a snapshot, oldest first, so callers can walk it without holding the lock.
std::vector<LoadedObjectRef> LoadedObjects::All(LoadedKind kind) {
    std::lock_guard lock(gLock);
    const KindList& list = ListOf(kind);
    std::vector<LoadedObjectRef> objects;
    objects.reserve(list.count);
    for (const LoadedObjectEntry* entry = list.first; entry; entry = entry->mNext)
        objects.push_back({entry->mSerial, Weak<Object>(entry->mObject)});
    return objects;
}

std::size_t LoadedObjects::Count(LoadedKind kind) {
    std::lock_guard lock(gLock);
    return ListOf(kind).count;
}

}  // namespace engine
