// Boss encounters, trigger reveals, loot fanfares, the secret jingle, effects, floating texts, dialogue, health
// and the scripted endings.

#include <algorithm>

#include "anim/audio/FSoundManager.h"
#include "anim/defs/FAnimDef.h"
#include "anim/defs/FAnimDefManager.h"
#include "anim/sprites/FAnimationController.h"
#include "app/FApp.h"
#include "app/FGameUtil.h"
#include "app/FPlayerStats.h"
#include "core/FLog.h"
#include "data/FDialogueManager.h"
#include "data/FProtoUnit.h"
#include "data/FProtoUnitManager.h"
#include "data/FProtoUnitStartData.h"
#include "data/FProtoWorld.h"
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenEngine.h"
#include "text/FLabel.h"
#include "text/FLoc.h"
#include "ui2d/FStage.h"
#include "units/FUnit.h"
#include "units/FUnitAIBase.h"
#include "world/FTile.h"
#include "world/FWorld.h"
#include "world/IWorldPage.h"

namespace game {

namespace {

constexpr std::string_view cBossTheme = "BossTheme";
constexpr std::string_view cSecretGet = "SecretGet";
constexpr std::string_view cSuccessSound = "UISuccess";
constexpr std::string_view cHealthPickup = "HealthPickup";
// Sent as the data of the message with which DoTriggerReveal sets off a door.
constexpr std::string_view cNoReveal = "NoReveal";
constexpr std::string_view cPlayAnim = "Play";
constexpr std::string_view cEffectNamePart = "_EffectAnim_";
constexpr std::string_view cFanfareIntro = "Fanfare_Intro";
constexpr std::string_view cFanfareIdle = "Fanfare_Idle";
constexpr std::string_view cFanfareOutro = "Fanfare_Outro";
constexpr std::string_view cIdle = "Idle";
constexpr std::string_view cPlaySecretGetTag = "PlaySecretGet";
constexpr std::string_view cLootRevealName = "LootReveal";
/// The last find of the dungeon, whose fanfare waits on the dungeon-complete page.
constexpr std::string_view cDungeonCompleteLoot = "Crispel";
constexpr int cLootRevealSortingOrder = 120;
constexpr float cLootRevealHeight = 1.25f;
// Gives the zoom on the player a head start before the loot appears.
constexpr float cLootZoomWait = 0.5f;
constexpr float cLootGrowSeconds = 0.25f;
constexpr float cLootHoldSeconds = 1.25f;
constexpr float cLootShowSeconds = 1.0f;
constexpr float cLootShrinkSeconds = 0.375f;
/// The scripted endings wait this long of frame time for input to come back.
constexpr float cEndingInputWait = 2.0f;
constexpr float cEndingRise = 6.0f;
constexpr float cEndingSeconds = 6.0f;
// Shorter than the rise, so the page is fully dimmed for the last two of its six seconds.
constexpr float cEndingDimSeconds = 4.0f;
// Also the time in which a fly-off text turns red.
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

// Does nothing while there is no sound manager, so callers needn't check.
void PlaySound(std::string_view name) {
    if (FSoundManager* sound = FApp::SoundManager.get()) sound->PlaySoundSet(name);
}

}  // namespace

// Boss encounters.

void FWorld::BeginBossEncounter(FUnit* boss) {
    IWorldPage* page = WorldPage();
    // The page is optional: without one the music still changes and the encounter still counts as
    // begun.
    if (page) page->ShowBossHealth(true);
    if (page && boss && boss->ProtoUnit) {
        page->SetBossName(text::FLoc::GetString(boss->ProtoUnit->Name() + ".Name", false));
        // Both numbers are one lower than the real ones, so the bar is empty while the boss has 1
        // health left: 10 of 10 shows as 9 of 9, and 1 of 10 as 0 of 9.
        page->SetBossHealth(boss->HP() - 1, boss->ProtoUnit->Health() - 1);
    }
    if (FSoundManager* sound = FApp::SoundManager.get())
        sound->PlayMusic(cBossTheme, cMusicFade, cMusicFade, true, 0.0f);
    mBossEncounter = true;
}

// After a loss the level's music returns at once. After a win the room's encounter is completed,
// the boss music fades under the fanfare, and the level's music waits until the fanfare has had
// its time.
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
    // The delay can outlast the world, so the callback holds it weakly and does nothing once it is
    // gone.
    DelayExecute(cBossWinMusicDelay, [self = engine::Weak<FWorld>(this)] {
        if (self) self->CompleteBossEncounterWin();
    });
}

