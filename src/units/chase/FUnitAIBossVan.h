#pragma once

#include <string>
#include <string_view>

#include "units/FUnitAIBase.h"

namespace game {

/// The steam wagon of the lane chase. The chase world drives it; its behaviour only picks the wagon's pictures
/// for its damage: the numbered idle, swerve, stun, hit and transition animations of the current stage.
class FUnitAIBossVan : public FUnitAIBase {
public:
    using FUnitAIBase::FUnitAIBase;

    /// Registers the "BossVan" kind.
    static void RegisterKind();

    std::string GetAnimName(std::string_view name) const override;
    /// The wagon's damage stage, 1 to 3.
    int AnimIndex = 1;

    /// The animation the wagon plays for a request at that stage: "Walk" becomes the numbered idle; the staged
    /// names get "0" and the stage appended; any other stays.
    static std::string StagedAnimName(std::string_view name, int animIndex);
};

}  // namespace game
