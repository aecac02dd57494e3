#pragma once

#include <span>
#include <string_view>

#include "core/FEnum.h"
#include "core/FXmlElement.h"
#include "core/ISaveRef.h"
#include "math/ChunkStreamsFwd.h"

namespace math {

/// A condition's answer: NA when it has none for the context, which never passes, even negated.
enum class EvaluateReturnCode { NA = 0, False = 1, True = 2 };

/// How a count compares with one bound (LT to GTE) or two inclusive bounds (BET, NBT).
enum class MathOperator { None = 0, LT = 1, LTE = 2, EQ = 3, NEQ = 4, GT = 5, GTE = 6, BET = 7, NBT = 8 };

/// What every condition has whatever it inspects: the Negate flag from XML and the shared count comparison.
/// Savegames write conditions by reference.
class FRequirementBase : public core::ISaveRef {
public:
    virtual ~FRequirementBase() = default;

    bool Negate = false;

    virtual void Init() { Negate = false; }
    virtual bool DeepCopy(const FRequirementBase& other) {
        Negate = other.Negate;
        return true;
    }
    /// Reads Negate, keeping the current value when the attribute is missing or unreadable.
    virtual bool LoadXml(const core::FXmlElement& root);
    /// NA for None or an unknown operator.
    virtual EvaluateReturnCode EvaluateCount(int currentCount, MathOperator mathOperator, int compareCount1,
                                             int compareCount2) const;

    /// The saved form of a condition: Negate; kinds add their own fields after it.
    virtual void SaveInternal(core::FBinWriter& writer) const;
    virtual void LoadInternal(core::FBinReader& reader);
    /// The same form inside a savegame's body.
    void SaveInternal(core::FSavegameWriter& writer) const override;
    void LoadInternal(core::FSavegameReader& reader) override;

    /// The operator whose name is exactly the text (case-sensitive); false and None otherwise.
    static bool GetMathOperator(std::string_view operatorString, MathOperator& op);
};

/// The operators by name, for the enumeration look-ups.
std::span<const core::FEnumMember<MathOperator>> FEnumMembers(MathOperator);

}  // namespace math
