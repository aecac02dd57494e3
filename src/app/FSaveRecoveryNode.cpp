#include "app/FSaveRecoveryNode.h"

#include "app/FPlayerStats.h"
#include "hud/FUI.h"
#include "text/FLoc.h"

namespace game {

FSaveRecoveryNode::FSaveRecoveryNode(std::string name, std::string titleText)
    : FUIButton(name), mTitleText(std::move(titleText)) {}

FSaveRecoveryNode::~FSaveRecoveryNode() = default;

void FSaveRecoveryNode::OnMade() {
    FUIButton::OnMade();
    ForegroundColorNormal = ForegroundColorPressed = FUI::Colors::MeridianRed();
    SetText(mTitleText, std::string(cStyle), cTitlePointSize, 0.0f);
    mNormalSave = MakeLine();
    mClassicSave = MakeLine();
}

engine::Ref<text::FLabel> FSaveRecoveryNode::MakeLine() {
    auto line = engine::Make<text::FLabel>(Name + ".OtherInfo", std::string(cStyle), std::string(), cLinePointSize,
                                           true, true, false);
    line->Justify(ui2d::Sides::CenterX, ui2d::Sides::CenterY);
    line->SetWrap(true);
    AddChild(line.Get());
    return line;
}

void FSaveRecoveryNode::SelfResizeExtents() {
    FUIButton::SelfResizeExtents();
    const float width = Width() - cSideInset;
    if (text::FLabel* title = Label())
        title->DockInside(this, ui2d::InnerDock::Top, width, cTitleHeight, 0.0f, -cTitleTopInset);
    mNormalSave->DockOutside(Label(), ui2d::OuterDock::Bottom, width, cLineHeight);
    mClassicSave->DockOutside(mNormalSave.Get(), ui2d::OuterDock::Bottom, width, cLineHeight);
}

void FSaveRecoveryNode::SetSaveInfo(std::unique_ptr<FPlayerStats> stats) {
    mPlayerStats = std::move(stats);
    FillLine(*mNormalSave, static_cast<int>(FPlayerStats::SaveTypes::NORMAL), "NormalButton");
    FillLine(*mClassicSave, static_cast<int>(FPlayerStats::SaveTypes::CLASSIC), "ClassicButton");
}

void FSaveRecoveryNode::FillLine(text::FLabel& line, int saveType, const std::string& modeId) {
    std::string shown;
    if (mPlayerStats && mPlayerStats->SwitchToFirstSaveSlotOfType(saveType)) {
        const float percent = mPlayerStats->GetPercentComplete();
        if (percent > 0.0f)
            shown = text::FLoc::FormatRaw(std::string(cLineFormat), text::FLoc::GetString(modeId), percent);
    }
    line.SetText(shown);
}

std::unique_ptr<FPlayerStats> FSaveRecoveryNode::TakePlayerStats() {
    return std::move(mPlayerStats);
}

}  // namespace game
