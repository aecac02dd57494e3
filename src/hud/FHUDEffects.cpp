// The HUD's shared effects: punches, fireworks and rain, the rank and rarity tables and the developer test hooks.

#include "anim/actions/FEntityActionSequence.h"
#include "anim/actions/FEntityActionTweenPropertyTo.h"
#include "core/FLog.h"
#include "engine/Log.h"
#include "hud/FHUD.h"
#include "math/FRandom.h"
#include "ui2d/FGameObjectNode.h"
#include "ui2d/FScreen.h"
#include "ui2d/FStage.h"
#include "ui2d/FUtil.h"
#include "ui2d/Tessera.h"

namespace game {

namespace {

using anim::FEntityAction;
using engine::Ease;
using engine::Make;
using engine::Ref;

constexpr float cEffectSortZ = 1000.0f;
constexpr float cFireworkSeconds = 1.5f;
constexpr std::string_view cFireworkTemplates[] = {"Prefabs/FXUI/FXFireworks01", "Prefabs/FXUI/FXFireworks02"};
constexpr std::string_view cRainTemplate = "Prefabs/FXUI/FXDefeat";

// The node comes back without a parent or a position. Each caller places it, and it is attached to
// a stage only if the caller does so.
Ref<ui2d::FGameObjectNode> EffectNode(std::string_view templateName) {
    auto node = Make<ui2d::FGameObjectNode>(std::string(templateName));
    node->SetGameObjectFromTemplate(templateName);
    node->SetSortZ(cEffectSortZ);
    return node;
}

// A punch has two legs, out and back, so 0.6 seconds over 3 punches gives 0.1 seconds a leg. A
// count of zero or less gives 0 and avoids the division.
float PunchLegSeconds(float duration, int numberPunches) {
    return numberPunches > 0 ? duration / (2.0f * static_cast<float>(numberPunches)) : 0.0f;
}

}  // namespace

// Each punch goes to the resting scale plus the amount and back: from 1 with an amount of 0.2, to
// 1.2 and then 1. The resting scale is read once, at the call, so the node should not be in the
// middle of another punch, or it will settle at that passing value.
FEntityAction* FHUD::CreateAndAddPunchScaleAction(ui2d::FNode* node, float amount, float duration, int numberPunches) {
    using ScaleTo = anim::FEntityActionTweenPropertyToFloat;
    const float rest = node->Scale();
    const float leg = PunchLegSeconds(duration, numberPunches);
    std::vector<Ref<FEntityAction>> steps;
    for (int i = 0; i < numberPunches; ++i) {
        steps.push_back(Make<ScaleTo>(leg, "Scale", rest + amount, Ease::QuadOut));
        steps.push_back(Make<ScaleTo>(leg, "Scale", rest, Ease::QuadIn));
    }
    auto sequence = Make<anim::FEntityActionSequence>(std::move(steps));
    node->AddAction(sequence.Get());
    return sequence.Get();
}

// Like the scale punch, but every punch draws a fresh offset, with x and y each between minus and
// plus the amount. The node returns to the position it had at the call, which should therefore be
// its true resting place.
FEntityAction* FHUD::CreateAndAddPunchPositionAction(ui2d::FNode* node, float amount, float duration,
                                                     int numberPunches) {
    using MoveTo = anim::FEntityActionTweenPropertyToVector2;
    const engine::Vector2 rest = node->Position();
    const float leg = PunchLegSeconds(duration, numberPunches);
    std::vector<Ref<FEntityAction>> steps;
    for (int i = 0; i < numberPunches; ++i) {
        const float dx = math::FRandom::Generic().RangeFloat(-amount, amount);
        const float dy = math::FRandom::Generic().RangeFloat(-amount, amount);
        steps.push_back(Make<MoveTo>(leg, "Position", rest + engine::Vector2{dx, dy}, Ease::QuadOut));
        // BackOut runs slightly past its target before settling, which gives the return a small
        // bounce.
        steps.push_back(Make<MoveTo>(leg, "Position", rest, Ease::BackOut));
    }
    auto sequence = Make<anim::FEntityActionSequence>(std::move(steps));
    node->AddAction(sequence.Get());
    return sequence.Get();
}

void FHUD::CreateFirework(engine::Vector2 position, std::string_view templateName) {
    if (templateName.empty()) {
        // Any pick other than 0 becomes index 1, so the index cannot leave the two-entry table.
        const int pick = math::FRandom::Generic().RangeInt(0, 1);
        templateName = cFireworkTemplates[pick == 0 ? 0 : 1];
    }
    auto firework = EffectNode(templateName);
    firework->SetPosition(position);
    // The effect is given its own end, so nothing here keeps a handle to it or has to stop it.
    firework->BeginLifespan(cFireworkSeconds);
    if (ui2d::FStage* stage = mUIStage.Get()) firework->SetParent(stage);
}

// Only one rain is kept at a time. While it lasts, a further call returns the same node and
// ignores the new duration and stage choice. A duration of zero or less sets no lifespan, so that
// rain stays until StopRain. Without addToUIStage, giving it a parent is left to the caller.
ui2d::FNode* FHUD::MakeItRain(float duration, bool addToUIStage) {
    // A timed rain that has ended its lifespan is forgotten, so that the next call makes a fresh one.
    if (mRainFX && mRainFX->IsDisposed()) mRainFX = nullptr;
    if (mRainFX) return mRainFX.Get();
    mRainFX = engine::Ref<ui2d::FNode>(EffectNode(cRainTemplate).Get());
    const ui2d::FScreen* screen = ui2d::Tessera::Screen();
    // Centred sideways at y equal to HalfHeight, which is the edge of the range that IsOnScreen
    // accepts. Without a screen it falls back to the origin.
    mRainFX->SetPosition({0.0f, screen ? screen->HalfHeight : 0.0f});
    if (duration > 0.0f) mRainFX->BeginLifespan(duration);
    if (addToUIStage) {
        if (ui2d::FStage* stage = mUIStage.Get()) mRainFX->SetParent(stage);
    }
    return mRainFX.Get();
}

// Does nothing when there is no rain. Clearing the member at the end lets the next MakeItRain
// build a new node instead of returning the disposed one.
void FHUD::StopRain() {
    if (!mRainFX) return;
    mRainFX->Unparent();
    mRainFX->Dispose();
    mRainFX = nullptr;
}

// Ranks run from 0 to 4, and any other value gets grey.
engine::Color FHUD::GetRankMedalColor(int rank) {
    switch (rank) {
        case 0: return ui2d::FUtil::ColorFromHex("00fd1e");
        case 1: return ui2d::FUtil::ColorFromHex("00f4fd");
        case 2: return ui2d::FUtil::ColorFromHex("fde800");
        case 3: return ui2d::FUtil::ColorFromHex("e800fd");
        case 4: return ui2d::FUtil::ColorFromHex("fd8f00");
        default: return ui2d::FUtil::ColorFromHex("888888");
    }
}

// The number in the file name is the rank plus one, so rank 3 gives Rank04.png. Rank 0 has no case
// of its own and shares the default with values out of range.
std::string FHUD::GetRankMedalIcon(int rank) {
    switch (rank) {
        case 1: return "Rank02.png";
        case 2: return "Rank03.png";
        case 3: return "Rank04.png";
        case 4: return "Rank05.png";
        default: return "Rank01.png";
    }
}

// Values 1 to 4 have colours of their own. Zero and anything else come out white.
engine::Color FHUD::GetRarityColor(int value) {
    switch (value) {
        case 1: return ui2d::FUtil::ColorFromHex("00ed0b");
        case 2: return ui2d::FUtil::ColorFromHex("2a69c6");
        case 3: return ui2d::FUtil::ColorFromHex("dc57fb");
        case 4: return ui2d::FUtil::ColorFromHex("f19110");
        default: return ui2d::FUtil::ColorFromHex("ffffff");
    }
}

// Points are measured from the centre of the screen and the edges count as inside: with a
// HalfWidth of 640, x = 640 passes and 641 does not. Without a screen no point is on it.
bool FHUD::IsOnScreen(engine::Vector2 point) {
    const ui2d::FScreen* screen = ui2d::Tessera::Screen();
    if (!screen) return false;
    return point.x >= -screen->HalfWidth && point.x <= screen->HalfWidth && point.y >= -screen->HalfHeight &&
           point.y <= screen->HalfHeight;
}

void FHUD::TestYes(int number) {
    core::FLog::Log("YES:  " + std::to_string(number));
}

void FHUD::TestNo(int number) {
    core::FLog::Log("No:  " + std::to_string(number));
}

void FHUD::TestFoo(int number) const {
    core::FLog::Log("TESTFOO:  " + std::to_string(number));
    core::FLog::Log("  New Stack: " + std::to_string(mPageStack.size()) + " Pages:");
    // Lists the top page first. The signed index lets the countdown end below zero, and an empty
    // stack starts at -1 and prints no pages.
    for (int i = static_cast<int>(mPageStack.size()) - 1; i >= 0; --i)
        core::FLog::Log("    [" + std::to_string(i) + "]: " + mPageStack[static_cast<std::size_t>(i)]->Name);
}

void FHUD::TestACharacterDialogAction(float flt, const std::string& str) {
    engine::Log::Info("The inputs to the function are :  flt = {} and str = {}", flt, str);
}

}  // namespace game
