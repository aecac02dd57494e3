/*
 * Keeps a unit's on-screen node, with an optional purchase price, over its place in the world, and
 * animates loot that trails a unit before vanishing. CreateUINode builds the node and subscribes
 * to the player's stats, which then recolour the price; the sync methods re-dock the node as the
 * unit moves, and ReleaseUI undoes both. Loot runs separately: AddFloatyLoot strips a unit of its
 * behaviour and lists it, UpdateFloatyLoots moves it step by step, and a shrinking tween finally
 * removes it from the world.
 */
#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "app/FApp.h"
#include "app/FPlayerState.h"
#include "app/FPlayerStats.h"
#include "core/FLog.h"
#include "data/FProtoUnitStartData.h"
#include "engine/tween/TweenEngine.h"
#include "math/FRandom.h"
#include "text/FLabelDropshadow.h"
#include "ui2d/FAtlasManager.h"
#include "ui2d/FNode.h"
#include "ui2d/FScreen.h"
#include "ui2d/FSlicedSprite.h"
#include "ui2d/FStage.h"
#include "ui2d/FUtil.h"
#include "ui2d/Tessera.h"
#include "units/FUnit.h"
#include "units/FUnitAIBase.h"
#include "world/FWorld.h"

namespace game {

namespace {

constexpr std::string_view cUINodePrefix = "UINode";
constexpr std::string_view cPriceFontStyle = "DefaultStyle";
constexpr engine::Color cCantAffordColor{1, 0, 0, 1};
constexpr engine::Color cPriceShadowColor{0.5f, 0.5f, 0.5f, 1};
constexpr float cOwnBorders = -1.0f;

// May be null, so callers test it before use.
FPlayerStats* Stats() {
    return FApp::PlayerStats.get();
}

engine::Vector2 NodeSize() {
    return {FUnit::cUINodeSize.x, FUnit::cUINodeSize.y};
}

/// Width over height of the screen model; 1 without a screen.
float ScreenAspect() {
    const ui2d::FScreen* screen = ui2d::Tessera::Screen();
    if (!screen || screen->Height <= 0) return 1.0f;
    return screen->Width / screen->Height;
}

}  // namespace

// Can be called again on a living node: the node, plate and label are built once, while the
// figures and the plate's width are refreshed. Without a stage the node is still built, and
// ShowUINode can attach it later.
void FUnit::CreateUINode() {
    if (!ProtoUnit) return;
    FWorld* world = World();
    ui2d::FStage* stage = world ? world->RenderStage() : nullptr;
    if (!mUINode) {
        mUINode = engine::Make<ui2d::FNode>(std::string(cUINodePrefix) + std::string(ClassName()));
        if (stage) {
            stage->AddChild(mUINode.Get());
            mUINode->DockInside(stage, ui2d::InnerDock::Center, NodeSize());
        }
    }
    const int price = PurchasePrice();
    if (price > 0) {
        const std::string figures = std::to_string(price);
        if (!mPurchasePriceLabel) {
            // Under the label, drawn first, at the label's scale; art without the tag shows the bare figures.
            if (ui2d::FAtlasManager::Shared().GetElementWithName(cPurchasePricePlate, true)) {
                mPurchasePricePlate =
                    engine::Make<ui2d::FSlicedSprite>(Name + ".PurchasePricePlate", cPurchasePricePlate, cOwnBorders);
                // Dividing by the screen's aspect offsets its width: a screen twice as wide for
                // its height halves the scale.
                mPurchasePricePlate->SetScale(cPurchasePriceAspect / ScreenAspect());
                mUINode->AddChild(mPurchasePricePlate.Get());
            }
            mPurchasePriceLabel = engine::Make<text::FLabelDropshadow>(
                Name + ".PurchasePrice", std::string(cPriceFontStyle), "", cPurchasePricePointSize, false, true, false);
            mPurchasePriceLabel->SetScale(cPurchasePriceAspect / ScreenAspect());
            mUINode->AddChild(mPurchasePriceLabel.Get());
            mPurchasePriceLabel->DockInside(mUINode.Get(), ui2d::InnerDock::Center, NodeSize());
        }
        // The plate is docked on every call because its width follows the digits: a price of 120
        // takes three digit widths plus the margin.
        if (mPurchasePricePlate)
            mPurchasePricePlate->DockInside(
                mUINode.Get(), ui2d::InnerDock::Center,
                cPurchasePricePlateDigit * static_cast<float>(figures.size()) + cPurchasePricePlateMargin,
                cPurchasePricePlateHeight);
        mPurchasePriceLabel->SetText(figures);
        if (FPlayerStats* stats = Stats()) {
            stats->StatsUpdatedAction.Add(this, &FUnit::UpdatePlayerState);
            // Colours the price at once instead of leaving it uncoloured until the next stats
            // update.
            if (FPlayerState* state = stats->CurrentPlayerState()) UpdatePlayerState(*state);
        }
    }
    SyncUINode(true);
}

// Hiding only takes the node off the stage; it and its label stay alive for the next show.
// Repeated calls with the same value change nothing.
void FUnit::ShowUINode(bool show) {
    if (!mUINode) return;
    FWorld* world = World();
    ui2d::FStage* stage = world ? world->RenderStage() : nullptr;
    if (show && !mUINode->Stage() && stage) {
        stage->AddChild(mUINode.Get());
        // Forced, because the unit may not have moved while hidden, and an unforced sync would
        // then skip docking the node again.
        SyncUINode(true);
    } else if (!show && mUINode->Stage()) {
        mUINode->RemoveFromStage();
    }
}

void FUnit::SyncUINode(bool force) {
    SyncUINode(Position(), force);
}

void FUnit::SyncUINode(engine::Vector3 position, bool force) {
    if (!mUINode || !ProtoUnit) return;
    UpdateUINodePosition(position, force);
}

void FUnit::UpdateUINodePosition(engine::Vector3 position, bool force) {
    if (!mUINode) return;
    if (force) {
        SetUINodePosition(position);
        mUINode->MarkDirty();
        return;
    }
    // The stored position includes the offset, so the new one has to be raised before comparing.
    // Only the world position is compared: if just the view changes, the node is not docked again
    // without force.
    const engine::Vector3 raised = position + engine::Vector3(0, cUINodeOffsetY, 0);
    if (raised == mLastUINodePosition || ui2d::FUtil::EpsilonEqual(raised, mLastUINodePosition)) return;
    SetUINodePosition(position);
}

void FUnit::SetUINodePosition(engine::Vector3 position) {
    FWorld* world = World();
    ui2d::FStage* stage = world ? world->RenderStage() : nullptr;
    // Leaves before the position is recorded, so a call made without a stage is not mistaken for a
    // completed one.
    if (!ProtoUnit || !mUINode || !stage) return;
    mLastUINodePosition = position + engine::Vector3(0, cUINodeOffsetY, 0);
    const engine::Vector3 screen = world->GetScreenPosition(mLastUINodePosition);
    mUINode->DockInside(stage, ui2d::InnerDock::Center, NodeSize(), {screen.x, screen.y});
    mUINode->SetScale(world->OrthographicBasedFNodeScale());
}

void FUnit::UpdatePlayerState(FPlayerState& state) {
    const int price = PurchasePrice();
    if (!mPurchasePriceLabel || price <= 0) return;
    // Having exactly the price is enough: at a price of 50, 49 coins show red and 50 show black.
    const engine::Color text = state.Coins < price ? cCantAffordColor : engine::Color::Black();
    mPurchasePriceLabel->SetTextColor(text, cPriceShadowColor);
}

void FUnit::ReleaseUI() {
    // Done even without a node, and before anything is disposed, so that no stats update reaches a
    // unit whose UI is gone.
    if (FPlayerStats* stats = Stats()) stats->StatsUpdatedAction.Remove(this, &FUnit::UpdatePlayerState);
    if (!mUINode) return;
    if (mUINode->Stage()) {
        core::FLog::Log("Unit.ReleaseUI: " + LogName() + " has a node, it's on stage, Unparenting it.");
        mUINode->RemoveFromStage();
    } else {
        core::FLog::Log("Unit.ReleaseUI: " + LogName() + " has a node, but it's not on stage.");
    }
    mUINode->Dispose();
    mUINode = nullptr;
    // Cleared with the node they were attached to; CreateUINode builds them again only when the
    // label is null.
    mPurchasePriceLabel = nullptr;
    mPurchasePricePlate = nullptr;
}

void FUnit::AddFloatyLoot(FUnit* unit) {
    if (!unit || unit == this) return;
    // From here the unit is just an ornament: it has no behaviour of its own and is marked as
    // dying, and this unit moves it. The list holds it weakly, so it can disappear at any time.
    unit->SetNonInteractable();
    unit->SetAI("None");
    unit->SetSortingOrder(cFloatyLootSortingOrder);
    unit->RemoveAnimationLayers();
    unit->mDying = true;
    FWorld* world = World();
    const float now = world ? world->Gametime() : 0.0f;
    mFloatyLoots.push_back({engine::Weak<FUnit>(unit), now + cFloatyLootSeconds, false});
}

void FUnit::UpdateFloatyLoots(float deltaTime) {
    if (mFloatyLoots.empty()) return;
    FWorld* world = World();
    const float now = world ? world->Gametime() : 0.0f;
    // The share of the remaining gap closed in this step. At 0.25 an item 4 away moves 1; the cap
    // at 1 makes a long frame land on the target instead of shooting past it.
    const float factor = std::clamp(deltaTime * cFloatyLootFollowRate, 0.0f, 1.0f);
    const engine::Vector3 home = Position();
    engine::Vector3 anchor = home + engine::Vector3(0, cFloatyLootRaise, 0);
    // The cluster's shape repeats from step to step: each place in the list draws from its own seed, on a
    // generator of its own, so that nobody else's draws are disturbed.
    math::FRandom cluster(0);
    for (std::size_t i = 0; i < mFloatyLoots.size();) {
        FFloatyLoots& entry = mFloatyLoots[i];
        FUnit* item = entry.Unit.Get();
        engine::GameObject* go = item ? item->GO() : nullptr;
        if (!go) {
            // The next entry slides into this index, so the loop continues without raising it. The
            // entry reference is no longer valid after the erase.
            mFloatyLoots.erase(mFloatyLoots.begin() + static_cast<long>(i));
            continue;
        }
        const engine::Vector3 at = go->Position();
        if (entry.ShowUntil > now) {
            // Seeding by index gives a place the same offset on every step; without it the items
            // would jitter. When an entry is erased, those behind it take over the offsets of
            // their new places.
            cluster.SetSeed(static_cast<int>(i));
            const engine::Vector3 target{anchor.x, anchor.y, 0};
            const engine::Vector3 moved = at + (target - at) * factor;
            go->SetPosition(moved);
            // Each item sets the anchor for the next, so the loot forms a chain: the first follows
            // the raised point above the unit, the second a point beside the first.
            const math::FixVector3 direction = cluster.RandomDirectionFixVector3();
            anchor = moved + engine::Vector3(static_cast<float>(direction.x), static_cast<float>(direction.y), 0) *
                                 cFloatyLootSpread;
        } else if (entry.Despawning) {
            // Pulled to the unit itself, without the raise, while the tween shrinks it. It no
            // longer moves the anchor for those behind it.
            go->SetPosition(at + (home - at) * factor);
        } else {
            StartFloatyLootDespawn(entry);
        }
        ++i;
    }
}

void FUnit::StartFloatyLootDespawn(FFloatyLoots& entry) {
    // Set first, so the next update takes the homing branch and does not start a second tween.
    entry.Despawning = true;
    FUnit* item = entry.Unit.Get();
    if (!item || !item->GO()) return;
    // Both are held weakly because either unit may be gone by the time the tween completes.
    engine::Weak<FUnit> self(this);
    engine::Weak<FUnit> weakItem(item);
    engine::TweenEngine::To(item->GO(), "LocalScale", engine::Vector3(0, 0, 0), cFloatyLootShrinkSeconds)
        ->SetEase(engine::Ease::BackIn)
        ->OnComplete([self, weakItem](engine::TweenBase&) {
            FUnit* gone = weakItem.Get();
            if (!gone) return;
            // Does not depend on the collector, so the item leaves the world even if the unit it
            // followed no longer exists.
            if (FWorld* world = gone->World()) world->RemoveUnit(gone, 0);
            if (FUnit* collector = self.Get())
                std::erase_if(collector->mFloatyLoots, [gone](const FFloatyLoots& e) { return e.Unit.Get() == gone; });
        });
}

}  // namespace game
