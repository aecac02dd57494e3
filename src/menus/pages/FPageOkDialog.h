#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "hud/FUIPage.h"
#include "text/FLabel.h"
#include "ui2d/FSlicedSprite.h"
#include "ui2d/FSprite.h"
#include "ui2d/FTouch.h"
#include "ui2d/FUIButton.h"
#include "ui2d/FUICollider.h"

namespace game {

class FVisualDefinition;

/// The one generic modal dialog of the game: a dark box in the middle of the screen with a red title and body, an
/// optional picture on its left, one or two buttons at its bottom, actions for Return and Escape and an optional
/// turning "waiting" spinner. Every notice, question and wait is one of these. It is built by its set-up steps,
/// finalized, pushed, and leaves the HUD's stack when its box has transitioned out.
///
/// A dialog acts once: the first button, handled key or code press runs its action and starts the close, and from
/// then on nothing more runs, so a second Return cannot confirm twice. Keys reach only the dialog on top of the
/// stack, and not in the frame it arrived, so the key that opened it does not also answer it.
class FPageOkDialog : public FUIPage {
public:
    using Action = std::function<void()>;
    enum class AndroidBackButtonType { None = 0, Button0 = 1, Button1 = 2 };

    /// An ordered list of presses in which each key is held once: adding a key again first takes it out.
    class ActionList {
    public:
        void Add(const std::string& key, Action action);
        void Remove(const std::string& key);
        bool Empty() const { return mActions.empty(); }
        std::size_t Size() const { return mActions.size(); }
        void Run() const;
        /// The list as it stands now, as one action; later additions do not reach it.
        Action Snapshot() const;

    private:
        std::vector<std::pair<std::string, Action>> mActions;
    };

    static constexpr engine::Vector2 cDimensions{828.0f, 544.0f};
    static constexpr engine::Vector2 cBodyDimensions{748.0f, 248.0f};
    static constexpr engine::Vector2 cBodyWithCharacterDimensions{590.0f, 248.0f};
    static constexpr std::string_view cColliderName = "OkDialog";
    static constexpr std::string_view cDialogName = "DialogOk";
    static constexpr std::string_view cBodyName = "OKDialogBody";
    static constexpr std::string_view cBoxElement = "Dialog002.png";
    /// The answer buttons' own plate; the black square stays the dimmers'.
    static constexpr std::string_view cButtonElement = "DialogButton.png";
    static constexpr std::string_view cSpinnerElement = "Spinner.png";
    static constexpr std::string_view cStyle = "DefaultStyle";
    static constexpr std::string_view cPressSound = "UIButton";
    static constexpr float cTitlePointSize = 64.0f;
    static constexpr float cCustomBodyPointSize = 48.0f;
    static constexpr float cButtonPointSize = 32.0f;
    static constexpr float cButtonHeight = 96.0f;
    static constexpr float cButtonBottomOffset = 48.0f;
    static constexpr float cDoubleButtonWidth = 200.0f;
    static constexpr float cDoubleButtonCentreOffset = 148.0f;
    static constexpr float cCustomButtonTextBorder = 14.0f;
    static constexpr float cSideButtonSize = 72.0f;
    static constexpr float cSpinnerHalfSize = 32.0f;
    static constexpr float cSpinnerHeightOverButton = 192.0f;
    static constexpr float cSpinnerHeightWithoutButton = 128.0f;
    static constexpr float cSpinnerTurnSeconds = 1.5f;
    static inline const engine::Color cTextColor{1.0f, 0.0f, 0.0f, 1.0f};

    /// Opens the bug report; the plugin relay fills it in. The dialog's bug button and the pause page call it.
    static inline Action ReportBug;

    std::string_view ClassName() const override { return "FPageOkDialog"; }

    // Set-up, in this order: text or background, [picture], buttons, [key actions, side buttons], finalize.
    void SetupText(const std::string& title, const std::string& body, bool useMarkup, float bodyPtSize);
    struct BackgroundLook {
        std::string background;
        std::string backgroundBorder;
        engine::Vector2 size;
        std::string titleText;
        engine::Vector2 titleTextSize;
        engine::Vector2 titleTextOffset;
        std::string bodyText;
        engine::Vector2 bodyTextSize;
        engine::Vector2 bodyTextOffset;
        std::string buttonText;
        std::string buttonBackground;
        engine::Vector2 buttonSize;
        engine::Vector2 buttonOffset;
    };
    /// A box of the caller's look and geometry, with its single button already made.
    void SetupBackground(const BackgroundLook& look, Action buttonPress, Action returnPress, Action escapePress);
    void SetupModel(const FVisualDefinition* visualDefinition, const std::string& animationName);
    void SetupSprite(const std::string& mainSprite, const std::string& backSprite, const std::string& foreSprite,
                     engine::Vector2 size);
    void SetupSingleButton(const std::string& buttonText, float width, Action press, Action returnPress,
                           Action escapePress);
    void SetupDoubleButton(const std::string& text0, Action press0, const std::string& text1, Action press1,
                           Action returnPress, Action escapePress);
    /// Return runs button 0's list and Escape button 1's, as they stand now.
    void SetupDefaultKeyActions();
    void SetupKeyActions(Action returnPress, Action escapePress);
    void SetupBugAndOptionButton();
    void SetupFinalize();

