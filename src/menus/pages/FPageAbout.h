#pragma once

#include <string>
#include <vector>

#include "core/FConfigSystem.h"
#include "menus/pages/FTextNuggetPage.h"
#include "text/FLabel.h"

namespace game {

/// The about page of the options: the "About" texts of the game in a scrolling list, and a button that opens the
/// software licences in the system browser: the page of them that ships in the assets, unless a setting names
/// another address.
class FPageAbout : public FTextNuggetPage {
public:
    static constexpr engine::Vector2 cDialogSize{860.0f, 640.0f};
    static constexpr engine::Vector2 cScrollListSize{800.0f, 480.0f};
    static constexpr engine::Vector2 cScrollListOffset{0.0f, 32.0f};
    static constexpr engine::Vector2 cLinkedPageButtonSize{300.0f, 72.0f};
    static constexpr float cLinkedPageTextPointSize = 24.0f;
    static constexpr float cLinkedPageTextBorder = 14.0f;

    /// The licences of the libraries and fonts the game is built with, laid out by the build.
    static constexpr std::string_view cShippedLicences = "Licences/Licences.html";

    /// The pages it opens; settings. An empty licences address stands for the shipped page.
    static inline std::string SoftwareLicencesAddress;
    static inline std::string PrivacyPolicyAddress = "https://vesper-lamplighters.example/privacy";
    static std::vector<core::FConfigMember> ConfigMembers();

    std::string_view ClassName() const override { return "FPageAbout"; }

    void AddAboutItemsToList() { FillList(); }
    void HandleLinkedPageButton(ui2d::FUIButton* button, ui2d::FTouch touch);
    /// What the licences button opens.
    static std::string LicencesAddress();
    void HandlePrivacyPolicyButton(ui2d::FUIButton* button, ui2d::FTouch touch);
    ui2d::FUIButton* LinkedPageButton() const { return mLinkedPageButton.Get(); }

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit FPageAbout(std::string name) : FPageAbout(std::move(name), "About") {}
    FPageAbout(std::string name, std::string category);
    void OnMade() override;
    void AddBackground(ui2d::FNode& dialog) override;
    engine::Ref<FTextNuggetItem> MakeItem(const std::string& title, const std::string& text) override;
    void LayoutExtras() override;

private:
    engine::Ref<ui2d::FSlicedSprite> mBackground;
    engine::Ref<ui2d::FUIButton> mLinkedPageButton;
};

/// The about page showing the "Legal" texts.
class FPageLegal final : public FPageAbout {
public:
    std::string_view ClassName() const override { return "FPageLegal"; }

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    explicit FPageLegal(std::string name) : FPageAbout(std::move(name), "Legal") {}
};

/// The credits: the makers of the game under a title, over the sepia-toned pages below.
class FPageCredits final : public FTextNuggetPage {
public:
    static constexpr engine::Vector2 cDialogSize{740.0f, 640.0f};
    static constexpr engine::Vector2 cScrollListSize{660.0f, 480.0f};
    static constexpr engine::Vector2 cScrollListOffset{0.0f, 32.0f};
    static constexpr engine::Vector2 cTitleLabelSize{740.0f, 72.0f};
    static constexpr engine::Vector2 cTitleLabelOffset{0.0f, -32.0f};
    static constexpr float cTitlePointSize = 72.0f;

    std::string_view ClassName() const override { return "FPageCredits"; }

    void AddCreditsItemsToList() { FillList(); }
    text::FLabel* TitleLabel() const { return mTitleLabel.Get(); }

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit FPageCredits(std::string name);
    void OnMade() override;
    void AddBackground(ui2d::FNode& dialog) override;
    engine::Ref<FTextNuggetItem> MakeItem(const std::string& title, const std::string& text) override;
    void LayoutExtras() override;

private:
    engine::Ref<ui2d::FSlicedSprite> mBackground;
    engine::Ref<ui2d::FSlicedSprite> mBackgroundBorder;
    engine::Ref<text::FLabel> mTitleLabel;
};

}  // namespace game
