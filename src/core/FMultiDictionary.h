#pragma once

#include <nlohmann/ordered_map.hpp>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace core {

/// A dictionary from a key to the list of its values, in the order they were added: the command-line parser's
/// parameters (name to values). Keys enumerate in the order they first appeared.
template <class K, class V>
class FMultiDictionary {
public:
    using List = std::vector<V>;

    void Add(const K& key, V value) { mDictionary[key].push_back(std::move(value)); }

    void Remove(const K& key) { mDictionary.erase(key); }
    /// Removes the first equal value; the key stays, also with an empty list.
    void Remove(const K& key, const V& value) {
        List* list = GetList(key);
        if (list == nullptr) return;
        const auto found = std::find(list->begin(), list->end(), value);
        if (found != list->end()) list->erase(found);
    }

    /// The key's live list, or null.
    List* GetList(const K& key) {
        const auto found = mDictionary.find(key);
        return found == mDictionary.end() ? nullptr : &found->second;
    }
    const List* GetList(const K& key) const {
        const auto found = mDictionary.find(key);
        return found == mDictionary.end() ? nullptr : &found->second;
    }

    int GetCount(const K& key) const {
        const List* list = GetList(key);
        return list == nullptr ? 0 : static_cast<int>(list->size());
    }
    /// The value at `index`, or V's default when the key or the index is missing.
    V Get(const K& key, int index) const {
        const List* list = GetList(key);
        if (list == nullptr || index < 0 || index >= static_cast<int>(list->size())) return V{};
        return (*list)[static_cast<std::size_t>(index)];
    }
    V GetFirst(const K& key, const V& defaultValue = V{}) const {
        const List* list = GetList(key);
        return list == nullptr || list->empty() ? defaultValue : list->front();
    }
    V GetLast(const K& key, const V& defaultValue = V{}) const {
        const List* list = GetList(key);
        return list == nullptr || list->empty() ? defaultValue : list->back();
    }

    /// Walks (key, value) pairs: each key in turn with each of its values; keys without values yield nothing.
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::pair<const K&, const V&>;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(typename nlohmann::ordered_map<K, List>::const_iterator key,
                 typename nlohmann::ordered_map<K, List>::const_iterator end)
            : mKey(key), mEnd(end) {
            SkipEmpty();
        }

        value_type operator*() const { return {mKey->first, mKey->second[mValue]}; }
        Iterator& operator++() {
            if (++mValue >= mKey->second.size()) {
                ++mKey;
                mValue = 0;
                SkipEmpty();
            }
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return mKey == other.mKey && mValue == other.mValue; }

    private:
        void SkipEmpty() {
            while (mKey != mEnd && mKey->second.empty()) ++mKey;
        }

        typename nlohmann::ordered_map<K, List>::const_iterator mKey;
        typename nlohmann::ordered_map<K, List>::const_iterator mEnd;
        std::size_t mValue = 0;
    };

    Iterator begin() const { return Iterator(mDictionary.begin(), mDictionary.end()); }
    Iterator end() const { return Iterator(mDictionary.end(), mDictionary.end()); }

private:
    nlohmann::ordered_map<K, List> mDictionary;
};

}  // namespace core
