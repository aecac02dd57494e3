/*
 * Shows the world map as a page that pauses the world, turns drags into map scrolling and offers a
 * way out of a dungeon. OnMade builds the nodes and wires the touch signals; what depends on the
 * current world is refreshed each time the page comes on stage. Being added takes the pause, shows
 * the map and pushes the world page aside, and being removed undoes all three. The counters and
 * the leave button are driven by the world's load settings, text values looked up by key.
 */
#include "hud/pages/FPageWorldMap.h"

#include <charconv>
#include <cstdint>
#include <vector>

#include "anim/audio/FSoundManager.h"
#include "app/FApp.h"
#include "app/FPlayerStats.h"
#include "core/FLog.h"
#include "data/FProtoWorld.h"
#include "hud/FHUD.h"
#include "hud/FUI.h"
#include "hud/IPausableWorld.h"
#include "hud/pages/FDungeonItemNode.h"
#include "hud/pages/FOverWorldPages.h"
#include "text/FLoc.h"
#include "ui2d/FScreen.h"
#include "ui2d/Tessera.h"
#include "world/FWorld.h"

namespace game {

namespace {

using LoadData = core::FOrderedDict<std::string, std::string>;

// Null means the key is missing, which differs from a key with an empty value. The pointer leads
// into the dictionary itself, so it is good only while that entry stays in place.
const std::string* Setting(const LoadData& data, std::string_view key) {
    const auto found = data.find(std::string(key));
    return found == data.end() ? nullptr : &found->second;
}

/// The integers of a comma-separated list; a part that is no integer is left out with a warning.
std::vector<std::int32_t> ParseDBIDs(std::string_view key, const std::string& text) {
    std::vector<std::int32_t> ids;
    std::size_t start = 0;
    // The test is <= so that an empty last part is still seen: "5," gives 5 and then a warning for
    // the empty part, and an empty text gives one warning and no ids. For "12, 7,x" the parts
    // start at 0, 3 and 6, giving 12 and 7 and a warning for "x"; start then becomes 8, past the
    // size of 7, and the loop ends.
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        std::string_view part(text.data() + start, end - start);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        std::int32_t id = 0;
        // from_chars skips no leading spaces, hence the trimming above. It also stops quietly at
        // the first character that is no digit, so "12a" would pass as 12 without the test that
        // the whole part was read; a number too large for 32 bits comes back as an error.
        const auto [rest, error] = std::from_chars(part.data(), part.data() + part.size(), id);
        if (error == std::errc() && rest == part.data() + part.size() && !part.empty())
            ids.push_back(id);
        else
            core::FLog::Warning("World setting " + std::string(key) + " holds '" + std::string(part) +
                                "', which is no collectible id.");
        start = end + 1;
    }
    return ids;
}

// The "0" stands until ShowTotals sets a real text, and stays if there are no player stats.
engine::Ref<text::FLabelDropshadow> MakeLabel(std::string name, ui2d::FNode& parent, float pointSize) {
    auto label =
        engine::Make<text::FLabelDropshadow>(std::move(name), "DefaultStyle", "0", pointSize, false, true, false);
    label->Wrap(true);
    label->SetParent(&parent);
    return label;
}

}  // namespace

FPageWorldMap::FPageWorldMap(std::string name) : FUIPage(std::move(name)) {}

