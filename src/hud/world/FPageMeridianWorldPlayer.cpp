// The play page's view of the player: hearts, coins, key cards, the characters and their special weapons, the
// secret lights, the map button's quest hints, and the HUD buttons.

#include <algorithm>

#include "anim/audio/FSoundManager.h"
#include "app/FApp.h"
#include "app/FPlayerState.h"
#include "app/FPlayerStats.h"
#include "app/OutfitHandler.h"
#include "core/FLog.h"
#include "data/FProtoQuest.h"
#include "data/FProtoQuestManager.h"
#include "data/FProtoUnit.h"
#include "data/FProtoUnitManager.h"
#include "data/FProtoWeapon.h"
#include "data/FProtoWeaponManager.h"
#include "data/FProtoWorld.h"
#include "data/FWorldManager.h"
#include "hud/FHUD.h"
#include "hud/world/FPageMeridianWorld.h"
#include "hud/world/FProximityLightsNode.h"
#include "hud/world/ICharacterList.h"
#include "menus/widgets/FUIPinballText.h"
#include "text/FLabelDropshadow.h"
#include "text/FLoc.h"
#include "ui2d/FSprite.h"
#include "ui2d/FUIButton.h"
#include "units/FUnit.h"
#include "world/FWorld.h"

namespace game {

namespace {

constexpr std::string_view cHeartFull = "HUDHeartFull.png";
constexpr std::string_view cHeartHalf = "HUDHeartHalf.png";
constexpr std::string_view cHeartEmpty = "HUDHeartEmpty.png";
// The picture's file name is the unit's name plus this suffix, so a unit called Orrin needs
// Orrin_Icon_Head.png; the weapon suffix below works the same way.
constexpr std::string_view cHeadSuffix = "_Icon_Head.png";
constexpr std::string_view cWeaponSuffix = "_Icon_Weapon.png";
constexpr std::string_view cNoHead = "BlackSquare.png";
constexpr std::string_view cWeaponActive = "Button003.png";
constexpr std::string_view cWeaponInactive = "Button002.png";
constexpr float cCoinCountSeconds = 1.0f;
constexpr engine::Color cArrowDisabled{0.5f, 0.5f, 0.5f, 1.0f};
constexpr engine::Vector2 cNoAmmoOffset{0.0f, 32.0f};

// The two characters with a special weapon, and what it switches between.
constexpr std::string_view cTobren = "Tobren";
constexpr std::string_view cTobrenSpecial = "Chillbar";
constexpr std::string_view cTobrenMelee = "BasicMelee";
constexpr std::string_view cOrrin = "Orrin";
constexpr std::string_view cOrrinRiding = "OrrinOnABike";

constexpr std::string_view cOpenSound = "UI.Inventory.Open";
constexpr std::string_view cButtonSound = "UIButton";

void PlaySound(std::string_view name) {
    if (FSoundManager* sound = FApp::SoundManager.get()) sound->PlaySoundSet(name);
}

FProtoUnit* ProtoUnitNamed(std::string_view name) {
    return FApp::ProtoUnitManager ? FApp::ProtoUnitManager->GetProtoUnit(name) : nullptr;
}

std::string CurrentCharacter() {
    return FApp::PlayerStats ? FApp::PlayerStats->CurrentCharacter() : std::string();
}

// Null without a player, so a non-null result also proves that FWorld::Player is set;
// DoSpecialWeaponButton relies on that when it uses the player without a check of its own.
FProtoUnit* PlayerProto() {
    return FWorld::Player ? FWorld::Player->ProtoUnit : nullptr;
}

/// Pushes one of the pages over the world by its HUD field; a page nobody has made yet is only logged.
void PushPageOverWorld(FUIPage* page, std::string_view field) {
    // Without a HUD the request is dropped silently; the field name serves only the log line for a
    // missing page.
    FHUD* hud = FApp::HUD.Get();
    if (!hud) return;
    if (!page) {
        core::FLog::KilnWarning("The HUD has no " + std::string(field) + " to open");
        return;
    }
    hud->PushPage(page, true, false);
}

}  // namespace

// Asked at the moment of each touch: false without a world, while the world takes no input, and
// while a dialogue is up.
bool FPageMeridianWorld::MenuButtonsEnabled() const {
    const FWorld* world = FWorld::Current();
    return world && world->InputEnabled() && !mDialogueOnScreen;
}

// ---- Player values ----

void FPageMeridianWorld::UpdatePlayerInfo(FPlayerState& stats) {
    // The hearts, coins, key cards and character name come from the state passed in, while the
    // last character, the ammunition, the lights and the quests are read from FApp::PlayerStats.
    // Both must describe the same player, or the panel mixes values.
    SyncHearts(stats);
    mCurrencyLabel->SetNumber(stats.Coins, cCoinCountSeconds, false, "");
    mKeyCardLabel->SetText(std::to_string(stats.KeyCards));
    OutfitHandler::HandleOutfitAdding(stats.Collectibles);
    if (FHUD* hud = FApp::HUD.Get())
        if (auto* picker = dynamic_cast<ICharacterList*>(hud->PageCharacterPicker.Get())) picker->InitCharacterList();
    SyncCurrentCharacter(stats.CurrentCharacter);
    SyncProximityLights(stats);
    SyncQuestMarkers();
}

void FPageMeridianWorld::SyncHearts(const FPlayerState& stats) {
    mHealthLabel->SetText(std::to_string(stats.Health));
    // One heart for the whole bar: full, empty, or anything between.
    std::string_view heart = cHeartHalf;
    // The test for full comes first and wins when both hold, so 0 of 0 draws a full heart. With a
    // maximum of 6, health of 6 or more is full, 1 to 5 is half, and 0 or less is empty.
    if (stats.Health >= stats.MaxHealth)
        heart = cHeartFull;
    else if (stats.Health <= 0)
        heart = cHeartEmpty;
    mHealthSprite->SetSprite(heart);
}

void FPageMeridianWorld::SyncProximityLights(const FPlayerState& /*stats*/) {
    // The node's parent is the record of whether the lights are shown. Returning when it already
    // agrees with the stats keeps an ordinary refresh from attaching or detaching the node again.
    const bool wanted = FApp::PlayerStats && FApp::PlayerStats->HasCollectible(cProximityCollectibleDBID);
    const bool shown = mProximityNode->Parent() == mHUDContainer.Get();
    if (wanted == shown) return;
    if (wanted)
        mProximityNode->SetParent(mHUDContainer.Get());
    else
        mProximityNode->Unparent();
}

void FPageMeridianWorld::SyncCurrentCharacter(const std::string& character) {
    const FProtoUnit* proto = ProtoUnitNamed(character);
    // A name without a prototype leaves the whole panel as it was instead of changing half of it.
    if (!proto) return;
    // The head of whom the player is now: a ramp or a scene may have put them in another's figure (a rider),
    // whose head it is; the weapon and the special button stay the character's own.
    const FProtoUnit* figure = PlayerProto();
    // With Orrin on the bike the head is OrrinOnABike_Icon_Head.png, while the weapon below,
    // unless it has an IconOverride, stays Orrin_Icon_Weapon.png.
    mChangeCharacterButton->SetForeground((figure ? figure->Name() : character) + std::string(cHeadSuffix));
    const std::string last = FApp::PlayerStats ? FApp::PlayerStats->LastCharacter() : std::string();
    // With nobody to switch back to the button stands hidden: its empty head read as a dark box on the panel.
    mCycleCharacterButton->SetVisibleRecursive(!last.empty());
    if (!last.empty()) {
        mCycleCharacterButton->SetForeground(last + std::string(cHeadSuffix));
        // The arrow hangs from the HUD container and not from the button, so hiding the button
        // does not take it along; it is attached and detached here.
        mCycleCharacterArrow->SetParent(mHUDContainer.Get());
    } else {
        mCycleCharacterButton->SetForeground(cNoHead);
        mCycleCharacterArrow->Unparent();
    }
    if (const FProtoWeapon* weapon = proto->GetProtoWeapon()) {
        mCharacterWeapon->SetParent(mHUDContainer.Get());
        mCharacterWeapon->SetForeground(!weapon->IconOverride.empty() ? weapon->IconOverride
                                                                      : character + std::string(cWeaponSuffix));
        SyncAmmunition(character);
    } else {
        mCharacterWeapon->Unparent();
        mCharacterAmmo->Unparent();
    }
    if (character == cTobren || character == cOrrin)
        mCharacterWeapon->Enable(true, true);
    else
        mCharacterWeapon->Disable(false, true);
    SyncSpecialWeaponButton();
}

void FPageMeridianWorld::SyncAmmunition(const std::string& character) {
    const FProtoUnit* proto = ProtoUnitNamed(character);
    // Takes the first alternate weapon, in the prototype's order, that draws on an ammunition
    // resource; a second one would not be shown. Without such a weapon, or without stats to count
    // from, the label comes off the HUD.
    const FProtoWeapon* ammoWeapon = nullptr;
    if (proto && FApp::ProtoWeaponManager) {
        for (const std::string& name : proto->AlternateWeapons()) {
            const FProtoWeapon* weapon = FApp::ProtoWeaponManager->GetProtoWeapon(name);
            if (weapon && weapon->HasAmmoResource()) {
                ammoWeapon = weapon;
                break;
            }
        }
    }
    if (!ammoWeapon || !FApp::PlayerStats) {
        mCharacterAmmo->Unparent();
        return;
    }
    mCharacterAmmo->SetParent(mHUDContainer.Get());
    mCharacterAmmo->SetText(std::to_string(FApp::PlayerStats->GetAmmoAmount(ammoWeapon->AmmoResource)));
}

void FPageMeridianWorld::PlayerFigureChanged() {
    SyncCurrentCharacter(CurrentCharacter());
}

// ---- Special weapon ----

void FPageMeridianWorld::SyncSpecialWeaponButton() {
    // No state is stored for the button: it is worked out from the player's prototype on each
    // call. Tobren's special is another weapon on his prototype and Orrin's is another prototype,
    // so one branch compares Weapon() and the other Name(). Without a prototype both draw the
    // inactive background.
    const std::string character = CurrentCharacter();
    const FProtoUnit* proto = PlayerProto();
    if (character == cTobren) {
        const bool special = proto && proto->Weapon() == cTobrenSpecial;
        mCharacterWeapon->SetBackground(special ? cWeaponActive : cWeaponInactive);
    } else if (character == cOrrin) {
        const bool riding = proto && proto->Name() == cOrrinRiding;
        mCharacterWeapon->SetBackground(riding ? cWeaponActive : cWeaponInactive);
    } else {
        mCharacterWeapon->SetBackground("");
    }
}

void FPageMeridianWorld::DoSpecialWeaponButton(bool force) {
    // The forced call from ResetSpecialWeaponButton passes even during a dialogue or while
    // switching is disabled, when a touch would be refused.
    if (!force && (!MenuButtonsEnabled() || !mCharacterSwitchingEnabled)) return;
    FPlayerStats* stats = FApp::PlayerStats.get();
    if (!stats) return;
    const std::string character = stats->CurrentCharacter();
    FUnit* player = FWorld::Player.Get();
    FProtoUnit* proto = PlayerProto();
    if (character == cTobren && proto) {
        if (stats->Honey() <= 0) {
            if (FWorld* world = FWorld::Current())
                world->SpawnFlyOffText(text::FLoc::GetString("NoAmmo"), player->Position(), cNoAmmoOffset);
        } else {
            // A two-way switch: Chillbar becomes BasicMelee, and any other weapon becomes
            // Chillbar. The prototype is written first because SyncWeaponWithProto takes the
            // weapon from it, and the panel is refreshed after both.
            proto->SetWeapon(std::string(proto->Weapon() == cTobrenSpecial ? cTobrenMelee : cTobrenSpecial));
            player->SyncWeaponWithProto();
            SyncCurrentCharacter(character);
        }
    } else if (character == cOrrin && proto) {
        // Orrin gets on the bike, and any other figure, not just the rider, goes back to Orrin. If
        // the next prototype cannot be found the figure stays as it is.
        const std::string_view next = proto->Name() == cOrrin ? cOrrinRiding : cOrrin;
        if (FProtoUnit* nextProto = ProtoUnitNamed(next)) player->ChangeProto(nextProto, false);
    }
    // Orrin's branch does not redraw the button itself; after Tobren's switch this only repeats
    // the same result.
    SyncSpecialWeaponButton();
}

void FPageMeridianWorld::ResetSpecialWeaponButton() {
    const std::string character = CurrentCharacter();
    const FProtoUnit* proto = PlayerProto();
    if (!proto) return;
    if (character == cTobren && proto->Weapon() == cTobrenSpecial)
        DoSpecialWeaponButton(true);
    else if (character == cOrrin && (proto->Name() == cOrrin || proto->Name() == cOrrinRiding))
        SyncSpecialWeaponButton();
}

void FPageMeridianWorld::HandleSpecialWeaponButton(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    mCharacterWeapon->ClearFlash();
    DoSpecialWeaponButton(false);
}

// ---- Buttons ----

void FPageMeridianWorld::EnableCharacterSwitching(bool enable) {
    // The flag does more than the disabled buttons: DoSpecialWeaponButton checks it too, so an
    // unforced use of the special weapon is refused although its button is not disabled here.
    mCharacterSwitchingEnabled = enable;
    for (ui2d::FUIButton* button : {mCycleCharacterButton.Get(), mChangeCharacterButton.Get()}) {
        if (enable)
            button->Enable(true, true);
        else
            button->Disable(true, true);
    }
    mCycleCharacterArrow->SetColor(enable ? engine::Color::White() : cArrowDisabled);
}

void FPageMeridianWorld::HandleMenuButton(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    if (!MenuButtonsEnabled()) return;
    mMenuButton->ClearFlash();
    ShowPauseMenu();
}

void FPageMeridianWorld::HandleMapButton(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    // The flash is cleared even when the touch is then refused, as on the inventory button; the
    // menu and character picker buttons keep theirs until a touch is accepted.
    mMapButton->ClearFlash();
    if (!MenuButtonsEnabled()) return;
    PlaySound(cOpenSound);
    FHUD* hud = FApp::HUD.Get();
    PushPageOverWorld(hud ? hud->PageWorldMap.Get() : nullptr, "world-map page");
}

void FPageMeridianWorld::HandleInventoryButton(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    mInventoryButton->ClearFlash();
    if (!MenuButtonsEnabled()) return;
    FHUD* hud = FApp::HUD.Get();
    PushPageOverWorld(hud ? hud->PageInventory.Get() : nullptr, "inventory page");
}

void FPageMeridianWorld::HandleChangeCharacterButton(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    if (!MenuButtonsEnabled() || !mCharacterSwitchingEnabled) return;
    mChangeCharacterButton->ClearFlash();
    mCharacterWeapon->ClearFlash();
    FHUD* hud = FApp::HUD.Get();
    PushPageOverWorld(hud ? hud->PageCharacterPicker.Get() : nullptr, "character picker");
}

void FPageMeridianWorld::HandleCycleCharacterButton(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    // SyncCurrentCharacter hides this button when there is no last character, so the visibility
    // test keeps the handler from cycling with nobody to switch to.
    if (!MenuButtonsEnabled() || !mCharacterSwitchingEnabled || !mCycleCharacterButton->Visible()) return;
    mCharacterWeapon->ClearFlash();
    PlaySound(cButtonSound);
    if (FWorld* world = FWorld::Current()) world->CyclePlayerCharacter();
}

void FPageMeridianWorld::FlashButton(std::string_view name) {
    // Names are matched exactly and an unknown one does nothing; the cycle button has no name
    // here.
    if (name == "CharacterButton")
        mChangeCharacterButton->Flash();
    else if (name == "WeaponButton")
        mCharacterWeapon->Flash();
    else if (name == "MapButton")
        mMapButton->Flash();
    else if (name == "OptionsButton")
        mMenuButton->Flash();
    else if (name == "InventoryButton")
        mInventoryButton->Flash();
}

// ---- Quest hints on the map button ----

void FPageMeridianWorld::ResetQuestMarkers() {
    // List and flag are reset together: with the list emptied and the flag still set, the next
    // sync would take markers revealed long ago for new ones and flash.
    mRevealedQuestMarkers.clear();
    mQuestMarkersSynced = false;
    mMapButton->ClearFlash();
}

// The first pass after a reset records the quests with a revealed marker quietly; later passes
// flash when another quest joins them. If quests 4 and 7 are recorded first, nothing flashes; when
// 9 appears on the next pass the button flashes, and the pass after that is quiet again.
void FPageMeridianWorld::SyncQuestMarkers() {
    const FPlayerStats* stats = FApp::PlayerStats.get();
    const FPlayerState* state = stats ? stats->CurrentPlayerState() : nullptr;
    const FWorld* world = FWorld::Current();
    const FProtoWorld* current = world ? world->ProtoWorld() : nullptr;
    bool flash = false;
    if (state && FApp::ProtoQuestManager && FApp::WorldManager && FWorld::FindMapMarker) {
        for (const int dbid : state->CurrentQuests) {
            FProtoQuest* quest = FApp::ProtoQuestManager->GetProtoQuestByDBID(dbid);
            if (!quest) continue;
            // The test for an empty name stands before MapMarkerRevealed so that a reminder
            // without a marker spends no check. The later tests come after it, so a marker they
            // skip has still been counted.
            for (QuestReminder& reminder : quest->Reminders()) {
                // Asking whether the marker is out counts one of the reminder's checks.
                if (reminder.MapMarker().empty() || !reminder.MapMarkerRevealed()) continue;
                const auto marker = FWorld::FindMapMarker(reminder.MapMarker());
                if (!marker || !marker->FlashMapButton) continue;
                const FProtoWorld* markerWorld = FApp::WorldManager->GetProtoWorld(marker->Map);
                // A marker in another map pack is skipped without being recorded, so it can still
                // flash once the player is in a world of its pack.
                if (!markerWorld || !current || markerWorld->MapPack() != current->MapPack()) continue;
                // The list holds quest ids, not markers, so a second revealed marker of the same
                // quest raises no new flash.
                if (std::find(mRevealedQuestMarkers.begin(), mRevealedQuestMarkers.end(), dbid) !=
                    mRevealedQuestMarkers.end())
                    continue;
                mRevealedQuestMarkers.push_back(dbid);
                if (mQuestMarkersSynced) flash = true;
            }
        }
    }
    if (flash) mMapButton->Flash();
    mQuestMarkersSynced = true;
}

}  // namespace game
