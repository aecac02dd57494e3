#pragma once

#include <memory>
#include <string>

#include "core/FXmlElement.h"
#include "engine/Math.h"
#include "world/trees/FVisualDefinition.h"

namespace game {

/// One countable quantity of the game's economy, declared in "Data/Resources": its name, its localised visible
/// name, its icons, the colour of the numbers that fly off when it is picked up, and how it shows.
class FResourceType {
public:
    explicit FResourceType(int id) : mID(id) {}

    /// False, with one error line, when the declaration has no Name.
    bool LoadXml(const core::FXmlElement& root);

    int ID() const { return mID; }
    const std::string& Name() const { return mName; }
    /// Looked up when the type loads, so in the language current then.
    const std::string& VisibleName() const { return mVisibleName; }
    /// Atlas element names, each ending in ".png".
    const std::string& Icon() const { return mIcon; }
    const std::string& MediumIcon() const { return mMediumIcon; }
    const std::string& SmallIcon() const { return mSmallIcon; }
    /// All zero when the declaration gives none.
    const engine::Color& FlyoffTextColor() const { return mFlyoffTextColor; }
    bool IsXP() const { return mIsXP; }
    /// Null when the declaration has no Visual child; the last of several wins.
    const FVisualDefinition* VisualDefinition() const { return mVisualDefinition.get(); }

private:
    int mID;
    std::string mName;
    std::string mVisibleName;
    std::string mIcon;
    std::string mMediumIcon;
    std::string mSmallIcon;
    engine::Color mFlyoffTextColor{0, 0, 0, 0};
    bool mIsXP = false;
    std::unique_ptr<FVisualDefinition> mVisualDefinition;
};

}  // namespace game
