/*
 * Lights up to three lamps by the straight-line distance from the player to the nearest secret in
 * the world's rooms. Being put on the stage subscribes the node to the frame update and lays out
 * the lamps, which are made on the first layout; leaving the stage unsubscribes it. The update
 * recolours them at most about once a second and not while the game logic is paused.
 */
#include "hud/world/FProximityLightsNode.h"

#include <algorithm>
#include <cmath>

#include "data/FProtoUnitStartData.h"
#include "engine/Time.h"
#include "ui2d/FNodeStack.h"
#include "ui2d/FScreen.h"
#include "ui2d/FSprite.h"
#include "ui2d/Tessera.h"
#include "units/FUnit.h"
#include "world/FRoom.h"
#include "world/FWorld.h"

namespace game {

namespace {

constexpr std::string_view cBackdrop = "BlackSquare.png";
constexpr std::string_view cLamp = "WhiteSquare.png";
/// The stack is inset by this much along its length.
constexpr float cStackInset = 32.0f;

float Now() {
    return static_cast<float>(engine::Time::Seconds());
}

}  // namespace

FProximityLightsNode::FProximityLightsNode(std::string name) : FNode(std::move(name)) {}

void FProximityLightsNode::OnMade() {
    FNode::OnMade();
    const ui2d::FScreen* screen = ui2d::Tessera::Screen();
    // Decided once, when the node is made, and fixed into the stack's mode below; without a screen
    // it is a row.
    mVertical = screen && screen->IsWidescreen();
    mBG = engine::Make<ui2d::FSprite>(Name + ".BG", cBackdrop);
    mBG->SetParent(this);
    mBG->ExpandToFill(this);
    mLightStack = engine::Make<ui2d::FNodeStack>(
        Name + ".LightStack", mVertical ? ui2d::FNodeStack::Modes::CenteredY : ui2d::FNodeStack::Modes::CenteredX,
        cLightMargin);
    mLightStack->SetParent(mBG.Get());
}

ui2d::FSprite* FProximityLightsNode::Light(int index) const {
    return index >= 0 && index < cLightCount ? mLights[static_cast<std::size_t>(index)].Get() : nullptr;
}

void FProximityLightsNode::HandleAddedToStage() {
    FNode::HandleAddedToStage();
    // Removing before adding keeps a single subscription even if the node is added to the stage
    // twice.
    ui2d::Tessera::RemoveSignalUpdate(this, &FProximityLightsNode::HandleUpdate);
    ui2d::Tessera::AddSignalUpdate(this, &FProximityLightsNode::HandleUpdate);
    LayoutLights();
}

void FProximityLightsNode::HandleRemovedFromStage() {
    ui2d::Tessera::RemoveSignalUpdate(this, &FProximityLightsNode::HandleUpdate);
    FNode::HandleRemovedFromStage();
}

void FProximityLightsNode::HandleUpdate() {
    FNode::HandleUpdate();
    const FWorld* world = FWorld::Current();
    if (world && world->State() == FWorld::GameState::LOGIC_PAUSED) return;
    // UpdateColors stamps the time only when it has a world, so without one it is tried again on
    // each update.
    if (Now() - mLastUpdate >= cTimeBetweenUpdates) UpdateColors();
}

void FProximityLightsNode::SelfResizeExtents() {
    FNode::SelfResizeExtents();
    LayoutLights();
}

void FProximityLightsNode::LayoutLights() {
    const float w = CachedExtents().width;
    const float h = CachedExtents().height;
    // The lamps are squares sized from the panel's short side: a column 100 wide gives lamps of
    // 84.
    const float side = (mVertical ? w : h) - cLightMargin;
    // The first lamp stands for all of them, since they are made in one go; later layouts only
    // resize them and keep their colours.
    if (!mLights[0]) {
        for (int i = 0; i < cLightCount; ++i) {
            auto light = engine::Make<ui2d::FSprite>(Name + ".Light_" + std::to_string(i), cLamp);
            light->SetColor(cUnlitColor);
            mLightStack->StackChild(light.Get(), {side, side}, {0.0f, 0.0f});
            mLights[static_cast<std::size_t>(i)] = light;
        }
    } else {
        for (const auto& light : mLights) mLightStack->UpdateChildSize(light.Get(), {side, side});
    }
    if (mVertical)
        mLightStack->DockInside(mBG.Get(), ui2d::InnerDock::Center, side, h - cStackInset);
    else
        mLightStack->DockInside(mBG.Get(), ui2d::InnerDock::Center, w - cStackInset, side);
}

void FProximityLightsNode::UpdateColors() {
    const FWorld* world = FWorld::Current();
    if (!world) return;
    float nearest = cMaxSecretDistance;
    bool found = false;
    const FUnit* player = FWorld::Player.Get();
    if (player) {
        const math::FPoint2 at = player->TilePosition();
        for (const auto& room : world->Rooms()) {
            if (!room) continue;
            for (const auto& start : room->ActiveStartDatas()) {
                if (!start || !start->IsSecret()) continue;
                const float dx = static_cast<float>(start->Position.x - at.x);
                const float dy = static_cast<float>(start->Position.y - at.y);
                const float distance = std::sqrt(dx * dx + dy * dy);
                // Only a find inside the search counts: one at its very edge lights nothing.
                if (distance < nearest) {
                    nearest = distance;
                    found = true;
                }
            }
        }
    }
    // 0 at the edge of the search, 1 when close enough for every lamp.
    const float closeness =
        std::clamp((nearest - cMaxSecretDistance) / (cAllLitDistance - cMaxSecretDistance), 0.0f, 1.0f);
    // The lamps need a closeness of 0, 0.5 and 1. A secret 5 tiles away gives (5 - 15) / (2 - 15),
    // about 0.77, and lights two; at 2 tiles or nearer all three light. With nothing found the
    // closeness is 0, which would satisfy the first lamp, so found is tested too. The division
    // needs at least two lamps.
    for (int i = 0; i < cLightCount; ++i) {
        const float needed = static_cast<float>(i) / static_cast<float>(cLightCount - 1);
        if (mLights[static_cast<std::size_t>(i)])
            mLights[static_cast<std::size_t>(i)]->SetColor(
                found && closeness >= needed ? cLightColors[static_cast<std::size_t>(i)] : cUnlitColor);
    }
    mLastUpdate = Now();
}

}  // namespace game
