/*
 * Turns a bucket into a JSON object and back, carrying raw fixed-point integers so that no amount
 * passes through a decimal fraction. Reading starts from a new bucket, so the zero amounts that
 * writing leaves out need no property.
 */
#include "data/FResourceBucketSerializer.h"

#include <charconv>
#include <limits>

#include "core/FLog.h"

namespace game {

nlohmann::ordered_json FResourceBucketSerializer::WriteJson(const FResourceBucket* bucket) {
    if (!bucket) return nullptr;
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const FResourceEntry& entry : bucket->Entries()) {
        if (entry.Amount == math::Fix64::Zero) continue;
        object[std::to_string(entry.ID())] = entry.Amount.RawValue();
    }
    return object;
}

std::unique_ptr<FResourceBucket> FResourceBucketSerializer::ReadJson(const nlohmann::ordered_json& json) {
    if (!json.is_object()) return nullptr;
    auto bucket = std::make_unique<FResourceBucket>();
    for (const auto& [key, value] : json.items()) {
        // A raw amount beyond 64 signed bits is no fixed-point number either.
        constexpr auto cLargestRaw = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        // is_number_integer is also true of unsigned values, so 9223372036854775808 would pass it
        // and not fit the signed get below.
        const bool tooLarge = value.is_number_unsigned() && value.get<std::uint64_t>() > cLargestRaw;
        const bool fits = value.is_number_integer() && !tooLarge;
        // The amount is tested before the key, so a bad amount rejects the object even under a key
        // that would be skipped.
        if (!fits) {
            core::FLog::Error("Resource bucket amount is not a 64-bit integer: '" + key + "': " + value.dump());
            return nullptr;
        }
        // Only plain decimal digits name a resource.
        int id = -1;
        // from_chars stops at the first character it cannot use: "7x" gives 7 but an end short of
        // the key's, so the key is skipped.
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
        const bool decimal = error == std::errc() && end == key.data() + key.size();
        if (!decimal || id < 0 || id >= FResourceBucket::NumberResources()) continue;
        bucket->SetAmount(id, math::Fix64::FromRaw(value.get<std::int64_t>()));
    }
    return bucket;
}

}  // namespace game
