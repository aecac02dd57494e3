#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Object.h"

namespace engine {

/// The kinds of engine object that can be listed while they are loaded, in scenes or not, active or not.
enum class LoadedKind { AnimationClip, GameObject, Material, Mesh, ParticleEmitter, Shader, Texture, Count };

/// A loaded object as a list hands it out: equal to another exactly when both name the same object, also after
/// that object has gone (its link then reads null, and its serial number is never given to another).
struct LoadedObjectRef {
    std::uint64_t serial = 0;
    Weak<Object> object;
    bool operator==(const LoadedObjectRef& other) const { return serial == other.serial; }
};

/// Held by each object of a listed kind for as long as it lives: it puts the object in its kind's list, in the
/// order made, and takes it out again.
class LoadedObjectEntry {
public:
    LoadedObjectEntry(LoadedKind kind, Object* object);
    ~LoadedObjectEntry();
    LoadedObjectEntry(const LoadedObjectEntry&) = delete;
    LoadedObjectEntry& operator=(const LoadedObjectEntry&) = delete;

private:
    friend class LoadedObjects;
    LoadedKind mKind;
    Object* mObject;
    std::uint64_t mSerial;
    LoadedObjectEntry* mPrevious = nullptr;
    LoadedObjectEntry* mNext = nullptr;
};

/// Lists the engine objects of a kind that are loaded now, oldest first. Main thread only: the links it hands out
/// are the engine's weak links.
class LoadedObjects {
public:
    static std::vector<LoadedObjectRef> All(LoadedKind kind);
    static std::size_t Count(LoadedKind kind);

private:
    friend class LoadedObjectEntry;
    static void Link(LoadedObjectEntry& entry);
    static void Unlink(LoadedObjectEntry& entry);
};

}  // namespace engine
