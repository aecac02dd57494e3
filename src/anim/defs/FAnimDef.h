#pragma once

#include <map>
#include <memory>
#include <string>

#include "anim/defs/FAnimSet.h"

namespace core {
class FBinReader;
class FBinWriter;
}  // namespace core

namespace game {

/// One named animation definition: what a unit, a weapon or an effect plays, one set of variants per animation
/// type.
class FAnimDef {
public:
    std::string Name;
    /// Playback also stops while the world's logic is paused.
    bool LogicDriven = false;

    /// False when the element has no Name.
    bool LoadXml(const core::FXmlElement& root);

    const std::map<int, std::unique_ptr<FAnimSet>>& AnimSets() const { return mAnimSets; }
    FAnimSet* GetAnimSet(int animType) const;
    /// True when the type has a set with at least one variant.
    bool HasAnim(int animType) const;
    /// The set's weighted pick; null when the type has no set.
    FAnimEntry* SelectForType(int animType, math::FRandom& random) const;

    /// Writes a reference to the definition by name; null or unnamed writes an absent one.
    static void SaveRef(core::FBinWriter& writer, const FAnimDef* def);
    /// The registered definition that a reference names; null for an absent or unknown one.
    static FAnimDef* LoadRef(core::FBinReader& reader);

    std::string ToString() const;

private:
    std::map<int, std::unique_ptr<FAnimSet>> mAnimSets;
};

}  // namespace game