void FWorld::CompleteBossEncounterWin() {
    PlayLevelMusic(0.0f);
}

// Trigger reveals.

void FWorld::TryTriggerReveal(FUnit* door, const std::string& messageToSend) {
    if (!door) return;
    // The queue holds a reference to the door, so the door lives until its reveal has been shown.
    mTriggerReveals.push_back({engine::Ref<FUnit>(door), messageToSend});
    // One running routine serves the whole queue, so doors set off together share a single tour of
    // the camera.
    if (!mTriggerRevealRoutine) mTriggerRevealRoutine = StartTask(DoTriggerReveal());
}

// Pauses the world, sorts the queued doors by room and visits each room in turn, sending the doors
// their messages while they are in view. It then goes back to the room it started from and to the
// player.
engine::Task FWorld::DoTriggerReveal() {
    // Without a living player there is nobody to return the camera to, so the queue is dropped and
    // nothing is paused.
    if (!Player || !Player->AliveAndWell()) {
        mTriggerReveals.clear();
        co_return;
    }
    // Besides blocking manual zoom, this flag is what lets CameraMoveComplete give the input back
    // at the end.
    mCameraTweening = true;
    mInputEnabled = false;
    Pause(true, false);
    PlaySecretGet(false);
    // Doors set off during this wait still join the batch, since the queue is read afterwards.
    co_await engine::WaitSeconds{cRevealGlide};

    // Held weakly, as the room may be gone by the time the tour ends.
    engine::Weak<FRoom> startRoom(CurrentRoom());
    // Reveals asked for from here on wait for the next batch: this one is grouped now.
    std::vector<std::pair<engine::Weak<FRoom>, std::vector<FUnitTriggerRevealDesc>>> groups;
    for (const FUnitTriggerRevealDesc& reveal : mTriggerReveals) {
        // Reveals whose door has no room land in a group with a null room, which the loop below
        // skips.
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
        // The camera aims at the middle of the group: doors at x 4 and 8 give 6. A group is
        // created together with its first reveal, so the division is never by zero.
        for (const auto& reveal : reveals) centre += reveal.Unit->Position();
        centre /= static_cast<float>(reveals.size());
        centre.z = 0.0f;
        const bool elsewhere = room != CurrentRoom();
        if (elsewhere) {
            // The change of room is hidden behind a dimmed page.
            DimPage(1.0f, cDimSeconds);
            co_await engine::WaitSeconds{cDimSeconds};
            if (!weakRoom) continue;
            // The pause is lifted for a single update of zero length, then set again before the
            // room is shown.
            UnPause();
            room->DoUpdate(0.0f);
            Pause(true, false);
            SetCurrentRoom(room, false, false);
            DimPage(0.0f, cDimSeconds);
            co_await engine::WaitSeconds{cDimSeconds};
            // Another room is shown at the normal zoom, while the doors of the current room get a
            // close-up.
            MoveCameraToPosition(centre, cDefaultCameraOrthographicSize, nullptr);
        } else {
            MoveCameraToPosition(centre, cZoomedInOrthographicSize, nullptr);
        }
        co_await engine::WaitSeconds{cRevealGlide};
        // The messages go out only now, after the camera's wait, so that what they set off happens
        // in view. They are handed straight to each door.
        for (const auto& reveal : reveals) {
            FUnitMessage message;
            message.SenderID = 0;
            message.RecipientID = reveal.Unit->ID;
            message.Message = reveal.Message;
            message.Data = std::string(cNoReveal);
            reveal.Unit->ProcessMessage(message);
        }
        PlaySound(cSuccessSound);
        // A room the player isn't in stays on show twice as long.
        const float show = elsewhere ? cRevealShowOther : cRevealShowHere;
        co_await engine::WaitSeconds{show};
        // Checked again because the room may have gone during the wait just before.
        if (elsewhere && weakRoom) {
            room->RemovePendingUnits();
            if (FPlayerStats* stats = FApp::PlayerStats.get()) stats->AddPendingSaveRoom(room);
        }
    }
    // Goes back only if the tour ended elsewhere; with every door in the starting room there is no
    // dimming at all.
    if (startRoom && CurrentRoom() != startRoom.Get()) {
        DimPage(1.0f, cDimSeconds);
        co_await engine::WaitSeconds{cDimSeconds};
        // The weak reference is tested once more, since the starting room may have gone while the
        // page dimmed.
        if (startRoom) SetCurrentRoom(startRoom.Get(), false, false);
        DimPage(0.0f, cDimSeconds);
        co_await engine::WaitSeconds{cDimSeconds};
    }
    const engine::Vector3 playerPos = Player ? Player->Position() : engine::Vector3(0.0f);
    engine::Weak<FWorld> self(this);
    // CameraMoveComplete clears the tweening flag and gives back the input that was switched off
    // at the start, except in a boss room.
    MoveCameraToPosition(playerPos, cDefaultCameraOrthographicSize, [self](engine::TweenBase* tween) {
        if (self) self->CameraMoveComplete(tween);
    });
    mTriggerReveals.clear();
    mTriggerRevealRoutine = {};
    // The world stays paused while the camera travels back.
    co_await engine::WaitSeconds{cRevealGlide};
    UnPause();
}

