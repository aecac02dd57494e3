#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

enum class FDateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

/// A point in time as data files store it: 100-nanosecond ticks since 0001-01-01 00:00:00, with a kind.
struct FDateTime {
    static constexpr std::int64_t cTicksPerSecond = 10000000;
    static constexpr std::int64_t cTicksPerDay = cTicksPerSecond * 86400;
    /// 9999-12-31 23:59:59.9999999.
    static constexpr std::int64_t cMaxTicks = 3155378975999999999LL;

    std::int64_t Ticks = 0;
    FDateTimeKind Kind = FDateTimeKind::Unspecified;

    static FDateTime MinValue() { return {}; }
    static bool ValidTicks(std::int64_t ticks) { return ticks >= 0 && ticks <= cMaxTicks; }
    static FDateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                               std::int64_t fractionTicks = 0, FDateTimeKind kind = FDateTimeKind::Unspecified);
    static FDateTime UtcNow();

    /// yyyy-MM-ddTHH:mm:ss.fffffff followed by Z, the local offset, or nothing for an unspecified kind.
    std::string ToIsoString() const;
    /// The general form: MM/dd/yyyy HH:mm:ss.
    std::string ToGeneralString() const;
    /// Reads the ISO form (fraction and zone optional) and the general form; none for anything else.
    static std::optional<FDateTime> Parse(std::string_view text);

    bool operator==(const FDateTime&) const = default;
};

}  // namespace core