void FPageWorldMap::OnMade() {
    FUIPage::OnMade();
    FOverWorldPages::SetStackFlags(*this);
    mCollider = engine::Make<ui2d::FUICollider>("Map", false);
    mCollider->SetParent(this);
    mDialog = engine::Make<ui2d::FNode>("DialogMap");
    mDialog->SetParent(this);
    mCloseButton = engine::Make<ui2d::FUIButton>(Name + ".CloseButton");
    mCloseButton->SetBackground("ButtonClose.png");
    mHUDCover = engine::Make<ui2d::FSprite>(Name + ".HUDCover", "BlackSquare.png");
    mPercentCompleteLabel = MakeLabel(Name + ".PercentCompleteLabel", *mHUDCover, cLabelPointSize);
    mTimeSpentLabel = MakeLabel(Name + ".TimeSpentLabel", *mHUDCover, cLabelPointSize);
    mLeaveDungeonButton = engine::Make<ui2d::FUIButton>(Name + ".LeaveDungeonButton");
    mLeaveDungeonButton->SetBackground("Button004.png");
    mLeaveDungeonButton->SetForegroundColor(FUI::Colors::Red());
    mLeaveDungeonButton->SetText(text::FLoc::GetString("LeaveDungeonButton"), "DefaultStyle", cLeaveButtonPointSize,
                                 cLeaveButtonBorder);
    // Attached here only as a starting state; AttachLeaveButton decides again at each showing.
    mLeaveDungeonButton->SetParent(mHUDCover.Get());
    mDungeonItems =
        engine::Make<ui2d::FNodeStack>(Name + ".DungeonItems", ui2d::FNodeStack::Modes::FromLeft, cItemStackMargin);
    mHUDCover->SetParent(mDialog.Get());
    mCloseButton->SetParent(mDialog.Get());
    mDungeonItems->SetParent(mDialog.Get());

    mCollider->AddSignalPress(this, &FPageWorldMap::HandlePress);
    mCollider->AddSignalMove(this, &FPageWorldMap::HandleMove);
    // Release and cancel share one handler, so a drag that is broken off ends the scroll just as a
    // lifted finger does.
    mCollider->AddSignalRelease(this, &FPageWorldMap::HandleTouchEnd, cReleaseDistance);
    mCollider->AddSignalCancel(this, &FPageWorldMap::HandleTouchEnd);
    mCloseButton->AddHandleRelease(this, &FPageWorldMap::HandleCloseButton);
    mLeaveDungeonButton->AddHandleRelease(this, &FPageWorldMap::HandleLeaveButton);
}

void FPageWorldMap::LayoutPage() {
    FUIPage::LayoutPage();
    const ui2d::FScreen* screen = ui2d::Tessera::Screen();
    const engine::Vector2 screenSize = screen ? screen->Size() : engine::Vector2{0.0f, 0.0f};
    mCollider->DockInside(this, ui2d::InnerDock::Center, screenSize);
    mDialog->DockInside(this, ui2d::InnerDock::Center, screenSize);
    const engine::Vector2 hud = FOverWorldPages::HUDSize();
    mCloseButton->DockInside(mDialog.Get(), ui2d::InnerDock::TopRight, cCloseButtonSize, cCloseButtonOffset);
    // The three controls form a chain, each docked to the one before, so moving the percent label
    // moves the rest. On a widescreen they climb from the bottom: with bands of 128 and gaps of 16
    // and 32, the leave button starts 128 + 16 + 128 + 32 = 304 up. Otherwise they run from the
    // left in widths of 256, and it starts at 560.
    if (screen && screen->IsWidescreen()) {
        const engine::Vector2 band{hud.x, cLabelBand};
        mHUDCover->DockInside(mDialog.Get(), ui2d::InnerDock::Right, hud);
        mPercentCompleteLabel->DockInside(mHUDCover.Get(), ui2d::InnerDock::Bottom, band);
        mTimeSpentLabel->DockOutside(mPercentCompleteLabel.Get(), ui2d::OuterDock::Top, band, {0.0f, cLabelGap});
        mLeaveDungeonButton->DockOutside(mTimeSpentLabel.Get(), ui2d::OuterDock::Top, band, {0.0f, cLeaveButtonGap});
    } else {
        const engine::Vector2 band{cLabelWidth, hud.y};
        mHUDCover->DockInside(mDialog.Get(), ui2d::InnerDock::Top, hud);
        mPercentCompleteLabel->DockInside(mHUDCover.Get(), ui2d::InnerDock::Left, band);
        mTimeSpentLabel->DockOutside(mPercentCompleteLabel.Get(), ui2d::OuterDock::Right, band, {cLabelGap, 0.0f});
        mLeaveDungeonButton->DockOutside(mTimeSpentLabel.Get(), ui2d::OuterDock::Right, band, {cLeaveButtonGap, 0.0f});
    }
    mDungeonItems->DockInside(mDialog.Get(), ui2d::InnerDock::BottomLeft, cItemStackSize, cItemStackOffset);
    MarkDirtyRecursive();
}

