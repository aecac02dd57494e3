#include "core/FDateTime.h"

#include <fmt/format.h>

#include <chrono>
#include <ctime>

namespace core {

namespace {

constexpr std::int64_t cTicksPerMinute = FDateTime::cTicksPerSecond * 60;
// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t cUnixEpochDays = 719162;
constexpr int cFractionDigits = 7;

// Days since 0001-01-01 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(int year, int month, int day) {
    const int y = month <= 2 ? year - 1 : year;
    const int era = y / 400;
    const int yoe = y - era * 400;
    const int mp = (month + 9) % 12;
    const int doy = (153 * mp + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // era 0 starts at 0000-03-01, which lies 306 days before 0001-01-01.
    return static_cast<std::int64_t>(era) * 146097 + doe - 306;
}

void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
    const std::int64_t z = days + 306;
    const std::int64_t era = z / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

int DaysInMonth(int year, int month) {
    static constexpr int cDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : cDays[month - 1];
}

// Offset of local time from UTC at a given UTC instant, in minutes.
int LocalOffsetMinutes(std::int64_t utcTicks) {
    const std::time_t seconds =
        static_cast<std::time_t>((utcTicks - cUnixEpochDays * FDateTime::cTicksPerDay) / FDateTime::cTicksPerSecond);
    std::tm local{};
    localtime_r(&seconds, &local);
    return static_cast<int>(local.tm_gmtoff / 60);
}

struct Cursor {
    std::string_view text;
    std::size_t pos = 0;

    bool Done() const { return pos >= text.size(); }
    bool Eat(char c) {
        if (Done() || text[pos] != c) return false;
        ++pos;
        return true;
    }
    bool Digits(int count, int& value) {
        value = 0;
        for (int i = 0; i < count; ++i) {
            if (Done() || text[pos] < '0' || text[pos] > '9') return false;
            value = value * 10 + (text[pos++] - '0');
        }
        return true;
    }
};

bool ValidCivil(int year, int month, int day, int hour, int minute, int second) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) &&
           hour <= 23 && minute <= 59 && second <= 59;
}

std::optional<FDateTime> ParseIso(std::string_view text) {
    Cursor c{text};
    int year, month, day, hour, minute, second;
    if (!c.Digits(4, year) || !c.Eat('-') || !c.Digits(2, month) || !c.Eat('-') || !c.Digits(2, day))
        return std::nullopt;
    hour = minute = second = 0;
    std::int64_t fraction = 0;
    if (c.Eat('T')) {
        if (!c.Digits(2, hour) || !c.Eat(':') || !c.Digits(2, minute)) return std::nullopt;
        if (c.Eat(':') && !c.Digits(2, second)) return std::nullopt;
        if (c.Eat('.')) {
            int digits = 0;
            while (!c.Done() && c.text[c.pos] >= '0' && c.text[c.pos] <= '9') {
                if (digits < cFractionDigits) fraction = fraction * 10 + (c.text[c.pos] - '0');
                ++digits;
                ++c.pos;
            }
            if (digits == 0) return std::nullopt;
            for (int i = digits; i < cFractionDigits; ++i) fraction *= 10;
        }
    }
    if (!ValidCivil(year, month, day, hour, minute, second)) return std::nullopt;
    FDateTime value = FDateTime::FromCivil(year, month, day, hour, minute, second, fraction);
    if (c.Done()) return value;
    if (c.Eat('Z')) {
        if (!c.Done()) return std::nullopt;
        value.Kind = FDateTimeKind::Utc;
        return value;
    }
    const bool negative = c.text[c.pos] == '-';
    if (!c.Eat('+') && !c.Eat('-')) return std::nullopt;
    int offsetHours, offsetMinutes;
    if (!c.Digits(2, offsetHours) || !c.Eat(':') || !c.Digits(2, offsetMinutes) || !c.Done()) return std::nullopt;
    // A time with an offset reads as local time, as the platform parser gives it.
    const std::int64_t offset = (offsetHours * 60 + offsetMinutes) * cTicksPerMinute * (negative ? -1 : 1);
    const std::int64_t utc = value.Ticks - offset;
    const std::int64_t local = utc + LocalOffsetMinutes(utc) * cTicksPerMinute;
    if (!FDateTime::ValidTicks(local)) return std::nullopt;
    return FDateTime{local, FDateTimeKind::Local};
}

std::optional<FDateTime> ParseGeneral(std::string_view text) {
    Cursor c{text};
    int year, month, day, hour = 0, minute = 0, second = 0;
    if (!c.Digits(2, month) || !c.Eat('/') || !c.Digits(2, day) || !c.Eat('/') || !c.Digits(4, year))
        return std::nullopt;
    if (c.Eat(' ')) {
        if (!c.Digits(2, hour) || !c.Eat(':') || !c.Digits(2, minute) || !c.Eat(':') || !c.Digits(2, second))
            return std::nullopt;
    }
    if (!c.Done() || !ValidCivil(year, month, day, hour, minute, second)) return std::nullopt;
    return FDateTime::FromCivil(year, month, day, hour, minute, second);
}

}  // namespace

FDateTime FDateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                               std::int64_t fractionTicks, FDateTimeKind kind) {
    const std::int64_t ticks = DaysFromCivil(year, month, day) * cTicksPerDay +
                               (static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second) * cTicksPerSecond +
                               fractionTicks;
    return {ticks, kind};
}

FDateTime FDateTime::UtcNow() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const auto hundredNanos =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>>(since);
    return {cUnixEpochDays * cTicksPerDay + hundredNanos.count(), FDateTimeKind::Utc};
}

std::string FDateTime::ToIsoString() const {
    const std::int64_t days = Ticks / cTicksPerDay;
    std::int64_t rest = Ticks % cTicksPerDay;
    int year, month, day;
    CivilFromDays(days, year, month, day);
    const auto fraction = rest % cTicksPerSecond;
    rest /= cTicksPerSecond;
    std::string out = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}", year, month, day, rest / 3600,
                                  rest / 60 % 60, rest % 60, fraction);
    if (Kind == FDateTimeKind::Utc) return out + "Z";
    if (Kind == FDateTimeKind::Local) {
        // The offset in force at this local time, found through the UTC instant it roughly names.
        const int offset = LocalOffsetMinutes(Ticks - LocalOffsetMinutes(Ticks) * cTicksPerMinute);
        const int magnitude = offset < 0 ? -offset : offset;
        out += fmt::format("{}{:02}:{:02}", offset < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
    }
    return out;
}

std::string FDateTime::ToGeneralString() const {
    const std::int64_t days = Ticks / cTicksPerDay;
    const std::int64_t seconds = Ticks % cTicksPerDay / cTicksPerSecond;
    int year, month, day;
    CivilFromDays(days, year, month, day);
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", month, day, year, seconds / 3600, seconds / 60 % 60,
                       seconds % 60);
}

std::optional<FDateTime> FDateTime::Parse(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (auto iso = ParseIso(text)) return iso;
    return ParseGeneral(text);
}

}  // namespace core
