#pragma once

#include "core/FXmlElement.h"

namespace game {

/// The volume and pitch ranges of a sound set or of one of its clips, and how an in-world sound fades at the
/// screen's edges. A set's and its clip's random factors multiply.
class FSoundPlaybackInfo {
public:
    float MinVolume = 1.0f;
    /// Also the steady volume factor of the set when it plays as music, ambient bed or an exist sound.
    float MaxVolume = 1.0f;
    float MinPitch = 1.0f;
    float MaxPitch = 1.0f;
    /// Screen-space distance from the centre (1 is the view's edge) at which an in-world sound starts to fade.
    float MinAttenuateDistance = 1.0f;
    /// Screen-space distance at which it is silent.
    float MaxAttenuateDistance = 1.5f;
    /// Whether the sound is placed in the world, so that its screen position fades and pans it.
    bool InWorld = true;

    /// Reads "Volume" (both bounds), then "MinVolume" and "MaxVolume", the same for the pitch, then "InWorld" and
    /// the two distances. Missing or unreadable values keep the current ones; crossed bounds are swapped.
    void LoadXml(const core::FXmlElement& element);

    /// A random volume factor in the range, times the caller's.
    float GetVolume(float parentVolume) const;
    float GetPitch(float parentPitch) const;
};

}  // namespace game
