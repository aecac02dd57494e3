#pragma once

#include <optional>
#include <typeindex>
#include <vector>

#include "core/FSaveRef.h"
#include "core/FSavegameReader.h"
#include "core/FSavegameWriter.h"
#include "core/ISaveRef.h"

namespace core {

/// Writes and reads ISaveNonRef objects by value: wherever one occurs, a chunk tagged with its short class name
/// around what its Save writes. Its class is registered with FReflection for that name.
class FSaveNonRef {
public:
    static void Write(FSavegameWriter& writer, const ISaveNonRef& object) {
        const FSavegameWriter::NestingScope nested(writer);
        const std::string tag = FSaveRef::GetSaveTag(typeid(object));
        writer.BeginChunk(tag);
        object.Save(writer);
        writer.EndChunk(tag);
    }

    /// A new T loaded from its chunk; a chunk that does not match raises FChunkException. Values inside values
    /// nest no deeper than objects by reference do.
    template <class T>
    static T Read(FSavegameReader& reader) {
        const FSavegameReader::NestingScope nested(reader);
        T object;
        const std::string tag = FSaveRef::GetSaveTag(typeid(T));
        reader.BeginChunk(tag, true);
        object.Load(reader);
        reader.EndChunk(tag, true);
        return object;
    }

    template <class Sequence>
    static void WriteList(FSavegameWriter& writer, const Sequence* list) {
        writer.WriteNonRefList(list, [](FSavegameWriter& w, const ISaveNonRef& item) { Write(w, item); });
    }
    template <class T>
    static std::optional<std::vector<T>> ReadList(FSavegameReader& reader) {
        return reader.ReadNonRefList([](FSavegameReader& r) { return Read<T>(r); });
    }
};

}  // namespace core