    // The press events; a key is held once.
    void AddButton0Press(const std::string& key, Action action) { mButton0Press.Add(key, std::move(action)); }
    void RemoveButton0Press(const std::string& key) { mButton0Press.Remove(key); }
    void AddButton1Press(const std::string& key, Action action) { mButton1Press.Add(key, std::move(action)); }
    void RemoveButton1Press(const std::string& key) { mButton1Press.Remove(key); }

    /// Transitions the box out without an action or a sound.
    void Close();
    /// A press made by code: the button's actions, then the close.
    void DoButton0Action();
    void DoButton1Action();
    void SetButton0Text(const std::string& text);
    void SetButton1Background(const std::string& elementName);
    void SetBodyText(const std::string& text);
    void SetTitleText(const std::string& text);
    void SetButton0Visible(bool visible);
    void TurnOnSpinner();
    void TurnOffSpinner();
    /// Flashes button 0 to draw the eye to it.
    void Flash();
    /// The flash as a press handler for the full-screen area; nothing connects it by default.
    void HandleScreenPress(ui2d::FUICollider* collider, ui2d::FTouch touch);

    /// Whether a key or press may act now: on the stage, on top, not closing and not acted yet.
    bool AcceptsActions() const;
    bool Finalized() const { return mFinalized; }

    bool PlaySounds = true;
    /// Which button the platform's back key stands for; the dialog's own handling does not read it.
    AndroidBackButtonType AndroidBackButton = AndroidBackButtonType::None;

    ui2d::FUICollider* Collider() const { return mCollider.Get(); }
    ui2d::FNode* Dialog() const { return mDialog.Get(); }
    ui2d::FSlicedSprite* Background() const { return mBackground.Get(); }
    ui2d::FSlicedSprite* BackgroundBorder() const { return mBackgroundBorder.Get(); }
    ui2d::FUIButton* Button0() const { return mButton0.Get(); }
    ui2d::FUIButton* Button1() const { return mButton1.Get(); }
    ui2d::FUIButton* BugButton() const { return mBugButton.Get(); }
    ui2d::FUIButton* OptionButton() const { return mOptionButton.Get(); }
    text::FLabel* TitleLabel() const { return mTitleLabel.Get(); }
    text::FLabel* BodyLabel() const { return mBodyLabel.Get(); }
    ui2d::FSprite* Spinner() const { return mSpinner.Get(); }
    ui2d::FNode* Visual() const { return mVisual.Get(); }
    const ActionList& Button0Press() const { return mButton0Press; }
    const ActionList& Button1Press() const { return mButton1Press; }
    bool HasReturnAction() const { return static_cast<bool>(mReturnPress); }
    bool HasEscapeAction() const { return static_cast<bool>(mEscapePress); }

    void HandleAddedToStage() override;
    void HandleRemovedFromStage() override;
    void HandleUpdate() override;

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit FPageOkDialog(std::string name);

private:
    void MakeCollider();
    void MakeBox(engine::Vector2 size);
    engine::Ref<text::FLabel> MakeTextLabel(const std::string& name, const std::string& text, float pointSize,
                                            bool useMarkup);
    void MakeSideButtons();
    engine::Ref<ui2d::FUIButton> MakeButton(const std::string& name, const std::string& element,
                                            const std::string& text, float border);
    static engine::Ref<ui2d::FUIButton> MakeIconButton(const std::string& name, const std::string& element);
    /// Title and body beside the picture on the left.
    void DockTextBesidePicture();
    bool KeysAreLive() const;
    void HandleReturn();
    void HandleEscape();
    void RunKeyAction(const Action& action);
    void HandleButton0Release(ui2d::FUIButton* button, ui2d::FTouch touch);
    void HandleButton1Release(ui2d::FUIButton* button, ui2d::FTouch touch);
    void RunButton(const ActionList& actions);
    void PlayPressSound() const;
    void CloseBox();

    bool mFinalized = false;
    engine::Ref<ui2d::FUICollider> mCollider;
    engine::Ref<ui2d::FNode> mDialog;
    engine::Ref<ui2d::FSlicedSprite> mBackground;
    engine::Ref<ui2d::FSlicedSprite> mBackgroundBorder;
    engine::Ref<ui2d::FUIButton> mButton0;
    ActionList mButton0Press;
    engine::Ref<ui2d::FUIButton> mButton1;
    ActionList mButton1Press;
    Action mReturnPress;
    Action mEscapePress;
    engine::Ref<text::FLabel> mTitleLabel;
    engine::Ref<text::FLabel> mBodyLabel;
    engine::Ref<ui2d::FSprite> mSpinner;
    engine::Ref<ui2d::FNode> mVisual;
    engine::Ref<ui2d::FUIButton> mBugButton;
    engine::Ref<ui2d::FUIButton> mOptionButton;
    /// Set by the first action or close; nothing acts after it.
    bool mActed = false;
    std::int64_t mArrivalFrame = -1;
};

}  // namespace game