// Loot fanfares.

void FWorld::TryFanfareLootReveal(const std::string& protoName, Action fanfareCompleteAction) {
    // For an unknown prototype no task starts, and the completion action isn't called either.
    const FProtoUnit* proto = FApp::ProtoUnitManager ? FApp::ProtoUnitManager->GetProtoUnit(protoName, true) : nullptr;
    if (proto) mTasks.push_back(StartTask(DoFanfareLootReveal(proto, std::move(fanfareCompleteAction))));
}

// Holds the world while the player strikes a pose and the loot pops up overhead, then undoes it in
// reverse: zoom out, loot away, pose ended, pause and input released. The action comes last, when
// control is back.
engine::Task FWorld::DoFanfareLootReveal(const FProtoUnit* proto, Action action) {
    Pause(true, false);
    mInputEnabled = false;
    FUnit* player = Player.Get();
    if (player) {
        if (FUnitAIBase* ai = player->AI()) ai->StopActions();
        // The middle animation loops, so the pose lasts as long as the rest of the scene needs.
        // EndCurrentLoop further down lets the queue move on to the outro and then to the ordinary
        // idle.
        player->PlayAnim(cFanfareIntro, false, std::nullopt, true);
        player->QueueAnim(cFanfareIdle, true);
        player->QueueAnim(cFanfareOutro, false);
        player->QueueAnim(cIdle, true);
    }
    // Tagged loot gets the secret jingle, forced, so that one played shortly before can't silence
    // it.
    if (proto->IsTag(cPlaySecretGetTag))
        PlaySecretGet(true);
    else
        PlaySound(cSuccessSound);
    const engine::Vector3 playerPos = player ? player->Position() : engine::Vector3(0.0f);
    ZoomInToPosition(playerPos, nullptr);
    co_await engine::WaitSeconds{cLootZoomWait};

    // Weak, because the unit has to be looked up again after each wait and may have been removed
    // by then.
    engine::Weak<FUnit> reveal;
    if (FRoom* room = CurrentRoom()) {
        auto record = std::make_shared<FProtoUnitStartData>();
        record->Name = std::string(cLootRevealName);
        record->ProtoUnit = proto->Name();
        record->IsFanfareReveal = true;
        record->Position = Player ? Player->TilePosition() : math::FPoint2::invalid;
        // The loot is a real unit staged in the room, built from a start record made on the spot;
        // RemoveUnit takes it out again below.
        if (FUnit* unit = room->MakeStagedUnit(record)) {
            reveal = engine::Weak<FUnit>(unit);
            unit->SetAI("");
            unit->SetSortingOrder(cLootRevealSortingOrder);
            if (engine::GameObject* go = unit->GO()) {
                const engine::Vector3 above = Player ? Player->Position() : unit->Position();
                go->SetPosition(above + engine::Vector3(0.0f, cLootRevealHeight, 0.0f));
                // Starts at nothing and grows to full size; the BackOut ease swells slightly past
                // it before settling.
                go->SetLocalScale(engine::Vector3(0.0f));
                engine::TweenEngine::To(go, "LocalScale", engine::Vector3(1.0f), cLootGrowSeconds)
                    ->SetEase(engine::Ease::BackOut);
            }
        }
    }
    co_await engine::WaitSeconds{cLootHoldSeconds};

    if (proto->Name() == cDungeonCompleteLoot && ShowDungeonComplete) {
        ShowDungeonComplete("");
        while (Paused()) co_await engine::NextFrame();
    }
    co_await engine::WaitSeconds{cLootShowSeconds};

    ZoomOut();
    // The loot shrinks while the camera pulls back. If the unit has already gone, the scene simply
    // goes on.
    if (FUnit* unit = reveal.Get())
        if (engine::GameObject* go = unit->GO())
            engine::TweenEngine::To(go, "LocalScale", engine::Vector3(0.0f), cLootShrinkSeconds)
                ->SetEase(engine::Ease::BackIn);
    co_await engine::WaitSeconds{cLootShrinkSeconds};

    // Removed only after the wait for the shrinking, so it doesn't vanish at full size.
    if (FUnit* unit = reveal.Get()) RemoveUnit(unit, 0.0f);
    if (Player)
        if (FAnimationController* anim = Player->AnimController()) anim->EndCurrentLoop();
    co_await engine::WaitSeconds{cLootShrinkSeconds};

    const IWorldPage* page = WorldPage();
    // If a dialogue is on screen, the pause is left in place while it is read. Input comes back
    // either way.
    if (!page || !page->DialogueOnScreen()) UnPause();
    mInputEnabled = true;
    if (action) action();
}

