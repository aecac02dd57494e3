#include "text/FTextEntry.h"

#include "anim/actions/FEntityActionRepeat.h"
#include "anim/actions/FEntityActionSequence.h"
#include "anim/actions/FEntityActionTweenPropertyTo.h"
#include "core/FCoreUtil.h"
#include "engine/platform/ScreenKeyboard.h"
#include "math/FMath.h"
#include "text/Utf16.h"
#include "ui2d/FUtil.h"

namespace text {
namespace {

const engine::Color cBlinkGrey{0.5f, 0.5f, 0.5f, 1.0f};

std::u16string WithoutEmoji(const std::u16string& text) {
    return ToUtf16(core::FCoreUtil::StripEmoji(ToUtf8(text)));
}

ui2d::Sides HorizontalSide(ui2d::HorizSide side) {
    switch (side) {
        case ui2d::HorizSide::Left: return ui2d::Sides::Left;
        case ui2d::HorizSide::Right: return ui2d::Sides::Right;
        default: return ui2d::Sides::CenterX;
    }
}

ui2d::Sides VerticalSide(ui2d::VertSide side) {
    switch (side) {
        case ui2d::VertSide::Bottom: return ui2d::Sides::Bottom;
        case ui2d::VertSide::Top: return ui2d::Sides::Top;
        default: return ui2d::Sides::CenterY;
    }
}

}  // namespace

FTextEntry::FTextEntry(std::string name, std::string font, float fontSize, ui2d::HorizSide justificationX,
                       ui2d::VertSide justificationY, int maxInputLength, bool allowWrap, bool needsEscaped)
    : FDimNode(std::move(name)),
      mPending{std::move(font), fontSize, justificationX, justificationY, allowWrap},
      cMaxInputLength(maxInputLength),
      mNeedsEscaped(needsEscaped) {}

void FTextEntry::OnMade() {
    FDimNode::OnMade();
    SetWantsFocus(true);
    ClipToExtents = true;

    mTextDisplay = engine::Make<FLabel>(mPending.font, "", mPending.fontSize, false, false, false);
    AddChild(mTextDisplay.Get());
    mTextDisplay->SetColor(mTextColor);
    mTextDisplay->SetWrap(mPending.allowWrap);
    mTextDisplay->SetUsesMarkup(false);
    mDefaultJustificationX = HorizontalSide(mPending.justificationX);
    mTextDisplay->Justify(mDefaultJustificationX, VerticalSide(mPending.justificationY));
    // The label leaves room for the cursor on both sides; the width is the small screen's, whatever the screen.
    mTextDisplay->ExpandToFill(this, -2.0f * mCursorWidth, 0.0f);

    mCollider = engine::Make<ui2d::FUICollider>(Name + "_Collider");
    AddChild(mCollider.Get());
    mCollider->ExpandToFill(this);
    mCollider->AddSignalPress(this, &FTextEntry::HandleColliderPress);

    KeyboardOptions.KeyboardType = ui2d::FKeyboardOptions::cDefaultLayout;
    KeyboardOptions.Autocorrect = true;
    if (!ui2d::Tessera::OnSmallScreen) mCursorWidth = cCursorWidth;

    mCursor = engine::Make<ui2d::FSprite>(Name + "_Cursor", cCursorElement);
    AddChild(mCursor.Get());
    mCursor->SetColor(mTextColor);
    mCursor->DockInside(this, ui2d::InnerDock::Center, mCursorWidth, mPending.fontSize, mCursorOffset.x,
                        mCursorOffset.y);
    Blink();
    SyncDisplay();
    mPending = {};
}

void FTextEntry::Blink() {
    using anim::FEntityActionTweenPropertyToColor;
    std::vector<engine::Ref<anim::FEntityAction>> steps{
        engine::Make<FEntityActionTweenPropertyToColor>(cBlinkSeconds, "Color", cBlinkGrey, engine::Ease::Linear),
        engine::Make<FEntityActionTweenPropertyToColor>(cBlinkSeconds, "Color", engine::Color::White(),
                                                        engine::Ease::Linear)};
    auto blink = engine::Make<anim::FEntityActionRepeat>(anim::FEntityActionRepeat::cForever,
                                                         engine::Make<anim::FEntityActionSequence>(std::move(steps)));
    mCursor->AddAction(blink.Get());
}

std::string FTextEntry::Text() const {
    return mNeedsEscaped ? EscapedText() : ToUtf8(mTextString);
}

std::string FTextEntry::EscapedText() const {
    return core::FCoreUtil::EscapeXML(ToUtf8(mTextString));
}

std::string FTextEntry::HandedOutText() const {
    return Text();
}

void FTextEntry::SetText(const std::string& text, bool escaped) {
    const std::string plain = escaped ? core::FCoreUtil::UnEscapeXML(text) : text;
    std::u16string units = ToUtf16(core::FCoreUtil::StripEmoji(plain));
    if (cMaxInputLength >= 0 && static_cast<int>(units.size()) > cMaxInputLength)
        units.resize(static_cast<std::size_t>(cMaxInputLength));
    mTextString = std::move(units);
    SyncDisplay();
}

void FTextEntry::SetEditing(bool editing) {
    mEditing = editing;
    if (mCursor) mCursor->SetVisible(editing);
    if (editing) SyncDisplay();
}

bool FTextEntry::ProcessAdd(char16_t letter) {
    if (static_cast<int>(mTextString.size()) >= cMaxInputLength) return false;
    mTextString.push_back(letter);
    return true;
}

bool FTextEntry::ProcessDelete() {
    if (mTextString.empty()) return false;
    mTextString.pop_back();
    return true;
}

void FTextEntry::SyncDisplay() {
    if (!mTextDisplay) return;
    const std::u16string shown =
        KeyboardOptions.Secure ? std::u16string(mTextString.size(), cMaskCharacter) : mTextString;
    mTextDisplay->SetText(ToUtf8(shown));
    const float w = mTextDisplay->HasConstraints() && !shown.empty() ? mTextDisplay->TextWidth() : 0.0f;
    // Text wider than the field keeps its end in view.
    if (w > math::FMath::Epsilon && Width() < w + mCursorWidth + mCursorOffset.x)
        mTextDisplay->SetJustificationX(Sides::Right);
    else
        mTextDisplay->SetJustificationX(mDefaultJustificationX);
    if (mCursor) {
        if (mEditing) {
            engine::Vector2 at = shown.empty() ? mTextDisplay->DefaultCursorPosition() : mTextDisplay->CursorPosition();
            if (ui2d::Tessera::OnSmallScreen) at.x += cSmallScreenCursorShift;
            mCursor->SetVisible(true);
            mCursor->SetPosition(mTextDisplay->Position() + at);
        } else {
            mCursor->SetVisible(false);
        }
    }
    MarkDirtyRecursive();
}

void FTextEntry::HandleGainFocus() {
    FDimNode::HandleGainFocus();
    mEditing = true;
    SetEditing(true);
}

void FTextEntry::HandleLoseFocus() {
    SetEditing(false);
    FDimNode::HandleLoseFocus();
}

void FTextEntry::HandleAddedToStage() {
    SyncDisplay();
    FDimNode::HandleAddedToStage();
    ui2d::Tessera::RemoveSignalUpdate(this, &FTextEntry::HandleUpdate);
    ui2d::Tessera::AddSignalUpdate(this, &FTextEntry::HandleUpdate);
}

void FTextEntry::HandleRemovedFromStage() {
    FDimNode::HandleRemovedFromStage();
    ui2d::Tessera::RemoveSignalUpdate(this, &FTextEntry::HandleUpdate);
}

void FTextEntry::HandleUpdate() {
    FDimNode::HandleUpdate();
}

bool FTextEntry::ScreenKeyboardVisible() {
    return engine::ScreenKeyboard::IsVisible();
}

void FTextEntry::HandleKeyInput(std::u16string input) {
    if (!mEditing) return;
    input = WithoutEmoji(input);
    if (ScreenKeyboardVisible()) {
        // The operating system's keyboard hands over its whole text, which stands as it is.
        mTextString = input;
        SyncDisplay();
        return;
    }
    bool changed = false;
    for (char16_t c : input) {
        // Only Enter hands the text out escaped; the other keys see it as typed.
        switch (c) {
            case ui2d::FUtil::cASCIIEscape: mHandleEscape.Raise(this, ToUtf8(mTextString)); break;
            case ui2d::FUtil::cASCIIHorizontalTab:
            case ui2d::FUtil::cASCIIVerticalTab:
                mHandleTab.Raise(this, ToUtf8(mTextString), c == ui2d::FUtil::cASCIIHorizontalTab);
                break;
            case cBackquote:
                if (!mHandleBackquote.Empty())
                    mHandleBackquote.Raise(this, ToUtf8(mTextString));
                else
                    changed = ProcessAdd(c) || changed;
                break;
            case ui2d::FUtil::cASCIILineFeed:
            case ui2d::FUtil::cASCIICarriageReturn:
                // Without a listener either Enter key types a carriage return.
                if (!mHandleEnter.Empty())
                    mHandleEnter.Raise(this, HandedOutText());
                else
                    changed = ProcessAdd(ui2d::FUtil::cASCIICarriageReturn) || changed;
                break;
            case ui2d::FUtil::cASCIIDelete:
            case ui2d::FUtil::cASCIIBackspace: changed = ProcessDelete() || changed; break;
            default: changed = ProcessAdd(c) || changed; break;
        }
    }
    if (changed) SyncDisplay();
}

void FTextEntry::HandleColliderPress(ui2d::FUICollider* /*collider*/, ui2d::FTouch /*touch*/) {
    mHandleWantFocus.Raise(this);
    if (!ui2d::Tessera::OpenAppKeyboard) return;
    engine::Weak<FTextEntry> self(this);
    // The keyboard page edits the plain text and hands it back plain; it escapes what its own label shows.
    ui2d::Tessera::OpenAppKeyboard(
        [self](bool didFinish, std::string text) {
            FTextEntry* field = self.Get();
            if (!didFinish || !field) return;
            field->SetText(text, false);
            field->mHandleEnter.Raise(field, field->HandedOutText());
        },
        KeyboardOptions, ToUtf8(mTextString), "");
}

}  // namespace text
