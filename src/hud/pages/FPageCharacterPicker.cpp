/*
 * Runs a character selection page around two parallel lists of buttons, portraits and outfits, in
 * which one index means the same character. The first layout builds the lists, and later layouts
 * resize and restack the same buttons. Taps lead to SetCharacter or SetLockedCharacter, which fill
 * the shared labels and sprites; only SetCharacter moves the selected index. Nothing reaches the
 * world until the page leaves the stage, when the character at that index is handed over.
 */
#include "hud/pages/FPageCharacterPicker.h"

#include "anim/audio/FSoundManager.h"
#include "app/FApp.h"
#include "app/FPlayerStats.h"
#include "app/OutfitHandler.h"
#include "data/FProtoUnit.h"
#include "data/FProtoUnitManager.h"
#include "data/FProtoWeapon.h"
#include "data/FProtoWeaponManager.h"
#include "text/FLoc.h"
#include "ui2d/FColorNames.h"
#include "world/FWorld.h"

namespace game {

namespace {

constexpr std::string_view cStyle = "DefaultStyle";
constexpr std::string_view cBlackSquare = "BlackSquare.png";
constexpr std::string_view cButtonNormal = "Button002.png";
constexpr std::string_view cButtonSelected = "Button003.png";
constexpr std::string_view cLockedTint = "DarkGray";
// Kept in each portrait button's Data, where the tap, selection, skin and leaving code all read
// it.
constexpr int cUnlocked = 1;
constexpr int cLocked = 0;
/// Points of the button's frame left around a portrait: the portraits fill their square, and the frame is what
/// tells the chosen character from the others.
constexpr float cPortraitInset = 8.0f;
const engine::Color cNameColor{0.0f, 1.0f, 1.0f, 1.0f};

void PlaySound(std::string_view soundSet) {
    if (FApp::SoundManager) FApp::SoundManager->PlaySoundSet(soundSet);
}

FProtoUnit* ProtoNamed(const std::string& name) {
    return FApp::ProtoUnitManager ? FApp::ProtoUnitManager->GetProtoUnit(name, true) : nullptr;
}

std::string Text(const std::string& id) {
    return text::FLoc::GetString(id);
}

engine::Ref<text::FLabel> MakeLabel(std::string name, float pointSize, bool shrink, ui2d::Sides jx, ui2d::Sides jy) {
    auto label = engine::Make<text::FLabel>(std::move(name), std::string(cStyle), "", pointSize, shrink);
    label->Justify(jx, jy);
    return label;
}

}  // namespace

FPageCharacterPicker::FPageCharacterPicker(std::string name) : FPageMeridian(std::move(name)) {}

void FPageCharacterPicker::OnMade() {
    FPageMeridian::OnMade();
    ui2d::FNode* background = Background();
    // OnMade only creates and parents the parts. Their places and sizes come from LayoutPage,
    // which needs the background's size.
    mCharacterStack =
        engine::Make<ui2d::FNodeStack>(Name + ".CharacterStack", ui2d::FNodeStack::Modes::CenteredX, cButtonGap);
    mCharacterStack->SetParent(Dialog());
    mCharacterOutfitStack =
        engine::Make<ui2d::FNodeStack>(Name + ".CharacterOutfitStack", ui2d::FNodeStack::Modes::CenteredX, cButtonGap);
    mCharacterOutfitStack->SetParent(Dialog());

    mCharNameLabel =
        MakeLabel(Name + ".CharNameLabel", cNamePointSize, true, ui2d::Sides::CenterX, ui2d::Sides::CenterY);
    mCharNameLabel->SetColor(cNameColor);
    mCharNameLabel->SetParent(mCharacterStack.Get());
    mCharClassLabel =
        MakeLabel(Name + ".CharClassLabel", cTextPointSize, true, ui2d::Sides::Left, ui2d::Sides::CenterY);
    mCharClassLabel->SetParent(background);
    mCharWeaponSprite = engine::Make<ui2d::FSprite>(Name + ".CharWeaponSprite", cBlackSquare);
    mCharWeaponSprite->SetParent(background);
    mCharWeaponAmmo =
        MakeLabel(Name + ".CharWeaponAmmo", cAmmoPointSize, false, ui2d::Sides::Right, ui2d::Sides::Bottom);
    mCharWeaponAmmo->SetParent(mCharWeaponSprite.Get());
    mCharWeaponLabel =
        MakeLabel(Name + ".CharWeaponLabel", cTextPointSize, true, ui2d::Sides::Left, ui2d::Sides::CenterY);
    mCharWeaponLabel->SetParent(background);
    mCharUpgradeSprite = engine::Make<ui2d::FSprite>(Name + ".CharUpgradeSprite", cBlackSquare);
    mCharUpgradeSprite->SetParent(background);
    mCharUpgradeLabel =
        MakeLabel(Name + ".CharUpgradeLabel", cTextPointSize, true, ui2d::Sides::Left, ui2d::Sides::CenterY);
    mCharUpgradeLabel->SetParent(background);

    Title()->SetText(Text("SelectCharacter"));
    CloseButton()->SetText(Text("SelectButton"));
}

// ---- Layout ----

void FPageCharacterPicker::LayoutPage() {
    FPageMeridian::LayoutPage();
    const float margin = cBorderMargin;
    // The width left beside the icon and the close button, with four margins taken off. For
    // example, a background 700 wide, margins of 16 and a close button 100 wide leave 700 - 64 -
    // 64 - 100 = 472.
    const float labelWidth = BackgroundSize().x - 4.0f * margin - cIconSize - cCloseButtonSize.x;
    const engine::Vector2 icon{cIconSize, cIconSize};
    const engine::Vector2 label{labelWidth, cIconSize};
    // The rows are docked from the bottom up: upgrade, then weapon, then class. Each anchors to
    // the one placed before it, so moving the upgrade icon moves them all.
    mCharUpgradeSprite->DockInside(Background(), ui2d::InnerDock::BottomLeft, icon, {margin, margin});
    mCharUpgradeLabel->DockOutside(mCharUpgradeSprite.Get(), ui2d::OuterDock::Right, label, {margin, 0.0f});
    mCharWeaponSprite->DockOutside(mCharUpgradeSprite.Get(), ui2d::OuterDock::Top, icon);
    mCharWeaponAmmo->DockInside(mCharWeaponSprite.Get(), ui2d::InnerDock::Center, icon);
    mCharWeaponLabel->DockOutside(mCharWeaponSprite.Get(), ui2d::OuterDock::Right, label, {margin, 0.0f});
    mCharClassLabel->DockOutside(mCharWeaponLabel.Get(), ui2d::OuterDock::TopAlignLeft, label);
    LayoutCharacterStack();
}

void FPageCharacterPicker::LayoutCharacterStack() {
    // The buttons are built once and then reused, so a character unlocked later keeps its locked
    // button until InitCharacterList runs again.
    if (mCharacters.empty()) InitCharacterList();
    const float rowWidth = BackgroundSize().x - 2.0f * cBorderMargin;
    const float count = static_cast<float>(mCharacters.size());
    mCharSize = {cButtonSize, cButtonSize};
    // Too many for the row: every button shrinks alike and the gaps stay.
    if (count > 0.0f && rowWidth < (cButtonSize + cButtonGap) * count - cButtonGap) {
        // Six buttons of 128 with gaps of 8 need 808 points. In a row of 600 the five gaps take
        // 40, and each button gets 560 / 6, about 93.3.
        const float side = (rowWidth - (cButtonGap * count - cButtonGap)) / count;
        mCharSize = {side, side};
    }
    // The same buttons are stacked again below, so both stacks have to be emptied first.
    mCharacterStack->ClearStack(false);
    mCharacterOutfitStack->ClearStack(false);
    mCharacterStack->DockOutside(Title(), ui2d::OuterDock::Bottom, {rowWidth, cButtonSize}, {0.0f, -cRowOffset});
    // The outfit row sits one button height further from the title than the portraits: with
    // 128-point buttons the offsets are -48 and -176. Shrunken buttons bring it closer.
    mCharacterOutfitStack->DockOutside(Title(), ui2d::OuterDock::Bottom, {rowWidth, mCharSize.y},
                                       {0.0f, -(mCharSize.y + cRowOffset)});
    for (const auto& button : mCharacters) mCharacterStack->StackChild(button.Get(), mCharSize, {0.0f, 0.0f});
    for (const auto& button : mCharacterOutfits)
        mCharacterOutfitStack->StackChild(button.Get(), mCharSize, {0.0f, 0.0f});
    mCharacterStack->MarkDirtyRecursive();
    mCharacterOutfitStack->MarkDirtyRecursive();
    // Selecting again docks the name label to the resized button. Passing false matters here,
    // because the index is the current one and true would close the page.
    SetCharacter(mCurrCharIndex, false);
}

void FPageCharacterPicker::InitCharacterList() {
    // Both stacks and both lists are emptied together, since a button left over in one list would
    // shift the indices against the other.
    mCharacterStack->ClearStack(true);
    mCharacterOutfitStack->ClearStack(true);
    mCharacters.clear();
    mCharacterOutfits.clear();
    if (FApp::ProtoUnitManager) {
        // Without a unit manager the lists stay empty, and the range checks in the selection
        // methods then turn every choice away.
        for (const FProtoUnit* character : FApp::ProtoUnitManager->GetProtoUnitsWithTag(cPlayerCharacterTag)) {
            const std::string& name = character->Name();
            auto button = engine::Make<ui2d::FUIButton>(name);
            auto outfit = engine::Make<ui2d::FUIButton>(name);
            // Named after the character alone: choosing looks the prototype up by it.
            button->Name = name;
            outfit->Name = name;
            if (character->CheckUnlockRequirements()) {
                button->SetBackground(cButtonNormal);
                button->SetBackgroundColor(engine::Color::White());
                button->SetForeground(OutfitHandler::GetUICharacterImageName(name));
                // The portrait is reached through the button's foreground, so it can be inset only
                // after SetForeground. On a 128-point button the inset leaves it 112 points.
                if (ui2d::FNode* portrait = button->Foreground())
                    portrait->ExpandToFill(button.Get(), -cPortraitInset, -cPortraitInset);
                button->Data = cUnlocked;
                outfit->SetBackground(cButtonNormal);
                outfit->SetForeground(OutfitHandler::GetUIOutfitButtonImageName(name));
            } else {
                // A locked character's icon is the button's background, not its foreground.
                // SkinUnlockedButtons must therefore skip locked buttons, or the icon would be
                // replaced by a plain frame.
                button->SetBackground(name + "_Icon_White.png");
                button->SetBackgroundColor(ui2d::FColorNames::Get(cLockedTint));
                button->Data = cLocked;
            }
            // A hidden outfit button takes no touches either.
            const bool outfitShown = button->Data == cUnlocked && OutfitHandler::IsOutfitUnlocked(name);
            outfit->SetVisible(outfitShown);
            outfit->Enable(outfitShown, true);
            button->AddHandleRelease(this, &FPageCharacterPicker::HandleCharacterButton);
            outfit->AddHandleRelease(this, &FPageCharacterPicker::HandleOutfitButton);
            // Every character adds one entry to each list, even when its outfit button is hidden.
            // IndexOf and HandleOutfitButton rely on this pairing.
            mCharacters.push_back(button);
            mCharacterOutfits.push_back(outfit);
        }
    }
    // The first entry may be a locked character, so an index in range does not prove a valid
    // choice. SetCharacter and HandleRemovedFromStage check Data for that reason.
    mCurrCharIndex = 0;
}

// ---- Choosing ----

int FPageCharacterPicker::IndexOf(const ui2d::FUIButton* button) const {
    // One pass serves both kinds of button, as a portrait and its outfit button share an index.
    // The result is -1 for a button in neither list.
    for (std::size_t i = 0; i < mCharacters.size(); ++i)
        if (mCharacters[i].Get() == button || mCharacterOutfits[i].Get() == button) return static_cast<int>(i);
    return -1;
}

void FPageCharacterPicker::HandleCharacterButton(ui2d::FUIButton* button, ui2d::FTouch /*touch*/) {
    if (!button || !ProtoNamed(button->Name)) return;
    const int index = IndexOf(button);
    if (index < 0) return;
    if (button->Data == cUnlocked) {
        // The success sound marks a change only. A tap on the selected character closes the page
        // in SetCharacter, which has a sound set of its own.
        if (index != mCurrCharIndex) PlaySound(cSuccessSoundSet);
        SetCharacter(index, true);
    } else {
        PlaySound(cFailSoundSet);
        SetLockedCharacter(index);
    }
}

void FPageCharacterPicker::SetCharacter(int charIndex, bool closeIfSame) {
    if (charIndex < 0 || charIndex >= static_cast<int>(mCharacters.size())) return;
    // The index still names the last real choice after a locked character has been looked at. A
    // tap on that chosen portrait then closes the page at once.
    if (closeIfSame && charIndex == mCurrCharIndex) {
        ClosePage(cSelectSoundSet);
        return;
    }
    // A locked character is only shown, never chosen, even when a rebuild puts it first.
    if (mCharacters[static_cast<std::size_t>(charIndex)]->Data != cUnlocked) {
        SetLockedCharacter(charIndex);
        return;
    }
    // The index moves only after the range and lock checks, so it keeps its old value when the
    // request is refused.
    mCurrCharIndex = charIndex;
    const std::string& name = mCharacters[static_cast<std::size_t>(charIndex)]->Name;
    ShowWeapon(name);
    mCharUpgradeSprite->SetElementByName(cBlackSquare);
    SkinUnlockedButtons(charIndex);
    // The text ids are built from the prototype's name: a character named "Fox" reads "Fox.Class",
    // "Fox.Weapon", "Fox.Upgrade" and "Fox.Name".
    mCharClassLabel->SetText(Text(name + ".Class"));
    mCharWeaponLabel->SetText(Text(name + ".Weapon"));
    mCharUpgradeLabel->SetText(Text(name + ".Upgrade"));
    mCharNameLabel->SetText(Text(name + ".Name"));
    PlaceNameLabel(charIndex);
}

void FPageCharacterPicker::ShowWeapon(const std::string& characterName) {
    const FProtoUnit* proto = ProtoNamed(characterName);
    const FProtoWeapon* weapon = proto ? proto->GetProtoWeapon() : nullptr;
    // Hidden first, so that each early return below leaves no count from the character shown
    // before.
    mCharWeaponAmmo->SetVisible(false);
    if (!weapon) {
        mCharWeaponSprite->SetElementByName(cBlackSquare);
        return;
    }
    // The icon is always that of the main weapon, even where the count below comes from an
    // alternate one.
    mCharWeaponSprite->SetElementByName(weapon->IconOverride.empty() ? characterName + "_Icon_Weapon.png"
                                                                     : weapon->IconOverride);
    // The first alternate weapon with an ammunition resource takes precedence over the main
    // weapon, which counts only if no alternate has one. If the main weapon and alternate A use
    // none but alternate B does, B's amount is shown.
    const FProtoWeapon* ammoWeapon = weapon;
    // The prototype cannot be null here, because the weapon was obtained through it.
    for (const std::string& alternate : proto->AlternateWeapons()) {
        const FProtoWeapon* other =
            FApp::ProtoWeaponManager ? FApp::ProtoWeaponManager->GetProtoWeapon(alternate) : nullptr;
        if (other && other->HasAmmoResource()) {
            ammoWeapon = other;
            break;
        }
    }
    if (!ammoWeapon->HasAmmoResource()) return;
    const int amount = FApp::PlayerStats ? FApp::PlayerStats->GetAmmoAmount(ammoWeapon->AmmoResource) : 0;
    mCharWeaponAmmo->SetText(std::to_string(amount));
    mCharWeaponAmmo->SetVisible(true);
}

// The selected index is left alone, so leaving the page after looking at a locked character still
// hands over the earlier choice.
void FPageCharacterPicker::SetLockedCharacter(int charIndex) {
    if (charIndex < 0 || charIndex >= static_cast<int>(mCharacters.size())) return;
    const std::string& name = mCharacters[static_cast<std::size_t>(charIndex)]->Name;
    // No unlocked button has this index when the character is locked, so the highlight disappears
    // from all of them.
    SkinUnlockedButtons(charIndex);
    mCharWeaponAmmo->SetVisible(false);
    mCharWeaponSprite->SetElementByName(cBlackSquare);
    mCharUpgradeSprite->SetElementByName(cBlackSquare);
    mCharClassLabel->SetText(Text("LockedCharacter.Title"));
    mCharWeaponLabel->SetText(Text(name + ".Locked.Details"));
    mCharUpgradeLabel->SetText("");
    mCharNameLabel->SetText(Text("LockedCharacter.Name"));
    PlaceNameLabel(charIndex);
}

void FPageCharacterPicker::SkinUnlockedButtons(int selectedIndex) {
    for (std::size_t i = 0; i < mCharacters.size(); ++i) {
        ui2d::FUIButton& button = *mCharacters[i];
        if (button.Data != cUnlocked) continue;
        button.SetBackground(static_cast<int>(i) == selectedIndex ? cButtonSelected : cButtonNormal);
    }
}

void FPageCharacterPicker::PlaceNameLabel(int charIndex) {
    // The index is used unchecked; both callers have tested its range before they get here.
    ui2d::FUIButton* button = mCharacters[static_cast<std::size_t>(charIndex)].Get();
    mCharNameLabel->DockOutside(button, ui2d::OuterDock::Top, {mCharSize.x, cNameHeight});
}

void FPageCharacterPicker::HandleOutfitButton(ui2d::FUIButton* button, ui2d::FTouch /*touch*/) {
    const int index = IndexOf(button);
    if (index < 0) return;
    const std::string& name = mCharacters[static_cast<std::size_t>(index)]->Name;
    OutfitHandler::SetCurrentOutfitForCharacter(name);
    // The image name is asked for after the outfit has been switched, so that the portrait can
    // follow the new outfit. The selection does not change, and any character's outfit can be
    // switched without choosing that character.
    mCharacters[static_cast<std::size_t>(index)]->SetForeground(OutfitHandler::GetUICharacterImageName(name));
    PlaySound(cOutfitSoundSet);
}

// ---- Stage ----

void FPageCharacterPicker::HandleAddedToStage() {
    FPageMeridian::HandleAddedToStage();
    PlaySound(cOpenSoundSet);
    // Without a player or player stats the selection made by the layout stands.
    if (!FWorld::Player || !FApp::PlayerStats) return;
    const std::string current = FApp::PlayerStats->CurrentCharacter();
    // Looks for the character now in play among the buttons already built; with no match the
    // selection stays as it is. Passing false keeps the page from closing itself when that
    // character is already selected.
    for (std::size_t i = 0; i < mCharacters.size(); ++i)
        if (mCharacters[i]->Name == current) SetCharacter(static_cast<int>(i), false);
}

void FPageCharacterPicker::HandleRemovedFromStage() {
    FPageMeridian::HandleRemovedFromStage();
    FWorld* world = FWorld::Current();
    // The choice is handed over however the page was closed, and also when it has not changed.
    // Without a world or with an empty list there is nothing to hand over.
    if (!world || mCurrCharIndex < 0 || mCurrCharIndex >= static_cast<int>(mCharacters.size())) return;
    const ui2d::FUIButton& chosen = *mCharacters[static_cast<std::size_t>(mCurrCharIndex)];
    // A locked first character can still sit at the index after a rebuild, and it must not become
    // the player's character.
    if (chosen.Data != cUnlocked) return;
    if (FProtoUnit* proto = ProtoNamed(chosen.Name)) world->SetPlayerCharacter(proto, false);
}

}  // namespace game