// Stays silent if the last jingle lies no more than cSecretGetInterval back in game time, unless
// forced. A forced one restarts the interval too. Without a sound manager the time isn't touched.
void FWorld::PlaySecretGet(bool force) {
    if (!FApp::SoundManager) return;
    if (!force && mGametime - mLastSecretGet <= cSecretGetInterval) return;
    mLastSecretGet = mGametime;
    PlaySound(cSecretGet);
}

// Effects and floating texts.

engine::GameObject* FWorld::MakeEffectObject(const std::string& animDefName, engine::GameObject* parent,
                                             int sortingOrder, std::string_view animType, FAnimDef*& definition,
                                             int& type) {
    // The caller may use definition and type only if an object comes back: on failure definition
    // can be null, and type can be unset or negative.
    definition = FAnimDefManager::GetAnimDef(animDefName);
    if (!definition) {
        core::FLog::KilnWarning("No anim def for visual layer '" + animDefName + "' found.");
        return nullptr;
    }
    type = FAnimDefManager::GetAnimTypeID(animType);
    // An animation name that isn't known gives a negative id, and no object is made for it.
    if (type < 0) return nullptr;
    const std::string worldName = mProtoWorld ? mProtoWorld->Name() : std::string();
    auto go = engine::GameObject::Create(worldName + std::string(cEffectNamePart) + animDefName, parent);
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->SetSortingLayer(cEffectSortingLayer);
    sprite->SetSortingOrder(sortingOrder);
    go->SetLocalRotation({1.0f, 0.0f, 0.0f, 0.0f});
    go->SetSiblingIndex(0);
    return go.Get();
}

// The effect plays once, and its controller is kept in mActiveEffects. With positionIsRelative the
// position is an offset from the parent, otherwise a place in the world; the parent is the same in
// both cases.
void FWorld::SpawnEffect(const std::string& animDefName, engine::GameObject* parent, engine::Vector2 position,
                         int sortingOrder, bool positionIsRelative) {
    FAnimDef* definition = nullptr;
    int play = -1;
    engine::GameObject* go = MakeEffectObject(animDefName, parent, sortingOrder, cPlayAnim, definition, play);
    if (!go) return;
    if (positionIsRelative)
        go->SetLocalPosition({position.x, position.y, 0.0f});
    else
        go->SetPosition({position.x, position.y, 0.0f});
    auto effect = engine::Make<FAnimationController>(animDefName, definition, go);
    effect->SetFacing(AnimFacing::DOWN, true);
    effect->PlayAnim(play, false);
    mActiveEffects.push_back(effect);
}

