/*
 * Owns the sound sets and a fixed pool of players, and routes requests between them. A play looks
 * up its set, passes through PlaySet, which may refuse it or pick a clip with its volume and
 * pitch, then takes a free player and starts it; the player comes back through ReleaseHelper.
 * Callers must expect a null player. Music and the ambient bed have tracks of their own, and held
 * sounds go through counted entries. SetEffectVolume passes a new level on to the bed, the held
 * sounds and the listeners.
 */
#include "anim/audio/FSoundManager.h"

#include <algorithm>
#include <utility>

#include "app/FPlayerData.h"
#include "core/FLog.h"
#include "core/FXmlElementExtensions.h"
#include "data/FDataFile.h"
#include "engine/Time.h"

namespace game {

FSoundManager::FSoundManager()
    : mMusicVolume(FPlayerData::DefaultMusicVolume), mEffectVolume(FPlayerData::DefaultEffectVolume) {}

FSoundManager::~FSoundManager() {
    if (!mAudioHelpersParent) return;
    // The players go with the manager; their tasks and destruction must not reach back to it.
    for (FAudioHelper* helper : mAudioHelpersParent->GetComponentsInChildren<FAudioHelper>(true))
        helper->mManager = nullptr;
    mAudioHelpersParent->Destroy();
}

void FSoundManager::ApplicationQuit() {
    // The resting players are told of the quit here, so that their destruction does not trip the
    // assertion in OnDestroy.
    for (FAudioHelper* helper : mFreeHelpers) helper->OnApplicationQuit();
}

// The caller gets a manager even when loading fails. Without its file it has no sets and no
// players, so requests by set name simply return null.
std::unique_ptr<FSoundManager> FSoundManager::CreateFromXmlFile(std::string_view filename,
                                                                const engine::ObjectTemplate* helperTemplate) {
    auto manager = std::make_unique<FSoundManager>();
    if (const auto root = FDataFile::LoadXml(filename)) manager->LoadXml(root, helperTemplate);
    return manager;
}

// The sets are read before the template is checked, so a false result can still leave sets to look
// up, with few or no players to sound them.
bool FSoundManager::LoadXml(const core::FXmlElement& root, const engine::ObjectTemplate* helperTemplate) {
    for (const auto& element : core::FXmlElementExtensions::Elements(root)) {
        FSoundSet set;
        set.LoadXml(element);
        // The first set of a name wins; a later one is logged and skipped, and loading goes on.
        if (SoundSets.contains(set.Name)) {
            core::FLog::KilnError("Duplicate sound set name: " + set.Name);
            continue;
        }
        // The name is copied out first because the set it belongs to is moved in the same call.
        std::string name = set.Name;
        SoundSets.emplace(std::move(name), std::move(set));
    }
    if (!helperTemplate) {
        core::FLog::KilnError("Couldn't find sound helper prefab");
        return false;
    }
    mAudioHelpersParent = engine::GameObject::Create(cHelpersParentName);
    mAudioHelpersParent->DontDestroyOnLoad();
    for (int i = 0; i < cHelperCount; ++i) {
        auto object = helperTemplate->Instantiate(mAudioHelpersParent.Get());
        auto* helper = object->GetComponent<FAudioHelper>();
        if (!helper || !object->GetComponent<engine::AudioSource>()) {
            core::FLog::KilnError("Sound helper missing FAudioHelper");
            return false;
        }
        // The player needs its manager from the start: without it Release does nothing and
        // OnDestroy reports nothing.
        helper->mManager = this;
        // Releasing a new player is also how it enters the pool: it is cleared, switched off and
        // listed just like a used one.
        ReleaseHelper(helper);
    }
    return true;
}

FSoundSet* FSoundManager::GetSoundSet(std::string_view name) {
    const auto found = SoundSets.find(name);
    return found == SoundSets.end() ? nullptr : &found->second;
}

FAudioHelper* FSoundManager::PlaySoundSet(std::string_view soundSetName) {
    return PlaySoundSet(soundSetName, 1.0f, 1.0f, false, true);
}

FAudioHelper* FSoundManager::PlaySoundSet(std::string_view soundSetName, float volume, float pitch, bool looping,
                                          bool selfDestruct) {
    // A set played without a place is put at the world's origin.
    return PlaySoundSetAtPoint(soundSetName, engine::Vector3(0.0f), volume, pitch, looping, selfDestruct);
}

FAudioHelper* FSoundManager::PlaySoundSetAtPoint(std::string_view soundSetName, engine::Vector3 position, float volume,
                                                 float pitch, bool looping, bool selfDestruct) {
    auto* set = GetSoundSet(soundSetName);
    if (!set) return nullptr;
    const auto& info = set->PlaybackInfo;
    // PlaySet calls the function before it returns, so capturing the locals by reference is sound
    // here.
    return PlaySet(*set, volume, pitch, [&](FSoundSetEntry& entry, float entryVolume, float entryPitch) {
        return PlayClipAtPoint(entry.Clip.Get(), position, entryVolume, entryPitch, looping, selfDestruct, info.InWorld,
                               info.MinAttenuateDistance, info.MaxAttenuateDistance);
    });
}

FAudioHelper* FSoundManager::PlaySoundSetAtGameObject(std::string_view soundSetName, engine::GameObject* parent,
                                                      float volume, float pitch, bool looping, bool selfDestruct) {
    auto* set = GetSoundSet(soundSetName);
    if (!set) return nullptr;
    const auto& info = set->PlaybackInfo;
    return PlaySet(*set, volume, pitch, [&](FSoundSetEntry& entry, float entryVolume, float entryPitch) {
        return PlayClipAtGameObject(entry.Clip.Get(), parent, entryVolume, entryPitch, looping, selfDestruct,
                                    info.InWorld, info.MinAttenuateDistance, info.MaxAttenuateDistance);
    });
}

// Requests are refused in turn for an empty set, a play too soon after the last, no clip selected,
// or no free player. Each gives null, and only a play that got a player starts the set's waiting
// time.
FAudioHelper* FSoundManager::PlaySet(FSoundSet& set, float volume, float pitch,
                                     const std::function<FAudioHelper*(FSoundSetEntry&, float, float)>& play) {
    if (set.Entries.empty()) return nullptr;
    const double now = engine::Time::Seconds();
    // With a minimum of 0.5 and a last play at 10.0, a request at 10.3 is refused and one at 10.5
    // goes through. The time belongs to the set, so it is shared by everyone who plays it.
    if (now - set.mLastTimePlayed < set.MinTimeBetweenPlays) return nullptr;
    auto* entry = set.Select();
    if (!entry) return nullptr;
    // The set's factors are drawn first, volume before pitch, and the clip's are drawn from them.
    const float setVolume = set.PlaybackInfo.GetVolume(volume);
    const float setPitch = set.PlaybackInfo.GetPitch(pitch);
    const float entryVolume = entry->PlaybackInfo.GetVolume(setVolume);
    const float entryPitch = entry->PlaybackInfo.GetPitch(setPitch);
    auto* helper = play(*entry, entryVolume, entryPitch);
    // A refused play leaves the time alone, so the next request may try again at once.
    if (helper) set.mLastTimePlayed = now;
    return helper;
}

// The effect volume is multiplied in once, at the start: at 0.5, a requested 0.8 plays at 0.4.
FAudioHelper* FSoundManager::PlayClipAtPoint(engine::AudioClip* clip, engine::Vector3 position, float volume,
                                             float pitch, bool looping, bool selfDestruct, bool inWorld,
                                             float minAttenuateDistance, float maxAttenuateDistance) {
    auto* helper = GetAudioHelper();
    if (helper)
        helper->PlayAtPoint(clip, position, mEffectVolume * volume, pitch, looping, selfDestruct, inWorld,
                            minAttenuateDistance, maxAttenuateDistance);
    return helper;
}

FAudioHelper* FSoundManager::PlayClipAtGameObject(engine::AudioClip* clip, engine::GameObject* parent, float volume,
                                                  float pitch, bool looping, bool selfDestruct, bool inWorld,
                                                  float minAttenuateDistance, float maxAttenuateDistance) {
    auto* helper = GetAudioHelper();
    if (helper)
        helper->PlayAtGameObject(clip, parent, mEffectVolume * volume, pitch, looping, selfDestruct, inWorld,
                                 minAttenuateDistance, maxAttenuateDistance);
    return helper;
}

FAudioHelper* FSoundManager::GetAudioHelper() {
    // The pool does not grow and no running sound is cut short: when every player is taken, the
    // request is dropped.
    if (mFreeHelpers.empty()) return nullptr;
    auto* helper = mFreeHelpers.back();
    auto* clip = helper->Source()->Clip();
    // A resting player should be inactive and without a clip, as ReleaseHelper leaves it. A breach
    // is only logged, and the player is handed out all the same.
    if (helper->Go().ActiveSelf() || clip)
        core::FLog::KilnError("GetAudioHelper is returning a clip that is already playing: " +
                              (clip ? clip->Name() : std::string()) + " This shouldn't be possible!");
    helper->Go().SetActive(true);
    mFreeHelpers.pop_back();
    return helper;
}

void FSoundManager::ReleaseHelper(FAudioHelper* helper) {
    // Resting in the pool is a state: a second release must not list the player twice and hand it to two users.
    if (std::find(mFreeHelpers.begin(), mFreeHelpers.end(), helper) != mFreeHelpers.end()) return;
    helper->Go().SetParent(mAudioHelpersParent.Get());
    helper->OnReleaseObject();
    helper->Go().SetActive(false);
    // The player is listed last, once it is cleared and inactive, which is the state
    // GetAudioHelper checks for.
    mFreeHelpers.push_back(helper);
}

void FSoundManager::ForgetHelper(FAudioHelper* helper) {
    // A destroyed player must leave the list, or a later play would be handed a dangling pointer.
    // One that was in use is not listed, and then nothing changes.
    std::erase(mFreeHelpers, helper);
}

void FSoundManager::SetMusicVolume(float volume) {
    // The level is kept as well as passed on, since PlayMusic hands it to each piece it starts.
    mMusicVolume = volume;
    mMusic.SetVolume(volume);
}

void FSoundManager::PlayMusic(std::string_view soundsetName, float fadeOutTime, float fadeInTime,
                              bool fadeIfNotCrossFading, float fadeInStartDelay) {
    // With music off the request is dropped, and the name is not kept here for later.
    if (IsMusicOn())
        mMusic.Play(soundsetName, mMusicVolume, fadeOutTime, fadeInTime, fadeIfNotCrossFading, fadeInStartDelay);
}

bool FSoundManager::FadeOutMusic(float fadeTime) {
    return mMusic.FadeOut(fadeTime);
}

bool FSoundManager::IsMusicPlaying() const {
    return mMusic.IsPlaying();
}

void FSoundManager::PlayAmbientBed(std::string_view soundsetName, float fadeOutTime, float fadeInTime,
                                   bool fadeIfNotCrossFading, float fadeInStartDelay) {
    // The bed is switched by the music setting but plays at the effect volume, so SetEffectVolume
    // is what adjusts it, not SetMusicVolume.
    if (IsMusicOn())
        mAmbientBed.Play(soundsetName, mEffectVolume, fadeOutTime, fadeInTime, fadeIfNotCrossFading, fadeInStartDelay);
}

bool FSoundManager::FadeOutAmbientBed(float fadeTime) {
    return mAmbientBed.FadeOut(fadeTime);
}

namespace {

constexpr const char* cNoRefError = "Tried to remove ref on sound set that had none: ";

template <class Entry>
Entry& FindOrAdd(std::map<std::string, std::unique_ptr<Entry>, std::less<>>& entries, FSoundManager& manager,
                 std::string_view name) {
    // The map's transparent comparison finds a string_view directly; strings are built only for a
    // new entry.
    auto found = entries.find(name);
    if (found == entries.end())
        found = entries.emplace(std::string(name), std::make_unique<Entry>(manager, std::string(name))).first;
    return *found->second;
}

/// The set's entry, or null after an error line when it was never held.
template <class Entry>
Entry* FindHeld(std::map<std::string, std::unique_ptr<Entry>, std::less<>>& entries, std::string_view name) {
    // Stopping a sound does not erase its entry, so one whose holds have all been released is
    // still found here, and the entry itself reports a release too many.
    const auto found = entries.find(name);
    if (found != entries.end()) return found->second.get();
    core::FLog::KilnError(cNoRefError + std::string(name));
    return nullptr;
}

}  // namespace

// Plain and positional holds live in separate maps, so one set held both ways is two sounds with
// separate counts.
void FSoundManager::PlayExistSound(std::string_view soundSetName) {
    FindOrAdd(mExistSoundEntries, *this, soundSetName).AddRef();
}

void FSoundManager::StopExistSound(std::string_view soundSetName) {
    if (auto* entry = FindHeld(mExistSoundEntries, soundSetName)) entry->ReleaseRef();
}

void FSoundManager::PlayExistSoundAtPoint(std::string_view soundSetName, engine::Vector3 position) {
    FindOrAdd(mPositionalExistSoundEntries, *this, soundSetName).AddRefAtPos(position);
}

// The position has to match the one given at the start, within cSamePositionTolerance on each
// axis, so a holder that moves must remember where it began.
void FSoundManager::StopExistSoundAtPoint(std::string_view soundSetName, engine::Vector3 position) {
    if (auto* entry = FindHeld(mPositionalExistSoundEntries, soundSetName)) entry->ReleaseRefAtPos(position);
}

void FSoundManager::SetEffectVolume(float volume) {
    // The new level is stored before anyone is told, because listeners read it back: a
    // FLoopingSound in use answers the action by playing its set again, and that play multiplies
    // in mEffectVolume.
    mEffectVolume = volume;
    mAmbientBed.SetVolume(volume);
    for (auto& [name, entry] : mExistSoundEntries) entry->VolumeChange();
    for (auto& [name, entry] : mPositionalExistSoundEntries) entry->VolumeChange();
    EffectVolumeChangedAction.Raise(volume);
}

}  // namespace game
