/*
 * Asks for one line of text and reports the outcome through a single signal. OnMade creates the
 * parts, but most of them get their place only in Layout, which the owner has to call and which
 * also sets the panel's size and fills in the default text. OK, Enter, Escape and the close button
 * all end in Done, which raises the text with a dismissed flag. The panel stays attached after
 * that, until Close is called.
 */
#include "debug/panels/FPanelTextEntry.h"

#include "hud/FUI.h"
#include "text/FLoc.h"

namespace game {

namespace {
constexpr std::string_view cBoxElement = "UIBox001.png";
constexpr std::string_view cBorderElement = "UIBorder001.png";
constexpr std::string_view cWellElement = "BlackSquare.png";
constexpr std::string_view cCloseElement = "ButtonClose.png";
constexpr float cOwnBorder = -1.0f;
constexpr const char* cFont = "DefaultStyle";
// Measured down from the top of the 512-high panel, the title covers 32 to 104, the field 128 to
// 224, the instruction 240 to 368 and the OK button 384 to 480. A change to one offset or height
// has to leave room for the next.
constexpr engine::Vector2 cRowSize{704.0f, 72.0f};
constexpr float cTitleOffset = -32.0f;
constexpr engine::Vector2 cFieldSize{704.0f, 96.0f};
constexpr float cFieldOffset = -128.0f;
constexpr engine::Vector2 cInstructionSize{704.0f, 128.0f};
constexpr float cInstructionOffset = -16.0f;
constexpr engine::Vector2 cOkSize{200.0f, 96.0f};
constexpr float cOkOffset = 32.0f;
}  // namespace

// The strings are only stored here: OnMade reads the title and the instruction, and the first
// Layout reads the default text.
FPanelTextEntry::FPanelTextEntry(std::string titleString, std::string defaultTextString, std::string instructionString,
                                 bool showRandomButton)
    : FNode(cNodeName),
      mTitleString(std::move(titleString)),
      mDefaultTextString(std::move(defaultTextString)),
      mInstructionString(std::move(instructionString)),
      mShowRandomButton(showRandomButton) {}

// The vertical offset is always one margin down from the top, so this suits top corners only. The
// caller picks the sign of xOffset so that it points inwards: positive at the left, negative at
// the right.
engine::Ref<ui2d::FUIButton> FPanelTextEntry::MakeCornerButton(std::string_view suffix, std::string_view element,
                                                               ui2d::InnerDock corner, float xOffset) {
    auto button = engine::Make<ui2d::FUIButton>(Name + std::string(suffix));
    button->SetBackground(element);
    button->SetParent(this);
    button->DockInside(this, corner, cCornerButtonSize, cCornerButtonSize, xOffset, -cMargin);
    return button;
}

void FPanelTextEntry::OnMade() {
    FNode::OnMade();
    mBackground = engine::Make<ui2d::FSlicedSprite>(Name + ".Background", cBoxElement, cOwnBorder);
    mBackground->SetParent(this);
    mBackgroundBorder = engine::Make<ui2d::FSlicedSprite>(Name + ".BackgroundBorder", cBorderElement, cOwnBorder);
    mBackgroundBorder->SetParent(this);

    mTitle =
        engine::Make<text::FLabel>(std::string(), std::string(cFont), mTitleString, cTitlePointSize, true, true, false);
    mTitle->SetColor(FUI::Colors::UITitle());
    mTitle->SetParent(this);

    mCloseButton = MakeCornerButton("CloseButton", cCloseElement, ui2d::InnerDock::TopLeft, cMargin);
    mCloseButton->AddHandleRelease(this, &FPanelTextEntry::HandleCloseButton);
    // When no random button is asked for, mRandomizeButton stays empty, so RandomizeButton() has
    // no button to return.
    if (mShowRandomButton) {
        mRandomizeButton = MakeCornerButton("RandomizeButton", cBoxElement, ui2d::InnerDock::TopRight, -cMargin);
        mRandomizeButton->AddHandleRelease(this, &FPanelTextEntry::HandleRandomizeButton);
    }

    mTextBackground = engine::Make<ui2d::FSlicedSprite>(std::string(), cWellElement, cOwnBorder);
    mTextBackground->SetParent(this);
    mText = engine::Make<text::FTextEntry>("TextEntry", cFont, cFieldPointSize, ui2d::HorizSide::CenterX,
                                           ui2d::VertSide::CenterY, cMaxTextLength, false, true);
    // The entry is a child of its dark well, not of the panel, so it moves along with the well.
    mText->SetParent(mTextBackground.Get());
    mText->AddHandleEnter(this, &FPanelTextEntry::HandleTextEnter);
    mText->AddHandleEscape(this, &FPanelTextEntry::HandleTextEscape);
    mNeedToSetDefaultText = true;

    mInstruction = engine::Make<text::FLabel>(std::string(), std::string(cFont), mInstructionString,
                                              cInstructionPointSize, true, true, false);
    mInstruction->SetColor(FUI::Colors::UIEmphasis());
    // The instruction may run over several lines, so it wraps within its 704 by 128 area and
    // starts at the top, next to the field.
    mInstruction->SetWrap(true);
    mInstruction->Justify(ui2d::Sides::CenterX, ui2d::Sides::Top);
    mInstruction->SetParent(this);

    mOkButton = engine::Make<ui2d::FUIButton>(Name + "OkButton");
    mOkButton->SetBackground(cBoxElement);
    mOkButton->SetText(text::FLoc::GetString("OkButton"), cFont, cOkPointSize, cOkTextBorder);
    mOkButton->AddHandleRelease(this, &FPanelTextEntry::HandleButtonOk);
    mOkButton->SetParent(this);
}

// Needs the parts from OnMade. Until the first call mSize is zero, so a panel that is not docked
// has empty extents.
void FPanelTextEntry::Layout() {
    mSize = cSize;
    mBackground->DockInside(this, ui2d::InnerDock::Center, mSize);
    mBackgroundBorder->DockInside(this, ui2d::InnerDock::Center, mSize);
    mTitle->DockInside(this, ui2d::InnerDock::Top, cRowSize, {0.0f, cTitleOffset});
    mTextBackground->DockInside(this, ui2d::InnerDock::Top, cFieldSize, {0.0f, cFieldOffset});
    mText->DockInside(mTextBackground.Get(), ui2d::InnerDock::Center, cFieldSize);
    // Docked to the field's well rather than to the panel, so the instruction follows when
    // cFieldOffset changes.
    mInstruction->DockOutside(mTextBackground.Get(), ui2d::OuterDock::Bottom, cInstructionSize,
                              {0.0f, cInstructionOffset});
    mOkButton->DockInside(this, ui2d::InnerDock::Bottom, cOkSize, {0.0f, cOkOffset});
    // Only the first time: a later layout keeps what was typed meanwhile.
    if (mNeedToSetDefaultText) {
        SetText(mDefaultTextString);
        mNeedToSetDefaultText = false;
    }
}

void FPanelTextEntry::SetText(const std::string& text) {
    mText->SetText(text, false);
}

void FPanelTextEntry::Close() {
    Unparent();
}

// Handlers run inside this call and may close the panel, so Done is the last step of each method
// that uses it. With no handler added, the outcome is dropped.
void FPanelTextEntry::Done(const std::string& text, bool dismissed) {
    if (!mHandleDone.Empty()) mHandleDone.Raise(text, dismissed);
}

void FPanelTextEntry::HandleButtonOk(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    Done(mText->Text(), false);
}

// The close button reports an empty string, while Escape passes on the text it was given. A
// handler should therefore go by the dismissed flag and not by whether the text is empty.
void FPanelTextEntry::HandleCloseButton(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    Done(std::string(), true);
}

void FPanelTextEntry::HandleRandomizeButton(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {}

void FPanelTextEntry::HandleTextEnter(text::FTextEntry* /*node*/, std::string text) {
    Done(text, false);
}

void FPanelTextEntry::HandleTextEscape(text::FTextEntry* /*node*/, std::string text) {
    Done(text, true);
}

// A docked panel is sized by its constraints. Otherwise mSize is centred on Position: after
// Layout, a panel at (500, 400) has extents from (116, 144), measuring 768 by 512.
void FPanelTextEntry::SelfResizeExtents() {
    if (HasConstraints()) {
        FNode::SelfResizeExtents();
        return;
    }
    const engine::Vector2 size = mSize;
    const engine::Vector2 at = Position();
    SetExtents(at.x - size.x / 2.0f, at.y - size.y / 2.0f, size.x, size.y);
}

}  // namespace game
