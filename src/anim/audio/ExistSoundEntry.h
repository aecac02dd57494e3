#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace game {

class FAudioHelper;
class FSoundManager;

/// A looping sound that plays while anything holds it, such as a machine's hum shared by everything that runs
/// it: the first hold starts it, the last release fades it out.
class ExistSoundEntry {
public:
    /// How long the sound takes to come in and to go.
    static constexpr float cFadeTime = 0.25f;

    ExistSoundEntry(FSoundManager& manager, std::string soundSetName);
    virtual ~ExistSoundEntry() = default;
    ExistSoundEntry(const ExistSoundEntry&) = delete;
    ExistSoundEntry& operator=(const ExistSoundEntry&) = delete;

    void AddRef();
    /// The last release fades the sound out; releasing more often than holding is reported.
    void ReleaseRef();
    /// An extra factor of the sound's volume.
    void SetVolume(float volume);
    /// Applies the factor, the set's steady volume and the effect volume to the playing sound.
    void VolumeChange();

    int RefCount() const { return mRefCount; }
    FAudioHelper* CurrentAudioHelper() const { return mCurrentAudioHelper.Get(); }

protected:
    /// Starts the set silent at `position` and fades it in; null when the pool or the set refused.
    FAudioHelper* Start(engine::Vector3 position);
    float TargetVolume() const;

    FSoundManager& mManager;
    int mRefCount = 0;
    std::string mSoundSetName;
    engine::Weak<FAudioHelper> mCurrentAudioHelper;
    float mSoundSetVolume = 1.0f;
    float mVolume = 1.0f;
};

/// An exist sound held at places in the world, one place per hold.
class PositionalExistSoundEntry final : public ExistSoundEntry {
public:
    /// Two positions are the same when every axis is this close.
    static constexpr float cSamePositionTolerance = 0.0001f;

    using ExistSoundEntry::ExistSoundEntry;

    void AddRefAtPos(engine::Vector3 pos);
    /// Releases the first hold at `pos`; none there is reported and changes nothing.
    void ReleaseRefAtPos(engine::Vector3 pos);

    /// One per hold, in the order added; a place may occur more than once.
    std::vector<engine::Vector3> Positions;
};

}  // namespace game
