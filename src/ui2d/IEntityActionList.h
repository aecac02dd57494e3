#pragma once

#include <string_view>

namespace anim {
class FEntityAction;
}

namespace ui2d {

/// What a node asks of its list of timed entity actions (tweens of its properties, delays, sequences). The list
/// itself belongs to the animation layer, which installs a maker with FNode::SetActionListMaker.
class IEntityActionList {
public:
    virtual ~IEntityActionList() = default;

    /// Adds and starts the action; false (with its own error line) for one it already holds.
    virtual bool AddAction(anim::FEntityAction* action) = 0;
    /// True when removed now; false when the removal waits for the list's running update to end.
    virtual bool RemoveAction(anim::FEntityAction* action) = 0;
    virtual bool RemoveActionAt(int index) = 0;
    virtual bool HasAction(anim::FEntityAction* action) const = 0;
    virtual int Count() const = 0;
    /// Advances every action by the frame's delta; removals asked for meanwhile wait until all ran.
    virtual void UpdateActions() = 0;
    virtual void StopAllActions(bool fromDamage) = 0;
    virtual void StopTweenActionsOfProperty(std::string_view propertyName) = 0;
};

}  // namespace ui2d
