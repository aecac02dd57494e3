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
    Clip = name.empty()
               ? nullptr
               : engine::Resources::Load<engine::AudioClip>(cClipFolder + name, engine::ResourceKind::AudioClip);
    if (!Clip) {
        core::FLog::KilnError("failed to load sound: " + name);
        return false;
    }
    PlaybackInfo.LoadXml(element);
    Weight = core::FXmlElementExtensions::GetAttrib(element, "Weight", Weight);
    return true;
}

}  // namespace game
