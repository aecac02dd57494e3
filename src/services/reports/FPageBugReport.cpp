#include "services/reports/FPageBugReport.h"

#include "anim/audio/FSoundManager.h"
#include "app/FApp.h"
#include "app/FPlayerData.h"
#include "hud/FUI.h"
#include "services/relay/FPluginRelay.h"
#include "text/FLoc.h"
#include "ui2d/FColorNames.h"
#include "ui2d/Tessera.h"

namespace game {

namespace {

constexpr float cElementBorders = -1.0f;
constexpr std::string_view cStyle = "DefaultStyle";
constexpr float cTitlePointSize = 64.0f;
constexpr float cFieldPointSize = 48.0f;
constexpr std::string_view cFieldColorName = "DarkGray";
constexpr std::string_view cBackgroundElement = "BlackSquare.png";
constexpr std::string_view cFieldElement = "WhiteSquare.png";
constexpr std::string_view cCloseElement = "ButtonClose.png";
constexpr std::string_view cButtonSound = "UIButton";
constexpr std::string_view cCloseSound = "UIButtonClose";

}  // namespace

FPageBugReport::FPageBugReport(std::string name) : FUIPage(std::move(name)) {
    Modal = true;
    TransitionStyle = TransitionStyles::Scale;
}

void FPageBugReport::OnMade() {
    FUIPage::OnMade();
    mCollider = engine::Make<ui2d::FUICollider>(Name + ".Collider", false);
    mCollider->SetParent(this);
    mDialog = engine::Make<ui2d::FNode>(Name + ".Dialog");
    mDialog->SetParent(this);
    mBackground = engine::Make<ui2d::FSlicedSprite>(Name + ".Background", cBackgroundElement, cElementBorders);
    mBackground->SetParent(mDialog.Get());
    BuildTitleBar();
    BuildFields();
    mTabNodes = {mCloseButton.Get(), mNameTextEntry.Get(), mDetailsTextEntry.Get(), mSubmitButton.Get()};
}

void FPageBugReport::BuildTitleBar() {
    mTitleBar = engine::Make<ui2d::FNode>(Name + ".TitleBar");
    mTitleBar->SetParent(mDialog.Get());
    mCloseButton = engine::Make<ui2d::FUIButton>(Name + ".TitleBar.CloseButton");
    mCloseButton->SetBackground(cCloseElement);
    mCloseButton->FocusBackgroundSprite = std::string(cCloseElement);
    mCloseButton->NonFocusBackgroundSprite = std::string(cCloseElement);
    mCloseButton->SetWantsFocus(true);
    mCloseButton->AddHandleRelease(this, &FPageBugReport::HandleCloseButton);
    mCloseButton->AddHandleTab(this, &FPageBugReport::HandleTab);
    mCloseButton->AddHandleEscape(this, &FPageBugReport::HandleEscape);
    mCloseButton->AddHandleEnter(this, &FPageBugReport::HandleEnter);
    mCloseButton->SetParent(mTitleBar.Get());
    mTitleLabel =
        engine::Make<text::FLabel>(Name + ".TitleBar.TitleLabel", std::string(cStyle),
                                   text::FLoc::GetString("BugReport.Title"), cTitlePointSize, true, true, false);
    mTitleLabel->SetColor(FUI::Colors::UITitle());
    mTitleLabel->SetParent(mTitleBar.Get());
}

engine::Ref<text::FLabel> FPageBugReport::MakeCaption(const std::string& suffix, const std::string& stringId) {
    auto label = engine::Make<text::FLabel>(Name + suffix, std::string(cStyle), text::FLoc::GetString(stringId),
                                            cFieldPointSize, true, true, false);
    label->Justify(ui2d::Sides::Left, ui2d::Sides::CenterY);
    label->SetColor(FUI::Colors::UITitle());
    return label;
}

engine::Ref<ui2d::FSlicedSprite> FPageBugReport::MakeFieldBackground(const std::string& suffix) {
    auto background = engine::Make<ui2d::FSlicedSprite>(Name + suffix, cFieldElement, cElementBorders);
    background->SetColor(ui2d::FColorNames::Get(cFieldColorName));
    return background;
}

engine::Ref<text::FTextEntry> FPageBugReport::MakeField(const std::string& suffix, int maxLength) {
    auto field = engine::Make<text::FTextEntry>(Name + suffix, std::string(cStyle), cFieldPointSize,
                                                ui2d::HorizSide::Left, ui2d::VertSide::CenterY, maxLength, false, true);
    field->AddHandleEnter(this, "BugReport",
                          [this](text::FTextEntry* entry, std::string text) { HandleEnter(entry, std::move(text)); });
    field->AddHandleTab(this, "BugReport", [this](text::FTextEntry* entry, std::string text, bool forward) {
        HandleTab(entry, std::move(text), forward);
    });
    field->AddHandleEscape(this, "BugReport",
                           [this](text::FTextEntry* entry, std::string text) { HandleEscape(entry, std::move(text)); });
    field->AddHandleWantFocus(this, "BugReport", [this](text::FTextEntry* entry) { HandleChildWantFocus(entry); });
    return field;
}

void FPageBugReport::BuildFields() {
    mContents = engine::Make<ui2d::FNodeStack>(Name + ".Contents", ui2d::FNodeStack::Modes::CenteredY, cMargin);
    mContents->SetParent(mDialog.Get());

    mNameNode = engine::Make<ui2d::FNode>(Name + ".NameNode");
    mNameLabel = MakeCaption(".NameNode.NameLabel", "BugReport.Name");
    mNameLabel->SetParent(mNameNode.Get());
    mNameTextBackground = MakeFieldBackground(".NameNode.NameTextBackground");
    mNameTextBackground->SetParent(mNameNode.Get());
    mNameTextEntry = MakeField(".NameNode.TextEntry", static_cast<int>(FPlayerData::cBugReportNameMaxLength));
    mNameTextEntry->SetParent(mNameNode.Get());

    mDetailsNode = engine::Make<ui2d::FNode>(Name + ".DetailsNode");
    mDetailsLabel = MakeCaption(".DetailsNode.DetailsLabel", "BugReport.Details");
    mDetailsLabel->SetParent(mDetailsNode.Get());
    mDetailsTextBackground = MakeFieldBackground(".DetailsNode.DetailsTextBackground");
    mDetailsTextBackground->SetParent(mDetailsNode.Get());
    mDetailsTextEntry = MakeField(".DetailsNode.TextEntry", cDetailsMaxLength);
    mDetailsTextEntry->SetParent(mDetailsNode.Get());

    engine::Weak<FPageBugReport> self(this);
    mSubmitButton = FUI::Buttons::AllocateStandardButton(
        "SubmitButton",
        [self](ui2d::FUIButton* button, ui2d::FTouch touch) {
            if (FPageBugReport* page = self.Get()) page->HandleSubmitButton(button, touch);
        },
        [self](ui2d::FNode* node, std::string text, bool forward) {
            if (FPageBugReport* page = self.Get()) page->HandleTab(node, std::move(text), forward);
        },
        [self](ui2d::FNode* node, std::string text) {
            if (FPageBugReport* page = self.Get()) page->HandleEscape(node, std::move(text));
        },
        [self](ui2d::FNode* node, std::string text) {
            if (FPageBugReport* page = self.Get()) page->HandleEnter(node, std::move(text));
        },
        true);
    mSubmitButton->SetParent(mDialog.Get());
}

// ---- Layout ----

engine::Vector2 FPageBugReport::DialogSizeFor(engine::Vector2 screenSize) {
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) return cDialogSize;
    const engine::Vector2 room = screenSize - engine::Vector2(2.0f * cMargin);
    return glm::min(cDialogSize, room);
}

