/*
 * Turns the volume and pitch attributes of a sound element into ordered bounds and draws random
 * factors between them.
 */
#include "anim/audio/FSoundPlaybackInfo.h"

#include <utility>

#include "core/FXmlElementExtensions.h"
#include "math/FRandom.h"

namespace game {

namespace {

using core::FXmlElementExtensions;

/// A "<Name>" attribute that sets both bounds, then "Min<Name>" and "Max<Name>" each on its own.
void ReadRange(const core::FXmlElement& element, const std::string& name, float& min, float& max) {
    float both = 0.0f;
    if (FXmlElementExtensions::TryGetAttrib(element, name, both)) {
        min = both;
        max = both;
    }
    // The shared value is applied first, so a single bound can still override it: Volume="0.8"
    // with MaxVolume="1" gives 0.8 to 1.
    min = FXmlElementExtensions::GetAttrib(element, "Min" + name, min);
    max = FXmlElementExtensions::GetAttrib(element, "Max" + name, max);
    // Bounds are compared after the current values are merged in: starting from 1 and 1, a lone
    // MinVolume="1.2" gives 1.2 and 1, swapped to 1 to 1.2.
    if (max < min) std::swap(min, max);
}

}  // namespace

void FSoundPlaybackInfo::LoadXml(const core::FXmlElement& element) {
    ReadRange(element, "Volume", MinVolume, MaxVolume);
    ReadRange(element, "Pitch", MinPitch, MaxPitch);
    InWorld = FXmlElementExtensions::GetAttrib(element, "InWorld", InWorld);
    MaxAttenuateDistance = FXmlElementExtensions::GetAttrib(element, "MaxAttenuateDistance", MaxAttenuateDistance);
    MinAttenuateDistance = FXmlElementExtensions::GetAttrib(element, "MinAttenuateDistance", MinAttenuateDistance);
}

float FSoundPlaybackInfo::GetVolume(float parentVolume) const {
    // Each call draws anew; a draw of 0.8 with a parentVolume of 0.5 gives 0.4.
    return math::FRandom::Generic().RangeFloat(MinVolume, MaxVolume) * parentVolume;
}

float FSoundPlaybackInfo::GetPitch(float parentPitch) const {
    return math::FRandom::Generic().RangeFloat(MinPitch, MaxPitch) * parentPitch;
}

}  // namespace game
