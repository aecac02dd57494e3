#pragma once

#include "anim/actions/FEntityActionList.h"
#include "anim/actions/IAnimState.h"
#include "ui2d/FNode.h"
#include "ui2d/IEntityActionList.h"

namespace anim {

/// The timed actions of one interface node. Install() makes every node created afterwards take one.
///
/// Its actions see the node itself as their owner: they move the node's properties, ask it for animations, and
/// leave through the node when they stop, so that the node keeps its per-frame update in step with the list.
class FNodeActionList final : public ui2d::IEntityActionList {
public:
    explicit FNodeActionList(ui2d::FNode& node) : mOwner(node) {}

    /// Gives the nodes their action lists; start-up calls it before it makes any node.
    static void Install();

    const FEntityActionList& List() const { return mList; }

    bool AddAction(FEntityAction* action) override { return mList.AddAction(action); }
    bool RemoveAction(FEntityAction* action) override { return mList.RemoveAction(action); }
    bool RemoveActionAt(int index) override;
    bool HasAction(FEntityAction* action) const override { return mList.HasAction(action); }
    int Count() const override { return mList.Count(); }
    void UpdateActions() override { mList.UpdateActions(); }
    void StopAllActions(bool fromDamage) override { mList.StopAllActions(fromDamage); }
    void StopTweenActionsOfProperty(std::string_view propertyName) override {
        mList.StopTweenActionsOfProperty(propertyName);
    }

private:
    /// The node in the role of the actions' owner.
    class NodeEntity final : public IEntity {
    public:
        explicit NodeEntity(ui2d::FNode& node) : mNode(node) {}

        engine::Object* EntityObject() override { return &mNode; }
        void AddAction(FEntityAction* action) override { mNode.AddAction(action); }
        void RemoveAction(FEntityAction* action) override { mNode.RemoveAction(action); }
        float PlayAnim(std::string_view name, bool recursive) override { return mNode.PlayAnim(name, recursive); }
        float GetAnimLength(std::string_view name, bool recursive) override {
            return mNode.GetAnimLength(name, recursive);
        }
        /// A node passes the request down to the nodes below it that play animations.
        engine::Ref<IAnimState> PlayAnimType(int animType, float animSpeed, bool recursive,
                                             IAnimTagResponder* responder) override {
            return mNode.PlayAnimType(animType, animSpeed, recursive, responder);
        }

    private:
        ui2d::FNode& mNode;
    };

    NodeEntity mOwner;
    FEntityActionList mList{&mOwner};
};

}  // namespace anim
