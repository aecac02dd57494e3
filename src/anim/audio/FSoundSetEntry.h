#pragma once

#include "anim/audio/FSoundPlaybackInfo.h"
#include "core/FXmlElement.h"
#include "engine/Object.h"
#include "engine/audio/AudioClip.h"

namespace game {

/// One clip of a sound set, with its own volume and pitch ranges and its weight in a random pick.
class FSoundSetEntry {
public:
    engine::Ref<engine::AudioClip> Clip;
    int Weight = 1;
    /// Only the volume and pitch ranges of an entry are used; the set decides where the sound plays.
    FSoundPlaybackInfo PlaybackInfo;

    /// Loads the clip "Sounds/<Name>" and reads the entry's values. False, with an error line, when the clip does
    /// not load; the set then leaves the entry out.
    bool LoadXml(const core::FXmlElement& element);
};

}  // namespace game
