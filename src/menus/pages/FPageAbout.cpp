/*
 * Gives the about, legal and credits pages what sets them apart from a plain FTextNuggetPage:
 * their background, their kind of list item and the extra nodes around the list. Each constructor
 * hands the base its text category and measurements, and each OnMade runs the base first, adds its
 * own nodes to the dialog and fills the list last. The about and legal pages share all their code
 * here and differ only in the category.
 */
#include "menus/pages/FPageAbout.h"

#include "engine/platform/FileAddress.h"
#include "engine/platform/Host.h"
#include "engine/resources/Resources.h"
#include "hud/FUI.h"
#include "menus/pages/FTextNuggetItem.h"
#include "text/FLoc.h"

namespace game {

namespace {
constexpr float cElementBorders = -1.0f;
constexpr std::string_view cStyle = "DefaultStyle";
const engine::Color cLinkedPageTextColor{1.0f, 0.0f, 0.0f, 1.0f};

// Only makes the sprite and hangs it in the dialog; its size comes later, when LayoutExtras
// expands it. The caller has to keep the reference for that.
engine::Ref<ui2d::FSlicedSprite> FillingSprite(ui2d::FNode& dialog, const std::string& name, std::string_view element) {
    auto sprite = engine::Make<ui2d::FSlicedSprite>(name, element, cElementBorders);
    sprite->SetParent(&dialog);
    return sprite;
}
}  // namespace

// ---- About and legal ----

std::vector<core::FConfigMember> FPageAbout::ConfigMembers() {
    // The fields are static, so one setting serves both the about and the legal page.
    return {core::FConfigMember::Field("SoftwareLicencesAddress", &SoftwareLicencesAddress),
            core::FConfigMember::Field("PrivacyPolicyAddress", &PrivacyPolicyAddress)};
}

FPageAbout::FPageAbout(std::string name, std::string category)
    : FTextNuggetPage(
          std::move(name), std::move(category),
          {"AboutCollider", "AboutDialog", "AboutScrollList", cDialogSize, cScrollListSize, cScrollListOffset}) {
    DarkenLower = true;
}

void FPageAbout::AddBackground(ui2d::FNode& dialog) {
    mBackground = FillingSprite(dialog, Name + ".Background", "Dialog003.png");
}

void FPageAbout::OnMade() {
    // The base goes first because the button below is parented to Dialog().
    FTextNuggetPage::OnMade();
    mLinkedPageButton = engine::Make<ui2d::FUIButton>(Name + ".LinkedPageButton");
    mLinkedPageButton->SetBackground("Button004.png");
    mLinkedPageButton->SetForegroundColor(cLinkedPageTextColor);
    mLinkedPageButton->SetText(text::FLoc::GetString("About.LinkedPage.PageLegal"), std::string(cStyle),
                               cLinkedPageTextPointSize, cLinkedPageTextBorder);
    mLinkedPageButton->AddHandleRelease(this, &FPageAbout::HandleLinkedPageButton);
    mLinkedPageButton->SetParent(Dialog());
    FillList();
}

engine::Ref<FTextNuggetItem> FPageAbout::MakeItem(const std::string& title, const std::string& text) {
    return engine::Make<FAboutListItem>(ItemSize(), title, text);
}

void FPageAbout::LayoutExtras() {
    mBackground->ExpandToFill(Dialog());
    // Puts the button in the corner opposite the back button at the same distance from the edges:
    // a back button offset of {16, -16} would become {-16, -16} here.
    const engine::Vector2 mirrored{-FUI::Buttons::BackButtonOffset.x, FUI::Buttons::BackButtonOffset.y};
    mLinkedPageButton->DockInside(Dialog(), ui2d::InnerDock::TopRight, cLinkedPageButtonSize, mirrored);
}

// The setting is read at each press, so a changed address counts without the page being rebuilt.
std::string FPageAbout::LicencesAddress() {
    if (!SoftwareLicencesAddress.empty()) return SoftwareLicencesAddress;
    return engine::FileAddress(engine::Resources::AssetsFolder() / cShippedLicences);
}

void FPageAbout::HandleLinkedPageButton(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    engine::Host::Current().OpenAddress(LicencesAddress());
}

void FPageAbout::HandlePrivacyPolicyButton(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    engine::Host::Current().OpenAddress(PrivacyPolicyAddress);
}

// ---- Credits ----

FPageCredits::FPageCredits(std::string name)
    : FTextNuggetPage(
          std::move(name), "Credit",
          {"CreditsCollider", "CreditsDialog", "CreditsScrollList", cDialogSize, cScrollListSize, cScrollListOffset}) {
    SepiaUnder = true;
}

void FPageCredits::AddBackground(ui2d::FNode& dialog) {
    mBackground = FillingSprite(dialog, Name + ".Background", "UIBox001.png");
    // Added after the background, so it follows it among the dialog's children.
    mBackgroundBorder = FillingSprite(dialog, Name + ".BackgroundBorder", "UIBorder001.png");
}

void FPageCredits::OnMade() {
    FTextNuggetPage::OnMade();
    mTitleLabel = engine::Make<text::FLabel>(Name + ".Title", std::string(cStyle),
                                             text::FLoc::GetString("Credits.Title"), cTitlePointSize, false, true);
    mTitleLabel->SetColor(FUI::Colors::UITitle());
    mTitleLabel->Justify(ui2d::Sides::CenterX, ui2d::Sides::CenterY);
    mTitleLabel->SetParent(Dialog());
    FillList();
}

engine::Ref<FTextNuggetItem> FPageCredits::MakeItem(const std::string& title, const std::string& text) {
    return engine::Make<FCreditsListItem>(ItemSize(), title, text);
}

// Uses all three nodes unchecked, so AddBackground and OnMade must both have run before the first
// layout.
void FPageCredits::LayoutExtras() {
    mBackground->ExpandToFill(Dialog());
    mBackgroundBorder->ExpandToFill(Dialog());
    mTitleLabel->DockInside(Dialog(), ui2d::InnerDock::Top, cTitleLabelSize, cTitleLabelOffset);
}

}  // namespace game