void FPageBugReport::LayoutPage() {
    FUIPage::LayoutPage();
    const engine::Vector2 screenSize = FUI::Screens::Size();
    // The screen is always at least 750 points high, and the dialog is taller: it gives up height to keep its
    // margin, and the details field takes the loss.
    const engine::Vector2 dialogSize = DialogSizeFor(screenSize);
    mCollider->DockInside(this, ui2d::InnerDock::Center, screenSize);
    mDialog->DockInside(this, ui2d::InnerDock::Center, dialogSize);
    mBackground->DockInside(mDialog.Get(), ui2d::InnerDock::Center, dialogSize);

    const float innerWidth = dialogSize.x - 2.0f * cMargin;
    mTitleBar->DockInside(mDialog.Get(), ui2d::InnerDock::Top, innerWidth, cTitleBarHeight, 0.0f, -cMargin);
    mCloseButton->DockInside(mTitleBar.Get(), ui2d::InnerDock::Left, cTitleBarHeight, cTitleBarHeight);
    mTitleLabel->DockInside(mTitleBar.Get(), ui2d::InnerDock::Right, innerWidth - cTitleBarHeight - cMargin,
                            cTitleBarHeight);

    const float contentsHeight = dialogSize.y - cMargin - cTitleBarHeight - cMargin - cMargin;
    mContents->DockInside(mDialog.Get(), ui2d::InnerDock::Bottom, innerWidth, contentsHeight, 0.0f, cMargin);
    LayoutRows(innerWidth, contentsHeight);
    MarkDirtyRecursive();
}

