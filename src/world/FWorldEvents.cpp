// Boss encounters, trigger reveals, the secret jingle, effects, floating texts, dialogue and health.

#include <algorithm>

#include "anim/audio/FSoundManager.h"
#include "anim/defs/FAnimDefManager.h"
#include "anim/sprites/FAnimationController.h"
#include "app/FApp.h"
#include "app/FGameUtil.h"
#include "app/FPlayerStats.h"
#include "core/FLog.h"
#include "data/FDialogueManager.h"
#include "data/FProtoUnit.h"
#include "data/FProtoWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenEngine.h"
#include "text/FLabel.h"
#include "text/FLoc.h"
#include "ui2d/FStage.h"
#include "units/FUnit.h"
#include "world/FTile.h"
#include "world/FWorld.h"
#include "world/IWorldPage.h"

namespace game {

namespace {

constexpr std::string_view cBossTheme = "BossTheme";
constexpr std::string_view cSecretGet = "SecretGet";
constexpr std::string_view cSuccessSound = "UISuccess";
constexpr std::string_view cHealthPickup = "HealthPickup";
constexpr std::string_view cNoReveal = "NoReveal";
constexpr std::string_view cPlayAnim = "Play";
constexpr float cMusicFade = 0.25f;
constexpr float cBossWinMusicDelay = 6.0f;
constexpr float cRevealGlide = 0.75f;
constexpr float cRevealShowOther = 1.5f;
constexpr float cRevealShowHere = 0.75f;
constexpr float cFlyoffRise = 125.0f;
constexpr float cFlyoffSeconds = 1.0f;
constexpr float cFlyoffWidth = 96.0f;
constexpr float cFlyoffHeight = 64.0f;
constexpr float cFlyoffPointSize = 32.0f;
constexpr engine::Color cFlyoffRed{1.0f, 0.0f, 0.0f, 1.0f};
/// The effects' "Foreground" sorting layer, above the world's sprites.
constexpr int cEffectSortingLayer = 1;
/// Dialogue docks at the top of the screen, or at the bottom while the player is in the view's upper half.
constexpr int cDialogueTop = 0;
constexpr int cDialogueBottom = 1;
constexpr float cUpperHalf = 0.5f;

void PlaySound(std::string_view name) {
    if (FSoundManager* sound = FApp::SoundManager.get()) sound->PlaySoundSet(name);
}

}  // namespace

// Boss encounters.

void FWorld::BeginBossEncounter(FUnit* boss) {
    IWorldPage* page = WorldPage();
    if (page) page->ShowBossHealth(true);
    if (page && boss && boss->ProtoUnit) {
        page->SetBossName(text::FLoc::GetString(boss->ProtoUnit->Name() + ".Name", false));
        page->SetBossHealth(boss->HP() - 1, boss->ProtoUnit->Health() - 1);
    }
    if (FSoundManager* sound = FApp::SoundManager.get())
        sound->PlayMusic(cBossTheme, cMusicFade, cMusicFade, true, 0.0f);
    mBossEncounter = true;
}

void FWorld::EndBossEncounter(bool win) {
    if (IWorldPage* page = WorldPage()) page->ShowBossHealth(false);
    mBossEncounter = false;
    if (!win) {
        PlayLevelMusic(0.0f);
        return;
    }
    if (FRoom* room = CurrentRoom()) room->CompleteEnemyEncounter();
    if (FSoundManager* sound = FApp::SoundManager.get()) sound->FadeOutMusic(cMusicFade);
    PlaySound(cFanfare);
    DelayExecute(cBossWinMusicDelay, [self = engine::Weak<FWorld>(this)] {
        if (self) self->PlayLevelMusic(0.0f);
    });
}

// Trigger reveals.

void FWorld::TryTriggerReveal(FUnit* door, const std::string& messageToSend) {
    if (!door) return;
    mTriggerReveals.push_back({engine::Ref<FUnit>(door), messageToSend});
    if (!mTriggerRevealRoutine) mTriggerRevealRoutine = StartTask(DoTriggerReveal());
}

engine::Task FWorld::DoTriggerReveal() {
    if (!Player || !Player->AliveAndWell()) {
        mTriggerReveals.clear();
        co_return;
    }
    mCameraTweening = true;
    mInputEnabled = false;
    Pause(true, false);
    PlaySecretGet(false);
    co_await engine::WaitSeconds{cRevealGlide};

    engine::Weak<FRoom> startRoom(CurrentRoom());
    // Reveals asked for from here on wait for the next batch: this one is grouped now.
    std::vector<std::pair<engine::Weak<FRoom>, std::vector<FUnitTriggerRevealDesc>>> groups;
    for (const FUnitTriggerRevealDesc& reveal : mTriggerReveals) {
        FRoom* room = reveal.Unit ? reveal.Unit->Room() : nullptr;
        auto found =
            std::find_if(groups.begin(), groups.end(), [room](const auto& g) { return g.first.Get() == room; });
        if (found == groups.end()) found = groups.insert(groups.end(), {engine::Weak<FRoom>(room), {}});
        found->second.push_back(reveal);
    }
    for (const auto& [weakRoom, reveals] : groups) {
        FRoom* room = weakRoom.Get();
        if (!room) continue;
        engine::Vector3 centre{0.0f};
        for (const auto& reveal : reveals) centre += reveal.Unit->Position();
        centre /= static_cast<float>(reveals.size());
        centre.z = 0.0f;
        const bool elsewhere = room != CurrentRoom();
        if (elsewhere) {
            DimPage(1.0f, cDimSeconds);
            co_await engine::WaitSeconds{cDimSeconds};
            if (!weakRoom) continue;
            UnPause();
            room->DoUpdate(0.0f);
            Pause(true, false);
            SetCurrentRoom(room, false, false);
            DimPage(0.0f, cDimSeconds);
            co_await engine::WaitSeconds{cDimSeconds};
            MoveCameraToPosition(centre, cDefaultCameraOrthographicSize, nullptr);
        } else {
            MoveCameraToPosition(centre, cZoomedInOrthographicSize, nullptr);
        }
        co_await engine::WaitSeconds{cRevealGlide};
        for (const auto& reveal : reveals) {
            FUnitMessage message;
            message.SenderID = 0;
            message.RecipientID = reveal.Unit->ID;
            message.Message = reveal.Message;
            message.Data = std::string(cNoReveal);
            reveal.Unit->ProcessMessage(message);
        }
        PlaySound(cSuccessSound);
        const float show = elsewhere ? cRevealShowOther : cRevealShowHere;
        co_await engine::WaitSeconds{show};
        if (elsewhere && weakRoom) {
            room->RemovePendingUnits();
            if (FPlayerStats* stats = FApp::PlayerStats.get()) stats->AddPendingSaveRoom(room);
        }
    }
    if (startRoom && CurrentRoom() != startRoom.Get()) {
        DimPage(1.0f, cDimSeconds);
        co_await engine::WaitSeconds{cDimSeconds};
        if (startRoom) SetCurrentRoom(startRoom.Get(), false, false);
        DimPage(0.0f, cDimSeconds);
        co_await engine::WaitSeconds{cDimSeconds};
    }
    const engine::Vector3 playerPos = Player ? Player->Position() : engine::Vector3(0.0f);
    engine::Weak<FWorld> self(this);
    MoveCameraToPosition(playerPos, cDefaultCameraOrthographicSize, [self](engine::TweenBase* tween) {
        if (self) self->CameraMoveComplete(tween);
    });
    mTriggerReveals.clear();
    mTriggerRevealRoutine = {};
    co_await engine::WaitSeconds{cRevealGlide};
    UnPause();
}

void FWorld::PlaySecretGet(bool force) {
    if (!FApp::SoundManager) return;
    if (!force && mGametime - mLastSecretGet <= cSecretGetInterval) return;
    mLastSecretGet = mGametime;
    PlaySound(cSecretGet);
}

// Effects and floating texts.

void FWorld::SpawnEffect(const std::string& animDefName, engine::GameObject* parent, engine::Vector2 position,
                         int sortingOrder, bool positionIsRelative) {
    FAnimDef* definition = FAnimDefManager::GetAnimDef(animDefName);
    if (!definition) {
        core::FLog::KilnWarning("No anim def for visual layer '" + animDefName + "' found.");
        return;
    }
    const int play = FAnimDefManager::GetAnimTypeID(cPlayAnim);
    if (play < 0) return;
    auto go = engine::GameObject::Create("Effect_" + animDefName, parent);
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->SetSortingLayer(cEffectSortingLayer);
    sprite->SetSortingOrder(sortingOrder);
    if (positionIsRelative)
        go->SetLocalPosition({position.x, position.y, 0.0f});
    else
        go->SetPosition({position.x, position.y, 0.0f});
    go->SetLocalRotation({1.0f, 0.0f, 0.0f, 0.0f});
    go->SetSiblingIndex(0);
    auto effect = engine::Make<FAnimationController>(animDefName, definition, go.Get());
    effect->SetFacing(AnimFacing::DOWN, true);
    effect->PlayAnim(play, false);
    mActiveEffects.push_back(effect);
}

void FWorld::SpawnEffect(const std::string& animDefName, engine::Vector2 position, int sortingOrder) {
    SpawnEffect(animDefName, Owner(), position, sortingOrder, false);
}

void FWorld::SpawnEffect(const std::string& animDefName, FUnit* unit, engine::Vector2 offset, int sortingOrder) {
    if (!unit || !unit->GO()) return;
    const engine::Vector3 p = unit->Position();
    SpawnEffect(animDefName, unit->GO(), {p.x + offset.x, p.y + offset.y}, sortingOrder, false);
}

void FWorld::SpawnFlyOffText(const std::string& text, engine::Vector3 position, engine::Vector2 offset) {
    ui2d::FStage* stage = mRenderStage.Get();
    if (!stage) return;
    auto holder = engine::Make<ui2d::FNode>("FlyoffText_" + std::to_string(mFlyoffTexts.size()));
    stage->AddChild(holder.Get());
    auto label = engine::Make<text::FLabel>("DefaultStyle", text, cFlyoffPointSize, false, true, false);
    label->SetColor(engine::Color::White());
    holder->AddChild(label.Get());
    const engine::Vector3 screen = GetScreenPosition(position);
    holder->DockInside(stage, ui2d::InnerDock::Center, cFlyoffWidth, cFlyoffHeight, screen.x, screen.y);
    label->DockInside(holder.Get(), ui2d::InnerDock::Center, cFlyoffWidth, cFlyoffHeight, offset.x, offset.y);
    engine::TweenEngine::To(label.Get(), "y", label->y() + cFlyoffRise, cFlyoffSeconds);
    engine::TweenEngine::To(label.Get(), "Alpha", 0.0f, cFlyoffSeconds)->SetEase(engine::Ease::CircIn);
    engine::Weak<FWorld> self(this);
    engine::Weak<ui2d::FNode> weakHolder(holder.Get());
    engine::TweenEngine::To(label.Get(), "Color", cFlyoffRed, cMusicFade)->SetEase(engine::Ease::CircIn);
    engine::TweenEngine::NewSequence()->AppendInterval(cFlyoffSeconds)->AppendCallback([self, weakHolder] {
        ui2d::FNode* node = weakHolder.Get();
        if (!node) return;
        if (self) std::erase_if(self->mFlyoffTexts, [node](const auto& n) { return n.Get() == node; });
        ui2d::FNode::Cleanup(node);
    });
    mFlyoffTexts.push_back(holder);
}

// Dialogue and health.

void FWorld::TryShowDialogue(const std::string& world, const std::string& unit, FUnit* unitTarget) {
    FDialogueManager* dialogue = FApp::DialogManager.get();
    IWorldPage* page = WorldPage();
    if (!dialogue || !page) return;
    const std::vector<const FDialogueLine*> lines = dialogue->GetDialogLines(world, unit, true);
    if (lines.empty()) return;
    FUnit* target = unitTarget ? unitTarget : Player.Get();
    int placement = cDialogueTop;
    if (engine::Camera* camera = mCamera.Get(); camera && Player)
        if (camera->WorldToViewportPoint(Player->Position()).y >= cUpperHalf) placement = cDialogueBottom;
    page->DisplayDialogue(lines, target, placement);
}

void FWorld::TryShowDialogue(FUnit* unit) {
    if (!unit || !unit->ProtoUnit || !mProtoWorld) return;
    TryShowDialogue(mProtoWorld->Name(), unit->ProtoUnit->Name(), unit);
}

void FWorld::FillPlayerHealth() {
    FUnit* player = Player.Get();
    if (!player) return;
    if (const FPlayerStats* stats = FApp::PlayerStats.get()) player->SetHP(stats->MaxHealth());
    PlaySound(cHealthPickup);
    if (IWorldPage* page = WorldPage()) page->BounceHealth();
}

}  // namespace game
