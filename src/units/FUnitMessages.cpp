/*
 * Delivers messages between units and carries out the built-in ones, chiefly for doors and
 * triggers. A message goes to the recipient's AI first, then to the built-in handling, and is then
 * passed on to the units named in the start data. Delivery is synchronous, so a handler may run
 * further handlers before the sender gets its answer. Triggers gather the units that set them off
 * and open the door once enough are present. Doors open and close by sending themselves a message,
 * which lets the AI and the forwarding take part, and an unforced opening may first switch the
 * player to the required character.
 */
#include <algorithm>

#include "anim/sprites/FAnimationController.h"
#include "app/FApp.h"
#include "app/FPlayerStats.h"
#include "data/FProtoUnit.h"
#include "data/FProtoUnitStartData.h"
#include "units/FUnit.h"
#include "units/FUnitAIBase.h"
#include "world/FRoom.h"
#include "world/FWorld.h"
#include "world/IWorldPage.h"

namespace game {

namespace {

constexpr std::string_view cNoReveal = "NoReveal";
constexpr std::string_view cForwarded = "Forwarded";
// Contains the mark that DataHas looks for; the bar separates it from data already there.
constexpr std::string_view cForwardedSuffix = "|Forwarded";
/// The character every new save slot starts with, always available.
constexpr std::string_view cStartCharacter = "Garrick";

FPlayerStats* Stats() {
    return FApp::PlayerStats.get();
}

/// A named character that is not the current one and that the player can become.
bool CanBecome(const std::string& character) {
    if (character.empty() || !Stats()) return false;
    if (character == Stats()->CurrentCharacter()) return false;
    return character == cStartCharacter || Stats()->HasCollectible(character);
}

/// The comma-separated names, each trimmed, empty ones left out.
std::vector<std::string> SplitNames(std::string_view text) {
    constexpr std::string_view cBlank = " \t\r\n";
    std::vector<std::string> names;
    std::size_t start = 0;
    // The end position itself is allowed, so text after the last comma is still read. " a, ,b"
    // yields "a" and "b": the blank middle piece has no first character to keep.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        std::string_view piece = text.substr(start, comma - start);
        const std::size_t first = piece.find_first_not_of(cBlank);
        if (first != std::string_view::npos) {
            piece = piece.substr(first, piece.find_last_not_of(cBlank) - first + 1);
            names.emplace_back(piece);
        }
        start = comma + 1;
    }
    return names;
}

}  // namespace

bool FUnit::SendMessage(FUnit* recipient, std::string_view msg, std::string_view data) {
    if (!recipient) return false;
    FUnitMessage m{ID, recipient->ID, std::string(msg), std::string(data)};
    return recipient->ProcessMessage(m);
}

// If the AI handles the message, neither the built-in handling nor the forwarding happens. The
// answer speaks for this unit alone; what forwarded units answer is dropped.
bool FUnit::ProcessMessage(FUnitMessage& m) {
    if (engine::Ref<FUnitAIBase> ai = mAI)
        if (ai->ProcessMessage(m)) return true;
    const bool handled = HandleOwnMessage(m);
    // A forwarded message is not forwarded again, so two units that name each other cannot loop.
    if (!m.DataHas(cForwarded)) TryForwardMessage(m);
    return handled;
}

bool FUnit::HandleOwnMessage(FUnitMessage& m) {
    const std::string& msg = m.Message;
    FWorld* world = World();
    if (msg == "Interact") {
        if (world) world->TryShowDialogue(this);
    } else if (msg == "Lock") {
        SetDoorLocked(true);
    } else if (msg == "Unlock") {
        SetDoorLocked(false);
    } else if (msg == "OpenDoor") {
        OpenDoorImmediate();
    } else if (msg == "CloseDoor") {
        CloseDoorImmediate();
    } else if (msg == "Trigger") {
        // With two triggers counted before the reveal, the pending count is 2. The first message
        // marked NoReveal lowers it to 1 and does nothing more; the second reaches 0 and tests.
        // Counting the senders again here would toggle them back out.
        if (m.DataHas(cNoReveal) && mTriggerRevealsPending > 0) {
            // The reveal of triggers counted when they first came: only the count is tested, once, by the last.
            if (--mTriggerRevealsPending == 0) TestTriggerCount();
        } else if (!m.DataHas(cNoReveal) && NeedsReveal()) {
            // A unit that does not count early leaves the pending number alone, so with none
            // pending the marked message later takes the plain Trigger path and is counted there.
            if (CountsTriggersBeforeReveal()) {
                CountTriggeringUnit(m.SenderID);
                ++mTriggerRevealsPending;
            }
            // The world is set here, because NeedsReveal answers false without one.
            world->TryTriggerReveal(this, "Trigger");
        } else {
            Trigger(m.SenderID);
        }
    } else if (msg == "FakeOpen") {
        PlayAnim("Idle_CrackedOpen", true);
    } else if (msg == "Close") {
        if (IsPlayingAnim("Idle_CrackedOpen"))
            PlayAnim("Close_CrackedOpen", false);
        else
            PlayAnim("Close", false);
    } else if (msg == "FlashUIButton") {
        if (!m.Data.empty())
            if (IWorldPage* page = FWorld::WorldPage()) page->FlashButton(m.Data);
    } else if (msg == "Collected") {
        if (FUnit* item = world ? world->GetUnitByID(m.SenderID) : nullptr) AddFloatyLoot(item);
    } else {
        return false;
    }
    return true;
}