void FPageBugReport::LayoutRows(float contentsWidth, float contentsHeight) {
    mContents->ClearStack(false);

    const float labelWidth = cNameLabelShare * contentsWidth;
    const float fieldWidth = contentsWidth - labelWidth;
    mContents->StackChild(mNameNode.Get(), {contentsWidth, cNameNodeHeight}, {0.0f, 0.0f});
    mNameLabel->DockInside(mNameNode.Get(), ui2d::InnerDock::Left, labelWidth, cNameNodeHeight);
    mNameTextBackground->DockInside(mNameNode.Get(), ui2d::InnerDock::Right, fieldWidth, cNameNodeHeight);
    mNameTextEntry->DockInside(mNameNode.Get(), ui2d::InnerDock::Right, fieldWidth, cNameNodeHeight);

    const float detailsHeight = contentsHeight - cNameNodeHeight - cMargin - cSubmitButtonHeight - cMargin;
    const float detailsFieldHeight = detailsHeight - cNameNodeHeight;
    mContents->StackChild(mDetailsNode.Get(), {contentsWidth, detailsHeight}, {0.0f, 0.0f});
    mDetailsLabel->DockInside(mDetailsNode.Get(), ui2d::InnerDock::TopLeft, contentsWidth, cNameNodeHeight);
    mDetailsTextBackground->DockInside(mDetailsNode.Get(), ui2d::InnerDock::Bottom, contentsWidth, detailsFieldHeight);
    mDetailsTextEntry->DockInside(mDetailsNode.Get(), ui2d::InnerDock::Bottom, contentsWidth, detailsFieldHeight);

    mContents->StackChild(mSubmitButton.Get(), {cSubmitButtonWidthFactor * cSubmitButtonHeight, cSubmitButtonHeight},
                          {0.0f, 0.0f});
}

// ---- Life on the stage ----

void FPageBugReport::HandleAddedToStage() {
    FUIPage::HandleAddedToStage();
    TransitionIn(mDialog.Get());
    SetFocus(nullptr);
    RestoreStoredName();
    mDetailsTextEntry->SetText("", false);
}

void FPageBugReport::HandleRemovedFromStage() {
    FUIPage::HandleRemovedFromStage();
}

void FPageBugReport::HandleUpdate() {
    FUIPage::HandleUpdate();
    if (!mFocusNode) SetInitialFocus();
    const bool filled = !mNameTextEntry->Text().empty() && !mDetailsTextEntry->Text().empty();
    if (filled)
        mSubmitButton->Enable(true, false);
    else
        mSubmitButton->Disable(true, false);
}

void FPageBugReport::TransitionOut() {
    FUIPage::TransitionOut(mDialog.Get());
}

void FPageBugReport::ScreenShotOn() {
    if (On) mDialog->SetVisible(false);
}

void FPageBugReport::ScreenShotOff() {
    if (On) mDialog->SetVisible(true);
}

// ---- Focus ----

