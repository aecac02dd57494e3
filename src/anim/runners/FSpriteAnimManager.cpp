/*
 * Builds flip-books from XML and keeps them by name. LoadAnimFile fetches the root and LoadXml
 * turns each child into a FSpriteAnim, with ReadFrames resolving its pictures in the shared atlas
 * manager. One bad flip-book is skipped without stopping the rest. Loading adds to Anims without
 * clearing it, so names from an earlier load win over later ones.
 */
#include "anim/runners/FSpriteAnimManager.h"

#include "core/FLog.h"
#include "ui2d/FAtlasManager.h"
#include "ui2d/FUtil.h"

namespace game {

namespace {

using core::FXmlElementExtensions;

/// The frames of one flip-book; false when a picture is missing.
bool ReadFrames(const core::FXmlElement& element, FSpriteAnim& anim) {
    constexpr bool cNullOk = true;
    bool good = true;
    // Reading goes on after a bad frame, so one load logs every picture that is not found. An
    // element without "Frame" children passes as good and gives an empty flip-book.
    for (const core::FXmlElement& frame : FXmlElementExtensions::Elements(element, "Frame")) {
        std::string name;
        if (!FXmlElementExtensions::TryGetAttrib(frame, "Element", name)) {
            good = false;
            continue;
        }
        ui2d::FAtlasElement* picture = ui2d::FAtlasManager::Shared().GetElementWithName(name, cNullOk);
        if (!picture) {
            core::FLog::Error("Could not find sprite anim frame element: " + name);
            good = false;
            continue;
        }
        anim.Frames.push_back({picture});
    }
    return good;
}

}  // namespace

bool FSpriteAnimManager::LoadAnimFile(std::string_view animFileName) {
    const core::FXmlElement root = ui2d::FUtil::LoadXmlAsset(animFileName);
    if (!root) return false;
    return LoadXml(root);
}

bool FSpriteAnimManager::LoadXml(const core::FXmlElement& root) {
    bool good = true;
    for (const core::FXmlElement& element : FXmlElementExtensions::Elements(root)) {
        FSpriteAnim anim;
        float duration = 0.0f;
        // All three checks run before any is judged, so a nameless flip-book still has its missing
        // pictures logged.
        const bool named = FXmlElementExtensions::TryGetAttrib(element, "Name", anim.Name) && !anim.Name.empty();
        const bool timed = FXmlElementExtensions::TryGetAttrib(element, "Duration", duration);
        const bool framed = ReadFrames(element, anim);
        if (!named || !timed || !framed) {
            good = false;
            continue;
        }
        // A duration of 0 is accepted and becomes 0.01 seconds.
        anim.SetDuration(duration);
        if (Anims.find(anim.Name) != Anims.end()) {
            core::FLog::Error("Duplicate anim name, ignoring: " + anim.Name);
            // A duplicate is logged but leaves the result true, unlike the bad entries above.
            continue;
        }
        // The key needs its own copy, because the flip-book that holds the name is moved in the
        // same call.
        std::string name = anim.Name;
        Anims.emplace(std::move(name), std::move(anim));
    }
    return good;
}

const FSpriteAnim* FSpriteAnimManager::GetAnim(std::string_view name) const {
    auto found = Anims.find(std::string(name));
    return found == Anims.end() ? nullptr : &found->second;
}

}  // namespace game