// No reveal is needed in the room being played, nor for a unit elsewhere that is drawn and on
// screen.
bool FUnit::NeedsReveal() const {
    FWorld* world = World();
    if (!world || Room() == world->CurrentRoom()) return false;
    return !(mAnimController && mAnimController->GO() && IsOnScreen());
}

void FUnit::TryForwardMessage(FUnitMessage& m) {
    const std::vector<int>* targets = TryGetForwardUnits();
    FWorld* world = World();
    if (!targets || !world) return;
    // The mark is added to the caller's message in place, before delivery, so that recipients see
    // it. SenderID stays that of the original sender, and a forwarded "Trigger" therefore counts
    // that unit, not the forwarder.
    m.Data += cForwardedSuffix;
    // Copied so that recipients' handlers cannot disturb the loop by changing the cached list.
    const std::vector<int> ids = *targets;
    for (int id : ids)
        if (FUnit* unit = world->GetUnitByID(id)) unit->ProcessMessage(m);
}

const std::vector<int>* FUnit::TryGetForwardUnits() {
    if (mUnitsToForwardMessages) return &*mUnitsToForwardMessages;
    FWorld* world = World();
    if (!mStartData || !world) return nullptr;
    const std::optional<std::string> text = mStartData->GetObjectProperty<std::string>("ForwardMessagesTo");
    if (!text) return nullptr;
    std::vector<int> ids;
    for (const std::string& name : SplitNames(*text))
        for (FUnit* unit : world->GetUnitsByName(name)) ids.push_back(unit->ID);
    // An empty list is looked for again at the next message: the named units may not have spawned yet.
    if (ids.empty()) return nullptr;
    // IDs are kept instead of pointers, so a unit that has since left is skipped at delivery. The
    // first non-empty result stays: namesakes that spawn later are not picked up.
    mUnitsToForwardMessages = std::move(ids);
    return &*mUnitsToForwardMessages;
}

void FUnit::Trigger(int unitID) {
    CountTriggeringUnit(unitID);
    TestTriggerCount();
}

// Works as a toggle: unit 7 triggering once gives the list [7], and triggering again empties it. A
// unit whose AI says it does not count is taken out if present but not added. Unknown IDs change
// nothing.
void FUnit::CountTriggeringUnit(int unitID) {
    FWorld* world = World();
    FUnit* unit = world ? world->GetUnitByID(unitID) : nullptr;
    if (!unit) return;
    const auto found = std::find(mTriggeringUnits.begin(), mTriggeringUnits.end(), unitID);
    const bool wasIn = found != mTriggeringUnits.end();
    if (wasIn) mTriggeringUnits.erase(found);
    if (unit->AI() && !unit->AI()->CountsAsTriggering()) return;
    if (!wasIn) mTriggeringUnits.push_back(unitID);
}

void FUnit::TestTriggerCount() {
    // At least 1, since a need of 0 would be met by an empty list.
    const int needed = std::max(1, mStartData ? mStartData->GetObjectProperty<int>("TriggersNeeded") : 0);
    if (static_cast<int>(mTriggeringUnits.size()) < needed) return;
    if (FWorld* world = World()) world->PlaySecretGet(false);
    // Forced, so neither a lock nor a character requirement holds the door back.
    OpenDoor(true);
    if (IsTag("ShowHelperArrow")) SpawnHelperArrow();
}

