/*
 * Builds a button with a title and two centred lines under it, and fills those lines from the
 * statistics it is handed. OnMade creates the two line labels, so it has to run before SetSaveInfo
 * or a resize, which use them unchecked. SetSaveInfo stores the statistics first, because SlotLine
 * reads each percentage through the stored pointer.
 */
#include "app/FSaveRecoveryNode.h"

#include <fmt/format.h>

#include "app/FPlayerStats.h"
#include "hud/FUI.h"
#include "text/FLoc.h"

namespace game {
namespace {

constexpr std::string_view cStyle = "DefaultStyle";
constexpr float cNoBorder = 0.0f;

}  // namespace

FSaveRecoveryNode::FSaveRecoveryNode(std::string name, std::string titleText)
    : FUIButton(name), mTitleText(std::move(titleText)) {}

FSaveRecoveryNode::~FSaveRecoveryNode() = default;

void FSaveRecoveryNode::OnMade() {
    FUIButton::OnMade();
    SetText(mTitleText, std::string(cStyle), cTitlePointSize, cNoBorder);
    SetForegroundColor(FUI::Colors::MeridianRed());
    mNormalSave = MakeLine();
    mClassicSave = MakeLine();
}

engine::Ref<text::FLabel> FSaveRecoveryNode::MakeLine() {
    auto line = engine::Make<text::FLabel>(Name + ".OtherInfo", std::string(cStyle), std::string(), cLinePointSize,
                                           true, true, false);
    line->Justify(ui2d::Sides::CenterX, ui2d::Sides::CenterY);
    line->SetParent(this);
    line->SetWrap(true);
    return line;
}

void FSaveRecoveryNode::SelfResizeExtents() {
    FUIButton::SelfResizeExtents();
    const float width = Width() - cSideMargin;
    if (text::FLabel* title = Label())
        title->DockInside(this, ui2d::InnerDock::Top, width, cTitlePointSize, 0.0f, cTitleTopOffset);
    // The docking is a chain: the normal line hangs from the title and the classic line from the
    // normal one, so the title is placed first.
    mNormalSave->DockOutside(Label(), ui2d::OuterDock::Bottom, width, cLinePointSize);
    mClassicSave->DockOutside(mNormalSave.Get(), ui2d::OuterDock::Bottom, width, cLinePointSize);
}

std::string FSaveRecoveryNode::SlotLine(int saveType, std::string_view kindStringId) {
    // The percentage below is read after the switch, so a failed switch returns early with an
    // empty line.
    if (!mPlayerStats->SwitchToFirstSaveSlotOfType(saveType)) return {};
    const float percentage = mPlayerStats->GetPercentComplete();
    // The unrounded value is tested, so 0.04 passes and is shown as "0.0%".
    if (percentage <= 0.0f) return {};
    return fmt::format("{0}: {1:.1f}%", text::FLoc::GetString(std::string(kindStringId)), percentage);
}

std::unique_ptr<FPlayerStats> FSaveRecoveryNode::TakePlayerStats() {
    return std::move(mPlayerStats);
}

void FSaveRecoveryNode::SetSaveInfo(std::unique_ptr<FPlayerStats> stats) {
    mPlayerStats = std::move(stats);
    if (!mPlayerStats) return;
    mNormalSave->SetText(SlotLine(static_cast<int>(FPlayerStats::SaveTypes::NORMAL), "NormalButton"));
    mClassicSave->SetText(SlotLine(static_cast<int>(FPlayerStats::SaveTypes::CLASSIC), "ClassicButton"));
}

}  // namespace game
