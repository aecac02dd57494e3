/*
 * Loads one clip of a sound set with its values, refusing the entry when there is no clip to play.
 */
#include "anim/audio/FSoundSetEntry.h"

#include <string>

#include "core/FLog.h"
#include "core/FXmlElementExtensions.h"
#include "engine/resources/Resources.h"

namespace game {

namespace {
constexpr const char* cClipFolder = "Sounds/";
}

bool FSoundSetEntry::LoadXml(const core::FXmlElement& element) {
    const std::string name = core::FXmlElementExtensions::GetAttrib(element, "Name", "");
    const std::string path = cClipFolder + name;
    // An empty name skips the load, since the path would then be the bare folder.
    Clip = name.empty() ? nullptr : engine::Resources::Load<engine::AudioClip>(path, engine::ResourceKind::AudioClip);
    if (!Clip) {
        // The clip's loader has said why a file that is there could not be read.
        if (name.empty() || engine::Resources::Expect(path, engine::ResourceKind::AudioClip))
            core::FLog::KilnError("failed to load sound: " + name);
        return false;
    }
    PlaybackInfo.LoadXml(element);
    // In a random pick, weights of 1 and 3 give a roll from 0 to 3: the first clip wins on 0, the
    // second on 1 to 3.
    Weight = core::FXmlElementExtensions::GetAttrib(element, "Weight", Weight);
    return true;
}

}  // namespace game