void FUnit::SpawnHelperArrow() {
    FWorld* world = World();
    if (!world) return;
    int arrowID = -1;
    if (world->SpawnUnitAtPosition("HelperArrow", mTilePosition, arrowID, false) != FRoom::SpawnUnitResult::Success)
        return;
    FUnit* arrow = world->GetUnitByID(arrowID);
    if (!arrow) return;
    arrow->FacePosition(mTilePosition + BackFP2());
    // So that nothing takes the arrow for a living unit.
    arrow->mDying = true;
}

void FUnit::SetDoorLocked(bool locked) {
    mLocked = locked;
    SetIdle(locked ? "Idle_Locked" : "Idle", false, true);
}

// Obstructing is taken as closed. Opening is unforced and may be refused; closing returns true
// whatever the message's answer.
bool FUnit::ToggleDoor() {
    if (!IsTag("Door")) return false;
    if (mObstructs) return OpenDoor(false);
    CloseDoor();
    return true;
}

bool FUnit::CloseDoor() {
    SendMessage(this, "CloseDoor", "");
    return true;
}

// True if the requirements are met, if need be after switching the player, who then stays the new
// character. If the switch is not enough, the previous character is restored and the dialogue
// shown.
bool FUnit::TryRequiredCharacterForDoor() {
    if (!ProtoUnit || ProtoUnit->CheckInteractRequirements()) return true;
    FWorld* world = World();
    const std::string character = ProtoUnit->GetInteractRequirementsRequiredCharacter();
    if (!CanBecome(character) || !world) {
        if (world) world->TryShowDialogue(this);
        return false;
    }
    const std::string previous = Stats()->CurrentCharacter();
    world->SetPlayerCharacter(character, false);
    if (ProtoUnit->CheckInteractRequirements()) return true;
    world->SetPlayerCharacter(previous, false);
    world->TryShowDialogue(this);
    return false;
}

bool FUnit::OpenDoor(bool force) {
    if (!force) {
        if (!TryRequiredCharacterForDoor()) return false;
        FRoom* room = Room();
        // The room is asked to unlock only after the character check has passed, and only for a
        // locked door.
        if (mLocked && !(room && room->UnlockDoor(this))) return false;
    }
    SendMessage(this, "OpenDoor", "");
    return true;
}

// Looks at the lock, the running animation and the key cards without using a card up. Character
// requirements are not considered here.
bool FUnit::CanBeOpened() const {
    if (IsPlayingAnim("Open")) return false;
    if (!mLocked) return true;
    return ProtoUnit && ProtoUnit->KeycardUnlockable() && Stats() && Stats()->KeyCards() != 0;
}

void FUnit::OpenDoorImmediate() {
    // If the animation cannot start, the door stays as it is and keeps obstructing.
    if (!PlayAnim("Open", false)) return;
    SetIdle("Idle_Open", false, false);
    SetObstructs(false);
    FWorld* world = World();
    if (!world) return;
    world->TryDoorTransition(this);
    // Removal is delayed by the animation's length, so that the opening can be seen.
    if (!IsTag("KeepAliveAfterOpen")) world->RemoveUnit(this, GetCurrentAnimLength());
}

void FUnit::CloseDoorImmediate() {
    SetObstructs(true);
    PlayAnim("Close", true);
}

bool FUnit::CanOpen(const FUnit* targetUnit) const {
    return targetUnit && targetUnit->ProtoUnit && targetUnit->ProtoUnit->CheckInteractRequirements();
}

// The same try-and-restore as for doors, but for the player unit and without dialogue. It answers
// false when the required character is already the current one, because CanBecome rejects that.
bool FUnit::TrySwitchToRequiredCharacter(const FProtoUnit* targetUnit) {
    FWorld* world = World();
    if (!IsPlayer || !targetUnit || !world) return false;
    const std::string character = targetUnit->GetInteractRequirementsRequiredCharacter();
    if (!CanBecome(character)) return false;
    const std::string previous = Stats()->CurrentCharacter();
    world->SetPlayerCharacter(character, false);
    if (targetUnit->CheckInteractRequirements()) return true;
    world->SetPlayerCharacter(previous, false);
    return false;
}

void FUnit::EnableInput(bool enable) {
    if (mAI) mAI->SetInputEnabled(enable);
}

bool FUnit::InputEnabled() const {
    // A unit without an AI reports input as enabled, and EnableInput has no effect on it.
    return mAI ? mAI->InputEnabled() : true;
}

}  // namespace game