void FPageWorldMap::HandleAddedToStage() {
    FUIPage::HandleAddedToStage();
    FOverWorldPages::ReadyDialogForArrival(*mDialog);
    TransitionIn(mDialog.Get());
    // The pause is held in this page's name, and HandleRemovedFromStage releases it with the same
    // pointer; the two calls must stay paired.
    if (IPausableWorld* world = CurrentPausableWorld()) world->HoldPause(this);
    StartCoroutine(ShowMapAtEndOfFrame());
    ShowTotals();
    if (const ui2d::FScreen* screen = ui2d::Tessera::Screen()) FOverWorldPages::SetWorldPageX(screen->Width);
    AttachLeaveButton();
    SetupDungeonItems();
}

void FPageWorldMap::HandleRemovedFromStage() {
    FUIPage::HandleRemovedFromStage();
    // A page taken away in mid-drag may get no release, and TouchDown() would go on reporting a
    // drag.
    mTouchDown = false;
    FUIPage::TransitionOut(mDialog.Get());
    if (IPausableWorld* world = CurrentPausableWorld()) world->ReleasePause(this);
    StartCoroutine(HideMapAtEndOfFrame());
    FOverWorldPages::SetWorldPageX(0.0f);
}

// Static, so no page pointer is carried across the wait. The world is looked up only afterwards,
// which means the one current at the end of the frame is shown, or none.
engine::Task FPageWorldMap::ShowMapAtEndOfFrame() {
    co_await engine::WaitEndOfFrame{};
    if (FWorld* world = FWorld::Current()) world->ShowMap();
}

engine::Task FPageWorldMap::HideMapAtEndOfFrame() {
    co_await engine::WaitEndOfFrame{};
    if (FWorld* world = FWorld::Current()) world->HideMap();
}

// Runs once per showing, so the play time does not count on while the page is open.
void FPageWorldMap::ShowTotals() {
    const FPlayerStats* stats = FApp::PlayerStats.get();
    if (!stats) return;
    mPercentCompleteLabel->SetText(stats->GetPercentCompleteString(false));
    mTimeSpentLabel->SetText(
        text::FLoc::Format("TimeSpentFormat", text::FLoc::GetFormattedTime(stats->TotalGameTime())));
}

// With no world the button stays as it was. Otherwise the presence of an exit setting decides, and
// the page's reference keeps a detached button for the next showing.
void FPageWorldMap::AttachLeaveButton() {
    if (!FApp::World) return;
    const FProtoWorld* proto = FOverWorldPages::CurrentProtoWorld();
    if (proto && Setting(proto->LoadData, cExitKey))
        mLeaveDungeonButton->SetParent(mHUDCover.Get());
    else
        mLeaveDungeonButton->Unparent();
}

std::vector<FPageWorldMap::DungeonItemCounter> FPageWorldMap::DungeonItemCounters(const FProtoWorld& world) {
    const std::string* crispel = Setting(world.LoadData, cCrispelDBIDKey);
    const std::string* film = Setting(world.LoadData, cFilmDBIDKey);
    const std::string* item = Setting(world.LoadData, cDungeonItemKey);
    const std::string* itemIds = Setting(world.LoadData, cDungeonItemDBIDsKey);
    // Each counter stands by its own settings: the Gearworks keeps items of its own but no Crispel or film, the
    // other dungeons a Crispel (and the Athenaeum the lantern reel) but no items.
    std::vector<DungeonItemCounter> counters;
    // The items need both settings, picture and ids: "Gear" with "3,4" gives the sprite "Gear.png"
    // and the ids 3 and 4. The sprites of the other two are fixed, so an id setting is enough for
    // them.
    if (item && itemIds) counters.push_back({*item + ".png", ParseDBIDs(cDungeonItemDBIDsKey, *itemIds)});
    if (crispel) counters.push_back({std::string(cCrispelSprite), ParseDBIDs(cCrispelDBIDKey, *crispel)});
    if (film) counters.push_back({std::string(cFilmSprite), ParseDBIDs(cFilmDBIDKey, *film)});
    return counters;
}

