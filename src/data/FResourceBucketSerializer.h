#pragma once

#include <memory>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "data/FResourceBucket.h"

namespace game {

/// The compact JSON form of a bucket: one property per resource of an amount other than 0, named by its ID, whose
/// value is the amount's raw fixed-point integer. Maxima are not part of it.
class FResourceBucketSerializer {
public:
    /// Buckets and the kinds derived from them.
    template <class T>
    static constexpr bool CanConvert() {
        return std::is_base_of_v<FResourceBucket, T>;
    }
    /// Null for no bucket.
    static nlohmann::ordered_json WriteJson(const FResourceBucket* bucket);
    /// A new bucket; properties that name no resource ID are skipped, negative amounts become 0. Null when the
    /// value is no object, and null with an error line when an amount is no 64-bit integer.
    static std::unique_ptr<FResourceBucket> ReadJson(const nlohmann::ordered_json& json);
};

}  // namespace game
