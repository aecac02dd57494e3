/*
 * Shows a whole number that counts towards a goal over time. SetNumber sets the goal, direction
 * and speed, and HandleUpdate advances a fractional running value each frame while the label is on
 * the stage. The label shows that value rounded towards the goal. Changes after the initial "0" go
 * through SyncNumber, which rewrites the text only when the number or the format has changed.
 */
#include "menus/widgets/FUIPinballText.h"

#include <cmath>

#include "anim/audio/FSoundManager.h"
#include "app/FApp.h"
#include "engine/Time.h"
#include "math/FMath.h"
#include "text/FLoc.h"
#include "ui2d/Tessera.h"

namespace game {

namespace {
constexpr float cMillion = 1000000.0f;
}  // namespace

FUIPinballText::FUIPinballText(std::string name, std::string fontName, std::string text, float pointSize,
                               bool shrinkToFitContainer)
    : FLabelDropshadow(std::move(name), std::move(fontName), std::move(text), pointSize, shrinkToFitContainer, true,
                       false) {}

void FUIPinballText::OnMade() {
    FLabelDropshadow::OnMade();
    InitPinball();
}

void FUIPinballText::InitPinball() {
    mRealNumber = 0.0;
    mNumber = 0;
    mGoal = 0;
    Paused = false;
    SetText("0");
    mFormatString = cDefaultFormat;
    // The "0" was written directly, so the default format does not count as a change waiting to be
    // shown.
    mFormatStringDirty = false;
}

// The text keeps its old format until the next SyncNumber. Calling SetNumber with the number
// already shown applies the new one at once.
void FUIPinballText::SetFormatString(std::string format) {
    mFormatString = std::move(format);
    mFormatStringDirty = true;
}

void FUIPinballText::SetNumber(int n, float length, bool immediate, const std::string& soundSet) {
    const int oldNumber = mNumber;
    // A length near zero jumps straight to the number, which also keeps the division below away
    // from zero.
    if (immediate || std::abs(length) < math::FMath::Epsilon || (mFormatStringDirty && n == mNumber)) {
        mGoal = mNumber = n;
        mRealNumber = n;
        Mode = Modes::None;
        mVelocity = 0.0;
        SyncNumber(oldNumber);
        return;
    }
    mGoal = n;
    // The number is already on show, so any running count just stops and no sound plays.
    if (n == mNumber) {
        Mode = Modes::None;
        mVelocity = 0.0;
        return;
    }
    // The direction and speed start from the number shown: going from 100 to 400 with a length of
    // 2 gives 150 a second.
    Mode = mNumber < n ? Modes::Up : Modes::Down;
    if (!soundSet.empty() && FApp::SoundManager) FApp::SoundManager->PlaySoundSet(soundSet);
    // The running value is kept, so that a new target continues from where the count is.
    mVelocity = (static_cast<double>(mGoal) - mNumber) / length;
}

// Ends the count on its goal, not on the number reached so far.
void FUIPinballText::Stop() {
    const int oldNumber = mNumber;
    Mode = Modes::None;
    mVelocity = 0.0;
    mNumber = mGoal;
    mRealNumber = mGoal;
    SyncNumber(oldNumber);
}

void FUIPinballText::HandleAddedToStage() {
    FLabelDropshadow::HandleAddedToStage();
    // Removing first keeps a single registration if the label is added twice; with two, each frame
    // would advance the count twice.
    ui2d::Tessera::RemoveSignalUpdate(this, &FUIPinballText::HandleUpdate);
    ui2d::Tessera::AddSignalUpdate(this, &FUIPinballText::HandleUpdate);
}

void FUIPinballText::HandleRemovedFromStage() {
    FLabelDropshadow::HandleRemovedFromStage();
    ui2d::Tessera::RemoveSignalUpdate(this, &FUIPinballText::HandleUpdate);
}

void FUIPinballText::HandleUpdate() {
    FLabelDropshadow::HandleUpdate();
    if (Mode == Modes::None || Paused) return;
    const int oldNumber = mNumber;
    mRealNumber += mVelocity * engine::Time::DeltaTime();
    // Compared before converting: the number shown is whole and lies between the start and the goal, and a value
    // past the goal ends the count on it.
    const double shown = Mode == Modes::Up ? std::ceil(mRealNumber) : std::floor(mRealNumber);
    // Rounding towards the goal ends the count within the last unit: counting up to 10, 3.2 shows
    // 4, while 9.2 rounds to 10 and finishes.
    if (Mode == Modes::Up ? shown < mGoal : shown > mGoal) {
        mNumber = static_cast<int>(shown);
        SyncNumber(oldNumber);
        return;
    }
    Mode = Modes::None;
    mVelocity = 0.0;
    mNumber = mGoal;
    // Drops the fraction or overshoot, so that the next count starts from exactly the goal.
    mRealNumber = mGoal;
    SyncNumber(oldNumber);
}

std::string FUIPinballText::NumberText() const {
    // Shortened numbers bypass the caller's format: 12,500,000 is formatted as 12.5 with an "M"
    // added.
    if (TruncateHighValue && mNumber > cTruncateAbove)
        return text::FLoc::FormatRaw(std::string(cMillionsFormat), static_cast<float>(mNumber) / cMillion) + "M";
    if (mFormatString.empty()) return std::to_string(mNumber);
    return text::FLoc::FormatRaw(mFormatString, mNumber);
}

void FUIPinballText::SyncNumber(int oldNumber) {
    // Callers save the old number before changing it, since this comparison is what spares the
    // label a needless new text.
    if (mNumber == oldNumber && !mFormatStringDirty) return;
    mFormatStringDirty = false;
    SetText(NumberText());
}

}  // namespace game
