#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "anim/defs/AnimFacing.h"
#include "engine/Math.h"
#include "math/FPoint2.h"

namespace game {

class FProtoUnit;

/// How one unit is to be placed: its prototype, tile, name, facing and the custom properties of its map object.
/// The map loader makes one per placed unit and door; units made at run time (dropped loot, spawned enemies) get
/// their own, which the save slot keeps. A unit keeps its record and writes its world, room and chosen facing back.
class FProtoUnitStartData {
public:
    /// A map property's value: a text, a whole or floating number, a flag, or none.
    using PropertyValue = std::variant<std::monostate, std::string, std::int64_t, double, bool>;

    virtual ~FProtoUnitStartData() = default;

    /// The prototype of that exact name; null when unnamed, unknown, or before the table exists.
    FProtoUnit* GetProtoUnit() const;

    /// The custom property of that exact name as a flag, a whole number, a float or a text; the type's default
    /// (false, 0, 0 or none) when it is missing. A value that cannot be converted is reported with one error line
    /// naming the unit and the property, and gives the default as well.
    template <class T>
    auto GetObjectProperty(std::string_view propName) const {
        const PropertyValue* value = FindProperty(propName);
        if constexpr (std::is_same_v<T, std::string>) {
            return value ? ToText(*value) : std::optional<std::string>();
        } else if constexpr (std::is_same_v<T, bool>) {
            return value ? ToFlag(*value, propName) : false;
        } else if constexpr (std::is_floating_point_v<T>) {
            return value ? static_cast<T>(ToDouble(*value, propName)) : T{0};
        } else {
            static_assert(std::is_same_v<T, int>, "properties are read as bool, int, float or std::string");
            return value ? ToInt(*value, propName) : 0;
        }
    }

    /// The "TriggerUnit" text split at every comma, empty pieces left out; none when missing or empty.
    std::optional<std::vector<std::string>> GetTriggerUnits() const;
    /// The same for "TriggerMessage".
    std::optional<std::vector<std::string>> GetTriggerMessages() const;
    /// The unit holds a collectible that the collectible table knows.
    bool IsSecret() const;

    std::optional<std::string> ProtoUnit;
    math::FPoint2 Position = math::FPoint2::invalid;
    std::string Name;
    AnimFacing Facing = AnimFacing::NONE;
    std::optional<std::vector<std::string>> PropertyKeys;
    std::optional<std::vector<PropertyValue>> PropertyValues;
    /// Names of the room's points the unit patrols, in order.
    std::vector<std::string> PatrolPoints;
    std::string ProtoCollectible;
    /// 0 when not for sale.
    int PurchasePrice = 0;
    std::string LootTableOverride;
    bool IsFanfareReveal = false;
    bool DoFanfare = false;
    std::string World;
    std::string Room;

private:
    const PropertyValue* FindProperty(std::string_view propName) const;
    std::optional<std::vector<std::string>> SplitProperty(std::string_view propName) const;
    static std::optional<std::string> ToText(const PropertyValue& value);
    std::optional<double> ToNumber(const PropertyValue& value, std::string_view propName) const;
    bool ToFlag(const PropertyValue& value, std::string_view propName) const;
    double ToDouble(const PropertyValue& value, std::string_view propName) const;
    int ToInt(const PropertyValue& value, std::string_view propName) const;
    void ReportUnconvertible(std::string_view propName, std::string_view wanted) const;
};

/// A door's start data.
class FProtoDoorStartData final : public FProtoUnitStartData {
public:
    bool Locked = false;
    /// Set by the rooms for the doors an enemy encounter closes.
    bool CloseOnSpawn = false;
    /// A key card's unlocking is recorded in the save slot.
    bool UnlockPersists = false;
};

/// The start data of loot dropped at run time.
class FProtoDroppedLootStartData final : public FProtoUnitStartData {
public:
    bool IsDroppedLoot = false;
    /// The tile the loot was dropped from, where its spawn animation starts.
    math::FPoint2 PositionSpawnedFrom = math::FPoint2::invalid;
    /// The loot goes straight to the player.
    bool AutoAwardToPlayer = false;
};

/// Conversions between tile points and the float positions units move by.
class FPoint2Extensions {
public:
    static engine::Vector2 ToVector2(math::FPoint2 point) {
        return {static_cast<float>(point.x), static_cast<float>(point.y)};
    }
    /// Each coordinate to the nearest whole number, halves to the even one, saturating at the int range.
    static math::FPoint2 ToFPoint2(engine::Vector2 vector);
};

}  // namespace game
