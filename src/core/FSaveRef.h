#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "core/FReflection.h"
#include "core/FSavegameLoadException.h"
#include "core/FSavegameReader.h"
#include "core/FSavegameWriter.h"
#include "core/ISaveRef.h"

namespace core {

/// Writes and reads ISaveRef objects by reference. The first occurrence of an object in a file is its number,
/// its class reference and a chunk tagged with its short class name around what SaveInternal writes; every later
/// occurrence is the number alone, so one object shared by several, or reached again through a cycle, comes back
/// as one object.
class FSaveRef {
public:
    /// The class's full name without its namespaces; an asserted "" for null. An unregistered class raises
    /// std::logic_error.
    static std::string GetSaveTag(const ISaveRef* object);
    static std::string GetSaveTag(std::type_index type);

    static void WriteRef(FSavegameWriter& writer, const ISaveRef* object);
    template <class P>
    static void WriteRef(FSavegameWriter& writer, const std::shared_ptr<P>& object) {
        WriteRef(writer, object.get());
    }

    /// Null for an absent object. An object of another kind than T, a number that stands for a class, or a class
    /// that no longer exists raises FSavegameLoadException; a chunk that does not match raises FChunkException.
    template <class T>
    static std::shared_ptr<T> ReadRef(FSavegameReader& reader);
    static std::shared_ptr<ISaveRef> ReadRefUnchecked(FSavegameReader& reader);
    /// Loads the object's first occurrence into `instance`, which must be of the class the file names.
    static void ReadRefIntoInstance(FSavegameReader& reader, const std::shared_ptr<ISaveRef>& instance);

    template <class Sequence>
    static void WriteRefList(FSavegameWriter& writer, const Sequence* list) {
        writer.WriteList(list, WriteItem());
    }
    template <class T>
    static std::optional<std::vector<std::shared_ptr<T>>> ReadRefList(FSavegameReader& reader) {
        return reader.ReadList(ReadItem<T>());
    }
    template <class Sequence>
    static void WriteRefQueue(FSavegameWriter& writer, const Sequence* queue) {
        writer.WriteQueue(queue, WriteItem());
    }
    template <class T>
    static std::optional<std::deque<std::shared_ptr<T>>> ReadRefQueue(FSavegameReader& reader) {
        return reader.ReadQueue(ReadItem<T>());
    }

    template <class Map>
    static void WriteStringRefDict(FSavegameWriter& writer, const Map* dict) {
        writer.WriteDict(
            dict, [](FSavegameWriter& w, const std::string& key) { w.Write(key); }, WriteItem());
    }
    template <class T>
    static std::optional<std::map<std::string, std::shared_ptr<T>>> ReadStringRefDict(FSavegameReader& reader) {
        return reader.ReadDict([](FSavegameReader& r) { return r.ReadString(); }, ReadItem<T>());
    }
    template <class Map>
    static void WriteIntRefDict(FSavegameWriter& writer, const Map* dict) {
        writer.WriteDict(
            dict, [](FSavegameWriter& w, std::int32_t key) { w.Write(key); }, WriteItem());
    }
    template <class T>
    static std::optional<std::map<std::int32_t, std::shared_ptr<T>>> ReadIntRefDict(FSavegameReader& reader) {
        return reader.ReadDict([](FSavegameReader& r) { return r.ReadInt(); }, ReadItem<T>());
    }

private:
    static auto WriteItem() {
        return [](FSavegameWriter& writer, const auto& item) { WriteRef(writer, item); };
    }
    template <class T>
    static auto ReadItem() {
        return [](FSavegameReader& reader) { return ReadRef<T>(reader); };
    }
    static void LoadChunk(FSavegameReader& reader, ISaveRef& object);
};

template <class T>
std::shared_ptr<T> FSaveRef::ReadRef(FSavegameReader& reader) {
    const std::shared_ptr<ISaveRef> object = ReadRefUnchecked(reader);
    if (!object) return nullptr;
    std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(object);
    if (!typed)
        throw FSavegameLoadException("Found a " + FReflection::TypeName(typeid(*object)) + " where a " +
                                     FReflection::TypeName(typeid(T)) + " belongs");
    return typed;
}

}  // namespace core