// Plays a looping animation in the current room and hands the controller to the caller instead of
// listing it in mActiveEffects, so the caller has to hold on to it. An empty reference means that
// there was no room, definition or animation.
engine::Ref<FAnimationController> FWorld::SpawnDiscreteAnimation(const std::string& animDefName, int sortingOrder,
                                                                 const std::string& animName) {
    FRoom* room = CurrentRoom();
    if (!room) return {};
    FAnimDef* definition = nullptr;
    int type = -1;
    // Looked up first, so that a definition without the animation makes no object.
    FAnimDef* found = FAnimDefManager::GetAnimDef(animDefName);
    const int wanted = FAnimDefManager::GetAnimTypeID(animName);
    // An unknown definition passes this test on purpose of the check order: MakeEffectObject then
    // logs the warning and returns null.
    if (found && (wanted < 0 || !found->HasAnim(wanted))) return {};
    engine::GameObject* go = MakeEffectObject(animDefName, &room->Go(), sortingOrder, animName, definition, type);
    if (!go) return {};
    auto animation = engine::Make<FAnimationController>(animDefName, definition, go);
    animation->SetFacing(AnimFacing::DOWN, true);
    animation->PlayAnim(type, true);
    return animation;
}

void FWorld::SpawnEffect(const std::string& animDefName, engine::Vector2 position, int sortingOrder) {
    SpawnEffect(animDefName, Owner(), position, sortingOrder, false);
}

// The unit's object is the parent, so the effect moves along with it. The start point is worked
// out in world coordinates, hence the false at the end.
void FWorld::SpawnEffect(const std::string& animDefName, FUnit* unit, engine::Vector2 offset, int sortingOrder) {
    if (!unit || !unit->GO()) return;
    const engine::Vector3 p = unit->Position();
    SpawnEffect(animDefName, unit->GO(), {p.x + offset.x, p.y + offset.y}, sortingOrder, false);
}

void FWorld::SpawnFlyOffText(const std::string& text, engine::Vector3 position, engine::Vector2 offset) {
    ui2d::FStage* stage = mRenderStage.Get();
    if (!stage) return;
    // Two nodes share the work: the holder is shifted when the camera moves, while the label
    // inside it rises and fades. With a single node the two movements would overwrite each other.
    auto holder = engine::Make<ui2d::FNode>("FlyoffText_" + std::to_string(mFlyoffTexts.size()));
    stage->AddChild(holder.Get());
    auto label = engine::Make<text::FLabel>("DefaultStyle", text, cFlyoffPointSize, false, true, false);
    label->SetColor(engine::Color::White());
    holder->AddChild(label.Get());
    const engine::Vector3 screen = GetScreenPosition(position);
    holder->DockInside(stage, ui2d::InnerDock::Center, cFlyoffWidth, cFlyoffHeight, screen.x, screen.y);
    label->DockInside(holder.Get(), ui2d::InnerDock::Center, cFlyoffWidth, cFlyoffHeight, offset.x, offset.y);
    engine::TweenEngine::To(label.Get(), "y", label->y() + cFlyoffRise, cFlyoffSeconds);
    // CircIn starts slowly, so the text stays readable for most of its rise and fades quickly at
    // the end.
    engine::TweenEngine::To(label.Get(), "Alpha", 0.0f, cFlyoffSeconds)->SetEase(engine::Ease::CircIn);
    engine::Weak<FWorld> self(this);
    engine::Weak<ui2d::FNode> weakHolder(holder.Get());
    engine::TweenEngine::To(label.Get(), "Color", cFlyoffRed, cMusicFade)->SetEase(engine::Ease::CircIn);
    // Clears up once the rise is over. World and holder are both held weakly, as either may be
    // gone by then. The node leaves mFlyoffTexts before its cleanup, so SetCameraPosition no
    // longer shifts it.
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
    // Having no lines is an ordinary case: nothing is shown, and the page is left alone.
    const std::vector<const FDialogueLine*> lines = dialogue->GetDialogLines(world, unit, true);
    if (lines.empty()) return;
    // The player stands in as the target when the caller names no unit.
    FUnit* target = unitTarget ? unitTarget : Player.Get();
    int placement = cDialogueTop;
    if (engine::Camera* camera = mCamera.Get(); camera && Player)
        if (camera->WorldToViewportPoint(Player->Position()).y >= cUpperHalf) placement = cDialogueBottom;
    page->DisplayDialogue(lines, target, placement);
}

