#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

namespace core {

/// Two to five items compared and hashed item by item: a composite dictionary key (the text renderer keys its
/// geometry cache by an atlas and a shader). A tuple in use as a key is not changed.
template <class... T>
class FTuple {
    static_assert(sizeof...(T) >= 2 && sizeof...(T) <= 5, "a tuple holds two to five items");

public:
    FTuple(T... items) : mItems(std::move(items)...) {}

    auto& Item1() { return std::get<0>(mItems); }
    const auto& Item1() const { return std::get<0>(mItems); }
    auto& Item2() { return std::get<1>(mItems); }
    const auto& Item2() const { return std::get<1>(mItems); }
    auto& Item3() requires(sizeof...(T) >= 3) { return std::get<2>(mItems); }
    const auto& Item3() const requires(sizeof...(T) >= 3) { return std::get<2>(mItems); }
    auto& Item4() requires(sizeof...(T) >= 4) { return std::get<3>(mItems); }
    const auto& Item4() const requires(sizeof...(T) >= 4) { return std::get<3>(mItems); }
    auto& Item5() requires(sizeof...(T) >= 5) { return std::get<4>(mItems); }
    const auto& Item5() const requires(sizeof...(T) >= 5) { return std::get<4>(mItems); }

    /// Item by item from the first; the first unequal pair decides.
    bool operator==(const FTuple& other) const = default;

    /// h1, then h = h * 33 xor hk for each further item, in wrapping 32-bit arithmetic.
    std::uint32_t GetHashCode() const {
        return std::apply(
            [](const T&... items) {
                std::uint32_t hash = 0;
                bool first = true;
                ((hash = first ? ItemHash(items) : (hash * 33u) ^ ItemHash(items), first = false), ...);
                return hash;
            },
            mItems);
    }

    /// The items as arguments 0 to N - 1 of `format`; with no format they are joined by commas ("{0},{1}").
    std::string ToString(std::string_view format = {}) const {
        const std::string text = format.empty() ? DefaultFormat() : std::string(format);
        return std::apply([&](const T&... items) { return fmt::format(fmt::runtime(text), items...); }, mItems);
    }

private:
    template <class U>
    static std::uint32_t ItemHash(const U& item) {
        return static_cast<std::uint32_t>(std::hash<U>{}(item));
    }
    static std::string DefaultFormat() {
        std::string format = "{0}";
        for (std::size_t i = 1; i < sizeof...(T); ++i) format += fmt::format(",{{{}}}", i);
        return format;
    }

    std::tuple<T...> mItems;
};

}  // namespace core

template <class... T>
struct std::hash<core::FTuple<T...>> {
    std::size_t operator()(const core::FTuple<T...>& tuple) const { return tuple.GetHashCode(); }
};
