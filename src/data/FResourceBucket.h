#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/FXmlElement.h"
#include "core/FXmlElementExtensions.h"
#include "data/FResourceType.h"
#include "math/Fix64.h"

namespace game {

/// One resource's slot in a bucket. A negative maximum means the resource has no limit.
struct FResourceEntry {
    std::shared_ptr<const FResourceType> Type;
    math::Fix64 Amount = math::Fix64::Zero;
    math::Fix64 Maximum = math::Fix64::MinusOne;

    int ID() const { return Type ? Type->ID() : -1; }
};

/// An amount, and an optional maximum, of every resource type: a purse, a price, a reward. Amounts never go below
/// 0 nor above their maximum. A bucket keeps the types that existed when it was made; names are looked up in
/// FApp::ResourceManager.
class FResourceBucket {
public:
    /// Every amount 0 and no maxima, one entry per type of the application's resource manager.
    FResourceBucket();

    /// Makes the entries when there are none; otherwise every amount 0, the maxima kept.
    void Initialize();
    /// The application manager's current type count.
    static int NumberResources();

    math::Fix64 GetAmount(int id) const;
    math::Fix64 GetAmount(std::string_view name) const;
    static math::Fix64 GetAmount(const FResourceBucket* bucket, std::string_view name);
    /// Stores the amount, raised to 0 or lowered to the maximum. False for an unknown resource.
    bool SetAmount(int id, math::Fix64 value);
    bool SetAmount(std::string_view name, math::Fix64 value);
    static bool SetAmount(FResourceBucket* bucket, std::string_view name, math::Fix64 value);
    bool AdjustAmount(int id, math::Fix64 delta);
    bool AdjustAmount(std::string_view name, math::Fix64 delta);
    bool AdjustAmount(const FResourceBucket* other);
    bool SubtractAmount(int id, math::Fix64 value);
    bool SubtractAmount(std::string_view name, math::Fix64 value);
    bool SubtractAmount(const FResourceBucket* other);
    bool MultiplyAmount(int id, math::Fix64 factor);
    bool MultiplyAmount(math::Fix64 factor);

    /// Negative for no maximum; 0 for an unknown resource.
    math::Fix64 GetMaximum(int id) const;
    math::Fix64 GetMaximum(std::string_view name) const;
    /// A maximum of 0 or more lowers an amount above it; a negative one removes the limit.
    bool SetMaximum(int id, math::Fix64 value);
    bool SetMaximum(std::string_view name, math::Fix64 value);
    bool AdjustMaximum(int id, math::Fix64 delta);
    bool AdjustMaximum(std::string_view name, math::Fix64 delta);
    bool HasMaximum(int id) const;
    /// Within one ten-thousandth of its maximum; false without one.
    bool IsMaxed(int id) const;
    bool IsMaxed(std::string_view name) const;

    /// Every cost of at least one ten-thousandth is covered; true for no cost.
    bool CanPayAmount(const FResourceBucket* cost) const;
    bool CanPayAmount(int id, math::Fix64 amount) const;
    /// Pays the whole cost, or nothing when it cannot.
    bool PayAmount(const FResourceBucket* cost);
    bool PayAmount(int id, math::Fix64 amount);

    void ClearAmounts();
    bool HasAnything() const;
    int GetNumberNonZeroResources() const;
    /// The index-th resource, in ID order, of an amount above 0; false, -1 and 0 when there is none.
    bool GetNonZeroResource(int index, int& id, math::Fix64& amount) const;
    bool GetFirstNonZeroResource(int& id, math::Fix64& amount) const { return GetNonZeroResource(0, id, amount); }
    std::vector<std::pair<std::string, math::Fix64>> ToDictionary() const;
    std::unique_ptr<FResourceBucket> DeepCopy() const;

    /// Two attributes per type, Name (the amount) and NameMax (the maximum), on `root` or on a new child of
    /// `createParentName`.
    void SaveXML(const core::FXmlElement& root, std::string_view createParentName) const;
    /// Applies amounts above 0, then maxima of 0 or more, from `root` or its first child of `findParentName`.
    void LoadXML(const core::FXmlElement& root, std::string_view findParentName);

    const std::vector<FResourceEntry>& Entries() const { return mResources; }

private:
    FResourceEntry* Entry(int id);
    const FResourceEntry* Entry(int id) const;
    static int IdOf(std::string_view name);

    std::vector<FResourceEntry> mResources;
};

}  // namespace game