// Lines are looked up by the names of the world and of the unit's prototype, so units of one
// prototype share their dialogue.
void FWorld::TryShowDialogue(FUnit* unit) {
    if (!unit || !unit->ProtoUnit || !mProtoWorld) return;
    TryShowDialogue(mProtoWorld->Name(), unit->ProtoUnit->Name(), unit);
}

bool FWorld::HasDialogue(const FUnit* unit) const {
    return unit && unit->ProtoUnit && HasDialogue(unit->ProtoUnit->Name());
}

// Asks for the line at index 0; if there is none, the unit counts as having nothing to say.
bool FWorld::HasDialogue(const std::string& dialogueName) const {
    FDialogueManager* dialogue = FApp::DialogManager.get();
    return dialogue && mProtoWorld && dialogue->GetDialogLine(mProtoWorld->Name(), dialogueName, 0) != nullptr;
}

// The sound and the bounce come even if health was already full. Without player stats the health
// stays as it is, but both still happen.
void FWorld::FillPlayerHealth() {
    FUnit* player = Player.Get();
    if (!player) return;
    if (const FPlayerStats* stats = FApp::PlayerStats.get()) player->SetHP(stats->MaxHealth());
    PlaySound(cHealthPickup);
    if (IWorldPage* page = WorldPage()) page->BounceHealth();
}

// Scripted endings.

void FWorld::HackWinPrototype() {
    // The task is kept in mTasks, so it belongs to this world.
    mTasks.push_back(StartTask(DoHackWinPrototype()));
}

void FWorld::HackDoEnding() {
    mTasks.push_back(StartTask(DoHackDoEnding()));
}

// Checks once per frame whether input is back. After two seconds of frame time it returns anyway,
// so an ending can't hang on input that stays off.
engine::Task FWorld::WaitForInput() {
    float waited = 0.0f;
    while (!mInputEnabled && waited < cEndingInputWait) {
        co_await engine::NextFrame();
        waited += engine::Time::DeltaTime();
    }
}

engine::Task FWorld::DoHackWinPrototype() {
    // A named variable keeps the awaited task alive until it has finished.
    auto input = WaitForInput();
    co_await input;
    if (FUnit* player = Player.Get()) {
        player->PlayAnim(cFanfareIntro, false, std::nullopt, true);
        // Unlike in the loot fanfare, the middle animation doesn't loop here, so the outro follows
        // without a call to EndCurrentLoop.
        player->QueueAnim(cFanfareIdle, false);
        player->QueueAnim(cFanfareOutro, false);
    }
    PlaySound(cSuccessSound);
}

// Takes control from the player, lifts the camera while the page dims, and then replaces this
// world with the ending's.
engine::Task FWorld::DoHackDoEnding() {
    auto input = WaitForInput();
    co_await input;
    // Switched off only after WaitForInput, which waits for this same flag to be on.
    mInputEnabled = false;
    if (FUnit* player = Player.Get()) player->EnableInput(false);
    mCameraTweening = true;
    PlaySound(cFanfare);
    if (engine::Camera* camera = mCamera.Get()) {
        // Measured from where the camera is now and not clamped, so the view may rise past the
        // room's upper limit.
        const engine::Vector3 top = camera->Go().Position() + engine::Vector3(0.0f, cEndingRise, 0.0f);
        engine::TweenEngine::To(&camera->Go(), "Position", top, cEndingSeconds)->SetEase(engine::Ease::QuadInOut);
    }
    DimPage(1.0f, cEndingDimSeconds);
    // Lasts as long as the rise, so the world isn't destroyed in the middle of it.
    co_await engine::WaitSeconds{cEndingSeconds};
    // The ending world starts on the relay, which outlives this world and its tasks.
    FApp::DestroyWorld(false);
    FGameUtil::StartCoroutine(Init(std::string(cEndingWorld), std::nullopt));
}

}  // namespace game
