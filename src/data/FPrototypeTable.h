#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/FLog.h"
#include "core/FXmlElementExtensions.h"

namespace game {

/// The prototypes of one kind by name, in file order, as the prototype managers keep them. Names are exact.
template <class T>
class FPrototypeTable {
public:
    using Items = core::FOrderedDict<std::string, std::unique_ptr<T>>;

    /// Keeps the prototype under its name; a name already taken is reported, naming `kind` ("weapon"), and the
    /// later prototype dropped.
    bool Add(std::string name, std::unique_ptr<T> prototype, std::string_view kind) {
        if (mItems.count(name) != 0) {
            core::FLog::Error("The " + std::string(kind) + " '" + name + "' is defined twice; the first stays.");
            return false;
        }
        mItems.emplace(std::move(name), std::move(prototype));
        return true;
    }

    /// Null for an empty or unknown name.
    T* Get(std::string_view name) const {
        if (name.empty()) return nullptr;
        const auto found = mItems.find(std::string(name));
        return found == mItems.end() ? nullptr : found->second.get();
    }

    /// The first prototype in file order that `matches`; null when none does.
    template <class Predicate>
    T* FindFirst(Predicate matches) const {
        for (const auto& [name, prototype] : mItems)
            if (matches(*prototype)) return prototype.get();
        return nullptr;
    }

    const Items& All() const { return mItems; }
    Items& All() { return mItems; }

private:
    Items mItems;
};

}  // namespace game
