/*
 * Shares one playing sound among all who hold a reference: the first reference fades it in and the
 * last release fades it out. The positional kind also records one position per reference, and a
 * release must name a recorded one.
 */
#include "anim/audio/ExistSoundEntry.h"

#include <fmt/format.h>
#include <cmath>
#include <utility>

#include "anim/audio/FAudioHelper.h"
#include "anim/audio/FSoundManager.h"
#include "core/FLog.h"

namespace game {

ExistSoundEntry::ExistSoundEntry(FSoundManager& manager, std::string soundSetName)
    : mManager(manager), mSoundSetName(std::move(soundSetName)) {
    if (const auto* set = mManager.GetSoundSet(mSoundSetName)) mSoundSetVolume = set->PlaybackInfo.MaxVolume;
}

float ExistSoundEntry::TargetVolume() const {
    // The three volumes multiply: 0.5, 0.8 and 0.5 give 0.2.
    return mVolume * mSoundSetVolume * mManager.EffectVolume();
}

FAudioHelper* ExistSoundEntry::Start(engine::Vector3 position) {
    auto* helper = mManager.PlaySoundSetAtPoint(mSoundSetName, position, 0.0f, 1.0f, true, false);
    if (helper) {
        helper->FadeIn(cFadeTime, TargetVolume(), 0.0f);
        mCurrentAudioHelper = engine::Weak<FAudioHelper>(helper);
    }
    return helper;
}

void ExistSoundEntry::AddRef() {
    // The link is weak, so a helper that has gone is replaced here even when the count is above
    // zero. The reference counts even if nothing started, which keeps later releases balanced.
    if (!mCurrentAudioHelper.Get()) Start(engine::Vector3(0.0f));
    ++mRefCount;
}

void ExistSoundEntry::ReleaseRef() {
    --mRefCount;
    if (mRefCount > 0) return;
    if (mRefCount < 0) core::FLog::KilnError("Exist sound over-released!");
    if (auto* helper = mCurrentAudioHelper.Get()) helper->FadeOut(cFadeTime, true);
    // Unlinked at once, so an AddRef during the fade-out starts a new helper instead of holding
    // the fading one.
    mCurrentAudioHelper = engine::Weak<FAudioHelper>();
}

void ExistSoundEntry::SetVolume(float volume) {
    mVolume = volume;
    VolumeChange();
}

void ExistSoundEntry::VolumeChange() {
    if (auto* helper = mCurrentAudioHelper.Get()) helper->SetVolume(TargetVolume());
}

void PositionalExistSoundEntry::AddRefAtPos(engine::Vector3 pos) {
    if (!mCurrentAudioHelper.Get()) {
        // Only a newly started helper is linked back to this entry; later positions just join the
        // list.
        if (auto* helper = Start(pos)) helper->mPositionalExist = this;
    }
    Positions.push_back(pos);
    ++mRefCount;
}

void PositionalExistSoundEntry::ReleaseRefAtPos(engine::Vector3 pos) {
    for (auto it = Positions.begin(); it != Positions.end(); ++it) {
        // Compared within a tolerance on each axis, since floats may differ by a rounding. Only
        // the first match goes, so a position added twice needs two releases.
        if (std::abs(it->x - pos.x) < cSamePositionTolerance && std::abs(it->y - pos.y) < cSamePositionTolerance &&
            std::abs(it->z - pos.z) < cSamePositionTolerance) {
            Positions.erase(it);
            ReleaseRef();
            return;
        }
    }
    // An unknown position leaves the count alone, so the sound plays on for the others.
    core::FLog::KilnError(
        fmt::format("PositionalExistSoundEntry.ReleaseRefAtPos - Position not found: ({:.2f}, {:.2f}, {:.2f})", pos.x,
                    pos.y, pos.z));
}

}  // namespace game
