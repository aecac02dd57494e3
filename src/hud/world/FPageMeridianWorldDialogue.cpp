// The dialogue box: lines typed out glyph by glyph with the speaker's name and portrait, pressed on to the next
// line, and the world's logic held while it is up.

#include "anim/actions/FEntityActionTweenPropertyTo.h"
#include "anim/audio/FLoopingSoundHelper.h"
#include "anim/audio/FSoundManager.h"
#include "app/FApp.h"
#include "app/FGameUtil.h"
#include "app/FPlayerStats.h"
#include "core/FLog.h"
#include "data/FDialogueLine.h"
#include "engine/Time.h"
#include "hud/FPageActions.h"
#include "hud/world/FPageMeridianWorld.h"
#include "text/FLabel.h"
#include "text/FLoc.h"
#include "ui2d/FAtlasManager.h"
#include "ui2d/FScreen.h"
#include "ui2d/FSlicedSprite.h"
#include "ui2d/FSprite.h"
#include "ui2d/FUIButton.h"
#include "ui2d/Tessera.h"
#include "units/FUnit.h"
#include "world/FWorld.h"

namespace game {

namespace {

using engine::Ease;
using engine::Make;
using ui2d::InnerDock;
using ui2d::Sides;
using FloatTo = anim::FEntityActionTweenPropertyToFloat;

constexpr std::string_view cFont = "DefaultStyle";
constexpr float cPointSize = 32.0f;
constexpr std::string_view cTypingLoop = "UITextTyping";
constexpr std::string_view cOpenSound = "UI.Dialogue.Open";
constexpr std::string_view cCloseSound = "UI.Dialogue.Close";
constexpr std::string_view cCurrentCharacterId = "Characters.Current";
constexpr std::string_view cHeadSuffix = "_Icon_Head.png";
constexpr std::string_view cGenericHead = "Generic_Icon_Head.png";

// The box's parts, in points.
constexpr float cInset = 16.0f;
constexpr float cWideInset = 32.0f;
// Taken off the box's width, not a width itself. With the portrait on the left it covers the
// 16-point inset before the portrait, 32 points between portrait and text, and 16 points at the
// far edge.
constexpr float cLabelWidthBesidePortrait = 64.0f;
// Covers the label's 96-point rise from the bottom plus 96 points at the top, where the speaker's
// name takes 64 with 16 above and below it.
constexpr float cLabelHeightUnderSpeaker = 192.0f;
// Equals the done button's height, so the text ends above the button docked in the bottom corner.
// Change the two together.
constexpr float cLabelRise = 96.0f;
constexpr float cSpeakerHeight = 64.0f;
constexpr float cLabelHeightWithoutSpeaker = 128.0f;
constexpr engine::Vector2 cDoneButton{300.0f, 96.0f};

void PlaySound(std::string_view name) {
    if (FSoundManager* sound = FApp::SoundManager.get()) sound->PlaySoundSet(name);
}

// The portrait's element is the name plus the suffix, so "Guard" asks for "Guard_Icon_Head.png". A
// name the atlas has no element for gets the generic head.
std::string PortraitOf(const std::string& name) {
    const std::string element = name + std::string(cHeadSuffix);
    const bool drawn = ui2d::FAtlasManager::Shared().GetElementWithName(element, true) != nullptr;
    return drawn ? element : std::string(cGenericHead);
}

}  // namespace

// Null past either end of the list. NextDialogueLine relies on this to notice the end, and a null
// entry in the list ends the dialogue there too.
const FDialogueLine* FPageMeridianWorld::CurrentLine() const {
    if (mDialogueIndex < 0 || mDialogueIndex >= static_cast<int>(mDialogueLines.size())) return nullptr;
    return mDialogueLines[static_cast<std::size_t>(mDialogueIndex)];
}

// Only 1 means the bottom; every other number, negative ones included, puts the box at the top.
void FPageMeridianWorld::DisplayDialogue(const std::vector<const FDialogueLine*>& lines, FUnit* unit, int placement) {
    DisplayDialogue(
        lines, unit,
        placement == static_cast<int>(DialoguePlacement::BOTTOM) ? DialoguePlacement::BOTTOM : DialoguePlacement::TOP);
}

// Replaces whatever dialogue is up. Completion handlers already added are neither raised nor
// dropped here, so they run when the new dialogue ends.
void FPageMeridianWorld::DisplayDialogue(const std::vector<const FDialogueLine*>& lines, FUnit* unit,
                                         DialoguePlacement placement) {
    // A dialogue of no line would hold the world's logic with nothing to press on.
    if (lines.empty()) {
        core::FLog::KilnWarning("A dialogue without lines is not shown");
        return;
    }
    StopTyping();
    mDialogueTarget = unit;
    mDialogueBG->SetParent(mHUDContainer.Get());
    // A closing box still has its shrink and its later unparenting queued; left in place, they
    // would take the reopened box away.
    mDialogueBG->RemoveAllActions();
    mDialoguePlacement = placement;
    mDialogueOnScreen = true;
    DockDialogueBox();
    mDialogueBG->SetScaleX(0.0f);
    mDialogueBG->AddAction(
        page_actions::Together({Make<FloatTo>(cDialogueScaleSeconds, "ScaleX", 0.0f, 1.0f, Ease::Linear)}).Get());
    mDialogueLines = lines;
    mDialogueIndex = 0;
    mDialogueOnLeft = true;
    // Forgets the index chosen in the last dialogue; otherwise a line with the same index here
    // would skip its change of side.
    mDialogueSideChosenFor = -1;
    StartDialogueLine();
    if (FWorld* world = FWorld::Current()) world->Pause(true, false);
    PlaySound(cOpenSound);
}

void FPageMeridianWorld::StartDialogueLine() {
    const FDialogueLine* line = CurrentLine();
    if (!line) return;
    // The button comes back in FinalizeDialogue, so it cannot be pressed while the line types.
    mDialogueDoneButton->Unparent();
    mDialogueSpeakerLabel->SetText(line->LocSpeaker());
    // Compares the localized text the label now shows, so the label must be set first. A match
    // means the player is speaking, and the portrait follows the character being played.
    const bool playerSpeaks = mDialogueSpeakerLabel->Text() == text::FLoc::GetString(std::string(cCurrentCharacterId));
    const std::string speaker =
        playerSpeaks && FApp::PlayerStats ? FApp::PlayerStats->CurrentCharacter() : line->SpeakerName();
    mDialogueSpeakerImage->SetSprite(PortraitOf(speaker));
    const std::string lineText = line->LocLine();
    // A fresh label, so that nothing of the last line's glyph limit or size stays.
    if (mDialogueLabel) ui2d::FNode::Cleanup(mDialogueLabel.Get());
    mDialogueLabel = Make<text::FLabel>(Name + ".DialogLabel", std::string(cFont), "", cPointSize, true, true, false);
    mDialogueLabel->Justify(Sides::Left, Sides::Top);
    mDialogueLabel->SetWrap(true);
    mDialogueLabel->SetParent(mDialogueBG.Get());
    LayoutPage();
    // A line's tags run either here, before typing, or in FinalizeDialogue once the line is whole.
    // Either way they are skipped if the unit is gone, since the page holds it weakly.
    if (line->RunTagsFirst())
        if (FUnit* target = mDialogueTarget.Get()) line->EvaluateTags(*target);
    mDialogueTypeRoutine = FGameUtil::StartCoroutine(TypeDialogue(engine::Weak<FPageMeridianWorld>(this)));
    // With the routine just started, this takes AdvanceDialogue's typing branch: an empty line
    // gets its button and closing tags at once and still waits for a press.
    if (lineText.empty()) AdvanceDialogue();
}

// Types the current line by raising the label's glyph limit. The page is held weakly and looked up
// again after each wait, because page and label may be gone or replaced by then.
engine::Task FPageMeridianWorld::TypeDialogue(engine::Weak<FPageMeridianWorld> page) {
    co_await engine::NextFrame();
    FPageMeridianWorld* self = page.Get();
    if (!self) co_return;
    const FDialogueLine* line = self->CurrentLine();
    text::FLabel* label = self->mDialogueLabel.Get();
    if (!line || !label) co_return;
    // The whole text is laid out before any of it is hidden, so that the number of quads to reveal
    // is known.
    label->SetText(line->LocLine());
    label->UpdateLocalPosition();
    label->UpdateJustification();
    label->Extents();
    label->CreateTextQuads();
    if (label->GetQuadLineCount() == 0) {
        // Cleared before finalizing, so the next press finds no typing and moves on.
        // AdvanceDialogue would not do here: without a routine it would skip the line.
        self->mDialogueTypeRoutine = {};
        self->FinalizeDialogue();
        co_return;
    }
    self->mLoopingSoundHelper->PlayLoopingSound(cTypingLoop);
    label->SetMaxQuads(0);
    co_await engine::WaitSeconds{cTypeStartWait};

    self = page.Get();
    label = self ? self->mDialogueLabel.Get() : nullptr;
    if (!label) co_return;
    if (label->TotalQuads() == 0) {
        self->AdvanceDialogue();
        co_return;
    }
    float sinceGlyph = 0.0f;
    while (true) {
        self = page.Get();
        label = self ? self->mDialogueLabel.Get() : nullptr;
        if (!label) co_return;
        // At most one glyph per frame, and the time left over is dropped. With frames of 1/60 s
        // the sum is 0.017 after one frame and 0.033 after two, so a glyph appears every second
        // frame.
        if (sinceGlyph >= cTypeGlyphSeconds) {
            label->SetMaxQuads(label->MaxQuads() + 1);
            sinceGlyph = 0.0f;
            if (label->MaxQuads() >= label->TotalQuads()) {
                // Ends the line the same way a press does. Nothing of the page is touched
                // afterwards.
                self->AdvanceDialogue();
                co_return;
            }
        }
        sinceGlyph += engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
}

// Cuts typing off without completing the line: no full text, no button, and no tags that were to
// run at the end.
void FPageMeridianWorld::StopTyping() {
    if (!mDialogueTypeRoutine) {
        mDialogueTypeRoutine = {};
        return;
    }
    mLoopingSoundHelper->StopLoopingSound(cTypingLoop);
    FGameUtil::StopCoroutine(mDialogueTypeRoutine);
    mDialogueTypeRoutine = {};
}

// Shared by presses, the typing routine and empty lines. While a line types, the first call
// completes it and the second moves on.
void FPageMeridianWorld::AdvanceDialogue() {
    if (mDialogueTypeRoutine) {
        // The line shows whole at once, and the box stops opening.
        mLoopingSoundHelper->StopLoopingSound(cTypingLoop);
        mDialogueBG->RemoveAllActions();
        mDialogueBG->SetScaleX(1.0f);
        FGameUtil::StopCoroutine(mDialogueTypeRoutine);
        mDialogueTypeRoutine = {};
        FinalizeDialogue();
        return;
    }
    NextDialogueLine();
}

void FPageMeridianWorld::FinalizeDialogue() {
    const FDialogueLine* line = CurrentLine();
    if (!line) return;
    // Set again because a press can come before the routine's first frame has passed, while the
    // label is still empty.
    mDialogueLabel->SetText(line->LocLine());
    mDialogueLabel->ClearMaxQuads();
    mDialogueDoneButton->SetParent(mDialogueBG.Get());
    if (!line->RunTagsFirst())
        if (FUnit* target = mDialogueTarget.Get()) line->EvaluateTags(*target);
    // With two lines, index 0 gives 1 < 2 and the button offers the next line; index 1 gives 2 <
    // 2, false, and it offers to finish.
    const bool more = mDialogueIndex + 1 < static_cast<int>(mDialogueLines.size());
    mDialogueDoneButton->SetText(text::FLoc::GetString(more ? "DialogNext" : "DialogDone"));
}

void FPageMeridianWorld::HandleDialogueDone(ui2d::FUIButton* /*button*/, ui2d::FTouch /*touch*/) {
    NextDialogueLine();
}

void FPageMeridianWorld::NextDialogueLine() {
    // AdvanceDialogue can be called with no dialogue up; nothing may be counted on or closed then.
    if (!mDialogueOnScreen) return;
    StopTyping();
    mLoopingSoundHelper->StopLoopingSound(cTypingLoop);
    ++mDialogueIndex;
    if (CurrentLine()) {
        StartDialogueLine();
        return;
    }
    HideDialogue();
}

// The state is cleared at once, while the box itself takes another 0.25 s to shrink before it
// leaves its parent.
void FPageMeridianWorld::HideDialogue() {
    mLoopingSoundHelper->StopLoopingSound(cTypingLoop);
    mDialogueBG->RemoveAllActions();
    mDialogueBG->AddAction(page_actions::Sequence({page_actions::Together({Make<FloatTo>(
                                                       cDialogueScaleSeconds, "ScaleX", 1.0f, 0.0f, Ease::Linear)}),
                                                   page_actions::UnparentLater(*mDialogueBG)})
                               .Get());
    mDialogueDoneButton->Unparent();
    mDialogueOnScreen = false;
    mDialogueLines.clear();
    mDialogueTarget = nullptr;
    // A world whose input is disabled is not unpaused here.
    if (FWorld* world = FWorld::Current(); world && world->InputEnabled()) world->UnPause();
    PlaySound(cCloseSound);
    // Raised last, so handlers find the dialogue already off the screen and its lines cleared.
    if (!mDialogueCompleteAction.Empty()) {
        mDialogueCompleteAction.Raise();
        mDialogueCompleteAction.Clear();
    }
}

// Unlike HideDialogue, this plays no closing sound or animation, leaves the world's pause alone
// and drops the handlers unraised. The typing loop is not stopped here; HandleRemovedFromStage
// stops all loops just before calling this.
void FPageMeridianWorld::DropDialogue() {
    if (mDialogueTypeRoutine) FGameUtil::StopCoroutine(mDialogueTypeRoutine);
    mDialogueTypeRoutine = {};
    mDialogueBG->RemoveAllActions();
    mDialogueBG->SetScaleX(1.0f);
    mDialogueBG->Unparent();
    mDialogueDoneButton->Unparent();
    mDialogueOnScreen = false;
    mDialogueLines.clear();
    mDialogueIndex = 0;
    mDialogueTarget = nullptr;
    mDialoguePlacement = DialoguePlacement::TOP;
    mDialogueCompleteAction.Clear();
}

// ---- The box's parts ----

void FPageMeridianWorld::LayoutDialogueBits() {
    const float boxWidth = mDialogueBGSize.x;
    const float boxHeight = mDialogueBGSize.y;
    const float portrait = boxHeight / 2.0f;
    ui2d::FNode* box = mDialogueBG.Get();
    const FDialogueLine* line = mDialogueOnScreen ? CurrentLine() : nullptr;
    // The side flips when the speaker differs from the previous line's, once per index. Speakers
    // A, A, B, A stand left, left, right, left. A line without a speaker counts as a change too.
    if (line && mDialogueIndex > 0 && mDialogueSideChosenFor != mDialogueIndex) {
        mDialogueSideChosenFor = mDialogueIndex;
        const FDialogueLine* previous = mDialogueLines[static_cast<std::size_t>(mDialogueIndex - 1)];
        if (previous && previous->Speaker() != line->Speaker()) mDialogueOnLeft = !mDialogueOnLeft;
    }
    if (line && !line->Speaker().empty()) {
        mDialogueSpeakerImage->SetParent(box);
        mDialogueSpeakerLabel->SetParent(box);
        const bool rtl = text::FLoc::IsRightToLeft;
        mDialogueLabel->Justify(rtl ? Sides::Right : Sides::Left, Sides::Top);
        // A box of 600 by 400 has a portrait of 200, a text area of 336 by 208 and a name 368
        // wide. The box must be higher than 192 points for any text height to remain.
        const engine::Vector2 labelSize{boxWidth - (portrait + cLabelWidthBesidePortrait),
                                        boxHeight - cLabelHeightUnderSpeaker};
        const engine::Vector2 speakerSize{boxWidth - cWideInset - portrait, cSpeakerHeight};
        if (mDialogueOnLeft) {
            mDialogueSpeakerImage->DockInside(box, InnerDock::TopLeft, portrait, portrait, cInset, -cInset);
            mDialogueLabel->DockInside(box, InnerDock::BottomRight, labelSize,
                                       {rtl ? -cWideInset : -cInset, cLabelRise});
            mDialogueSpeakerLabel->DockInside(box, InnerDock::TopRight, speakerSize, {0.0f, -cInset});
            // The name leans towards the portrait, whichever side that is on and whatever the
            // reading direction.
            mDialogueSpeakerLabel->Justify(Sides::Left, Sides::CenterY);
        } else {
            mDialogueSpeakerImage->DockInside(box, InnerDock::TopRight, portrait, portrait, -cInset, -cInset);
            mDialogueLabel->DockInside(box, InnerDock::BottomLeft, labelSize, {rtl ? cInset : cWideInset, cLabelRise});
            mDialogueSpeakerLabel->DockInside(box, InnerDock::TopLeft, speakerSize, {0.0f, -cInset});
            mDialogueSpeakerLabel->Justify(Sides::Right, Sides::CenterY);
        }
    } else {
        // Also taken when no dialogue is shown. Portrait and name may still hang on the box from
        // an earlier line, so they are removed and the text is centred over nearly the full width.
        mDialogueSpeakerImage->Unparent();
        mDialogueSpeakerLabel->Unparent();
        mDialogueLabel->DockInside(box, InnerDock::Bottom, boxWidth - cWideInset,
                                   boxHeight - cLabelHeightWithoutSpeaker, 0.0f, cLabelRise);
        mDialogueLabel->Justify(Sides::CenterX, Sides::CenterY);
    }
    mDialogueDoneButton->DockInside(box, InnerDock::BottomRight, cDoneButton);
}

}  // namespace game
