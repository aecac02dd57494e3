#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <type_traits>
#include <utility>

namespace core {

/// The savegame forms of whole collections, for any binary writer and reader: a presence flag for the collection,
/// an int32 count, then per item a presence flag and, when present, what the caller's function writes. Savegames
/// and the game data's helpers share them.
///
/// An item is absent when it is null (a pointer) or empty (an optional); other values are always present. Reading
/// gives none for an absent collection, and also when an item function gives an absent value for an item that was
/// flagged present; the rest of that collection is then not read.
class FSaveCollections {
public:
    template <class Item>
    static bool IsPresent(const Item& item) {
        if constexpr (requires { item.has_value(); })
            return item.has_value();
        else if constexpr (requires { item == nullptr; })
            return item != nullptr;
        else
            return true;
    }

    template <class Writer, class Sequence, class SaveFunc>
    static void WriteSequence(Writer& writer, const Sequence* items, SaveFunc&& saveFunc) {
        WriteItems<true>(writer, items, saveFunc);
    }
    /// The by-value form: no flag per item, and `saveFunc` sees every item.
    template <class Writer, class Sequence, class SaveFunc>
    static void WriteValues(Writer& writer, const Sequence* items, SaveFunc&& saveFunc) {
        WriteItems<false>(writer, items, saveFunc);
    }
    /// Keys are always written; each value carries its presence flag.
    template <class Writer, class Map, class SaveKey, class SaveValue>
    static void WriteDict(Writer& writer, const Map* dict, SaveKey&& saveKey, SaveValue&& saveValue) {
        WriteEntries<true>(writer, dict, saveKey, saveValue);
    }
    /// The dictionary form for values that are never absent: no flag per value.
    template <class Writer, class Map, class SaveKey, class SaveValue>
    static void WriteDictValues(Writer& writer, const Map* dict, SaveKey&& saveKey, SaveValue&& saveValue) {
        WriteEntries<false>(writer, dict, saveKey, saveValue);
    }

    /// Reads into a Container of what `createAndLoad(reader)` gives (a std::vector, std::list or std::deque).
    template <template <class...> class Container, class Reader, class CreateFunc>
    static auto ReadSequence(Reader& reader, CreateFunc&& createAndLoad) {
        return ReadItems<Container, true>(reader, createAndLoad);
    }
    /// Items carry no flag here, so the count is not bounded up front: items that read anything run into the end
    /// of the data as soon as the count outgrows it.
    template <template <class...> class Container, class Reader, class LoadFunc>
    static auto ReadValues(Reader& reader, LoadFunc&& load) {
        return ReadItems<Container, false>(reader, load);
    }
    /// Into a new Map, by default a std::map of what the two functions give; a later entry with an equal key
    /// replaces the earlier one, and an absent value is stored as absent.
    template <class Map = void, class Reader, class KeyFunc, class ValueFunc>
    static auto ReadDict(Reader& reader, KeyFunc&& createAndLoadKey, ValueFunc&& createAndLoadValue) {
        return ReadEntries<Map, true>(reader, createAndLoadKey, createAndLoadValue);
    }
    /// Entries carry no flag here, so the count is not bounded up front, as for ReadValues.
    template <class Map = void, class Reader, class KeyFunc, class ValueFunc>
    static auto ReadDictValues(Reader& reader, KeyFunc&& loadKey, ValueFunc&& loadValue) {
        return ReadEntries<Map, false>(reader, loadKey, loadValue);
    }

private:
    template <bool cFlagged, class Writer, class Value, class SaveFunc>
    static void WriteFlagged(Writer& writer, const Value& value, SaveFunc& saveFunc) {
        const bool present = !cFlagged || IsPresent(value);
        if constexpr (cFlagged) writer.Write(present);
        if (present) saveFunc(writer, value);
    }

    template <bool cFlagged, class Writer, class Sequence, class SaveFunc>
    static void WriteItems(Writer& writer, const Sequence* items, SaveFunc& saveFunc) {
        writer.Write(items != nullptr);
        if (items == nullptr) return;
        writer.WriteCount(std::size(*items));
        for (const auto& item : *items) WriteFlagged<cFlagged>(writer, item, saveFunc);
    }

    template <bool cFlagged, class Writer, class Map, class SaveKey, class SaveValue>
    static void WriteEntries(Writer& writer, const Map* dict, SaveKey& saveKey, SaveValue& saveValue) {
        writer.Write(dict != nullptr);
        if (dict == nullptr) return;
        writer.WriteCount(std::size(*dict));
        for (const auto& [key, value] : *dict) {
            saveKey(writer, key);
            WriteFlagged<cFlagged>(writer, value, saveValue);
        }
    }

    /// The count of a present collection. With a flag per item every item takes at least one byte, so a count
    /// beyond the bytes left fails before anything is read.
    template <bool cFlagged, class Reader>
    static std::int32_t ReadCount(Reader& reader) {
        const std::int32_t count = reader.ReadInt();
        if (cFlagged && count > 0) reader.RequireAvailable(static_cast<std::uint64_t>(count));
        return count;
    }

    /// Reads one value behind its flag (when flagged); false when a present value came back absent.
    template <bool cFlagged, class Reader, class LoadFunc, class Value>
    static bool ReadFlagged(Reader& reader, LoadFunc& load, Value& value) {
        if (cFlagged && !reader.ReadBool()) return true;
        value = load(reader);
        return !cFlagged || IsPresent(value);
    }

    template <template <class...> class Container, bool cFlagged, class Reader, class LoadFunc>
    static auto ReadItems(Reader& reader, LoadFunc& load)
        -> std::optional<Container<std::invoke_result_t<LoadFunc&, Reader&>>> {
        using Item = std::invoke_result_t<LoadFunc&, Reader&>;
        if (!reader.ReadBool()) return std::nullopt;
        const std::int32_t count = ReadCount<cFlagged>(reader);
        Container<Item> items;
        for (std::int32_t i = 0; i < count; ++i) {
            Item item{};
            if (!ReadFlagged<cFlagged>(reader, load, item)) return std::nullopt;
            items.push_back(std::move(item));
        }
        return items;
    }

    template <class Map, bool cFlagged, class Reader, class KeyFunc, class ValueFunc>
    static auto ReadEntries(Reader& reader, KeyFunc& loadKey, ValueFunc& loadValue) {
        using Key = std::invoke_result_t<KeyFunc&, Reader&>;
        using Value = std::invoke_result_t<ValueFunc&, Reader&>;
        using Result = std::conditional_t<std::is_void_v<Map>, std::map<Key, Value>, Map>;
        std::optional<Result> dict;
        if (!reader.ReadBool()) return dict;
        const std::int32_t count = ReadCount<cFlagged>(reader);
        dict.emplace();
        for (std::int32_t i = 0; i < count; ++i) {
            Key key = loadKey(reader);
            Value value{};
            if (!ReadFlagged<cFlagged>(reader, loadValue, value)) return std::optional<Result>();
            dict->insert_or_assign(std::move(key), std::move(value));
        }
        return dict;
    }
};

}  // namespace core