void FPageWorldMap::SetupDungeonItems() {
    // Cleared before the world is checked, so counters from an earlier world do not linger when
    // there is none now.
    mDungeonItems->ClearStack(true);
    const FProtoWorld* proto = FApp::World ? FOverWorldPages::CurrentProtoWorld() : nullptr;
    if (!proto) return;
    for (DungeonItemCounter& counter : DungeonItemCounters(*proto)) {
        auto node = engine::Make<FDungeonItemNode>("DungeonItem", std::move(counter.Sprite), std::move(counter.DBIDs));
        mDungeonItems->StackChild(node.Get(), cDungeonItemSize, {0.0f, 0.0f});
    }
    mDungeonItems->MarkDirtyRecursive();
}

void FPageWorldMap::HandlePress(ui2d::FUICollider* /*collider*/, ui2d::FTouch touch) {
    mTouchDown = true;
    // Gives the first move a point to measure from; without it the map would jump by the distance
    // from the previous drag's end.
    mLastTouchPos = touch.Position;
}

void FPageWorldMap::HandleMove(ui2d::FUICollider* /*collider*/, ui2d::FTouch touch) {
    // Each move sends only the step since the last event. The scale is 0.03125 * 0.25 = 0.0078125,
    // so a drag of 128 points scrolls the map by 1.
    if (FWorld* world = FWorld::Current()) world->ScrollWorldMap((touch.Position - mLastTouchPos) * cDragScale, true);
    mLastTouchPos = touch.Position;
}

void FPageWorldMap::HandleTouchEnd(ui2d::FUICollider* /*collider*/, ui2d::FTouch /*touch*/) {
    // Cleared before the world is told, so a world that asks TouchDown() during the call finds the
    // drag over.
    mTouchDown = false;
    if (FWorld* world = FWorld::Current()) world->MapScrollEnded();
}

void FPageWorldMap::HandleCloseButton(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    ClosePage();
}

void FPageWorldMap::HandleLeaveButton(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    LeaveDungeon();
}

void FPageWorldMap::ClosePage() {
    if (FApp::HUD) FApp::HUD->PopPage(this, false);
    if (FApp::SoundManager) FApp::SoundManager->PlaySoundSet(cCloseSoundSet);
}

// A missing or empty exit returns false silently, since many worlds may simply have none; one
// without a dot is also logged. True means a transition was asked for, not that it has finished.
bool FPageWorldMap::TryLeaveThroughExit(FWorld& world) {
    const FProtoWorld* proto = world.ProtoWorld();
    const std::string* exit = proto ? Setting(proto->LoadData, cExitKey) : nullptr;
    if (!exit || exit->empty()) return false;
    const std::size_t dot = exit->find('.');
    if (dot == std::string::npos) {
        core::FLog::Warning("World has Exit property of: " + *exit +
                            " which is not in the correct format. Please contact your service provider.");
        return false;
    }
    // Only the first two parts count: "world.entry.anything" leaves for world at entry.
    const std::size_t second = exit->find('.', dot + 1);
    FPlayerStartParams params;
    // For "Cave.Door.x" the dots are at 4 and 9, so the entry is the 9 - 4 - 1 = 4 characters from
    // position 5, "Door", and the world is "Cave". With no second dot the entry runs to the end of
    // the text.
    params.EntryPoint = exit->substr(dot + 1, second == std::string::npos ? std::string::npos : second - dot - 1);
    params.PlaySound = std::string(cLeaveSoundSet);
    world.TryWorldTransition(exit->substr(0, dot), nullptr, params);
    return true;
}

void FPageWorldMap::LeaveDungeon() {
    FWorld* world = FWorld::Current();
    // The page closes only once an exit was found, so a refused one leaves the player on the map.
    if (world && TryLeaveThroughExit(*world)) ClosePage();
}

}  // namespace game