void FPageBugReport::SetFocus(ui2d::FNode* node) {
    ui2d::Tessera* driver = ui2d::Tessera::Instance();
    if (ui2d::FNode* current = mFocusNode.Get(); current && driver) driver->RemoveFocusNode(current);
    mFocusNode = node;
    if (node && driver) driver->AddFocusNode(node);
}

void FPageBugReport::SetInitialFocus() {
    if (!mNameTextEntry || !mDetailsTextEntry) return;
    if (StoredName().empty())
        SetFocus(mNameTextEntry.Get());
    else
        SetFocus(mDetailsTextEntry.Get());
}

int FPageBugReport::GetTabIndex(const ui2d::FNode* node) const {
    if (!node) return -1;
    for (std::size_t i = 0; i < mTabNodes.size(); ++i)
        if (mTabNodes[i].Get() == node) return static_cast<int>(i);
    return -1;
}

void FPageBugReport::HandleTab(ui2d::FNode* /*node*/, std::string /*text*/, bool forward) {
    const int start = GetTabIndex(mFocusNode.Get());
    if (start < 0) {
        SetInitialFocus();
        return;
    }
    const int count = static_cast<int>(mTabNodes.size());
    const int step = forward ? 1 : count - 1;
    for (int index = (start + step) % count; index != start; index = (index + step) % count) {
        ui2d::FNode* candidate = mTabNodes[static_cast<std::size_t>(index)].Get();
        if (candidate && candidate->CanGainFocus()) {
            SetFocus(candidate);
            return;
        }
    }
}

void FPageBugReport::HandleChildWantFocus(ui2d::FNode* node) {
    if (GetTabIndex(node) >= 0) SetFocus(node);
}

// ---- Keys and buttons ----

void FPageBugReport::HandleEnter(ui2d::FNode* node, std::string text) {
    // A dialog that is closing has acted already: a second Enter must not send a second report.
    if (TransitionOutInProgress) return;
    PlaySound(cButtonSound);
    if (node == mNameTextEntry.Get()) {
        if (text.empty())
            RestoreStoredName();
        else
            SaveBugReporterName();
    } else if (node == mCloseButton.Get()) {
        CloseDialog();
    } else if (node == mSubmitButton.Get()) {
        SubmitBug();
        CloseDialog();
    }
}

void FPageBugReport::HandleEscape(ui2d::FNode* /*node*/, std::string /*text*/) {
    if (TransitionOutInProgress) return;
    PlaySound(cButtonSound);
    RestoreStoredName();
    mDetailsTextEntry->SetText("", false);
    CloseDialog();
}

void FPageBugReport::HandleCloseButton(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    if (TransitionOutInProgress) return;
    CloseDialog();
}

void FPageBugReport::HandleSubmitButton(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    if (TransitionOutInProgress) return;
    PlaySound(cButtonSound);
    SubmitBug();
    CloseDialog();
}

void FPageBugReport::CloseDialog() {
    PlaySound(cCloseSound);
    TransitionOut();
}

// ---- The report ----

void FPageBugReport::SubmitBug() {
    if (!mNameTextEntry || !mDetailsTextEntry) return;
    const std::string name = mNameTextEntry->Text();
    const std::string details = mDetailsTextEntry->Text();
    if (name.empty() || details.empty()) return;
    SaveBugReporterName();
    FPluginRelay::ReportBug(name, details);
}

void FPageBugReport::SaveBugReporterName() {
    if (!FApp::PlayerData || !mNameTextEntry) return;
    const std::string name = mNameTextEntry->Text();
    if (name == FApp::PlayerData->BugReportName) return;
    FApp::PlayerData->BugReportName = name;
    FApp::PlayerData->Save();
}

void FPageBugReport::RestoreStoredName() {
    // The stored name is in the escaped form the field hands out.
    mNameTextEntry->SetText(StoredName(), true);
}

std::string FPageBugReport::StoredName() {
    return FApp::PlayerData ? FApp::PlayerData->BugReportName : std::string();
}

void FPageBugReport::PlaySound(std::string_view soundSet) {
    if (FApp::SoundManager) FApp::SoundManager->PlaySoundSet(soundSet);
}

}  // namespace game
