#pragma once

#include <deque>
#include <list>
#include <vector>

#include "core/FBinReader.h"
#include "core/FBinWriter.h"
#include "core/FSaveCollections.h"

namespace game {

/// Whole lists and dictionaries of the game's objects in a binary save, with presence flags for a missing
/// collection and for each missing element (a null pointer or an empty optional), and the caller's functions for
/// the elements themselves.
///
/// Reading gives none for a missing collection, and also as soon as an element function gives nothing for an
/// element that was flagged present; read errors of the reader pass through.
class FSavegameHelpers {
public:
    template <class List, class SaveFunc>
    static void WriteList(core::FBinWriter& writer, const List* list, SaveFunc&& saveFunc) {
        core::FSaveCollections::WriteSequence(writer, list, saveFunc);
    }
    template <class List, class SaveFunc>
    static void WriteLinkedList(core::FBinWriter& writer, const List* list, SaveFunc&& saveFunc) {
        core::FSaveCollections::WriteSequence(writer, list, saveFunc);
    }
    template <class CreateFunc>
    static auto ReadList(core::FBinReader& reader, CreateFunc&& createAndLoadFunc) {
        return core::FSaveCollections::ReadSequence<std::vector>(reader, createAndLoadFunc);
    }
    template <class CreateFunc>
    static auto ReadLinkedList(core::FBinReader& reader, CreateFunc&& createAndLoadFunc) {
        return core::FSaveCollections::ReadSequence<std::list>(reader, createAndLoadFunc);
    }

    /// Keys are always written; values with their presence flag.
    template <class Map, class SaveKey, class SaveValue>
    static void WriteDict(core::FBinWriter& writer, const Map* dict, SaveKey&& saveKeyFunc, SaveValue&& saveValueFunc) {
        core::FSaveCollections::WriteDict(writer, dict, saveKeyFunc, saveValueFunc);
    }
    /// Into a new Map (by default a std::map); a later entry with an equal key replaces the earlier one.
    template <class Map = void, class KeyFunc, class ValueFunc>
    static auto ReadDict(core::FBinReader& reader, KeyFunc&& createAndLoadKeyFunc, ValueFunc&& createAndLoadValueFunc) {
        return core::FSaveCollections::ReadDict<Map>(reader, createAndLoadKeyFunc, createAndLoadValueFunc);
    }

    /// For keys and values that are plain values, never missing: the dictionary form without a flag per value.
    template <class Map, class SaveKey, class SaveValue>
    static void WriteDictValType(core::FBinWriter& writer, const Map* dict, SaveKey&& saveKeyFunc,
                                 SaveValue&& saveValueFunc) {
        core::FSaveCollections::WriteDictValues(writer, dict, saveKeyFunc, saveValueFunc);
    }
    template <class Map = void, class KeyFunc, class ValueFunc>
    static auto ReadDictValType(core::FBinReader& reader, KeyFunc&& createAndLoadKeyFunc,
                                ValueFunc&& createAndLoadValueFunc) {
        return core::FSaveCollections::ReadDictValues<Map>(reader, createAndLoadKeyFunc, createAndLoadValueFunc);
    }
};

}  // namespace game
