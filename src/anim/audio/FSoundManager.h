#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "anim/audio/ExistSoundEntry.h"
#include "anim/audio/FAudioHelper.h"
#include "anim/audio/FSoundSet.h"
#include "anim/audio/LoopingSoundCategory.h"
#include "core/FXmlElement.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Signal.h"
#include "engine/scene/ObjectTemplate.h"

namespace game {

/// The game's one sound service: it owns the sound sets read from the data, a fixed pool of players, the music
/// and ambient-bed slots, and the music and effect volumes. Every sound is played by naming its set; a play that cannot
/// happen gives null, and callers accept that.
class FSoundManager {
public:
    /// The pool never grows: at most this many sounds play at once.
    static constexpr int cHelperCount = 64;
    static constexpr const char* cHelpersParentName = "zzzzzzAudioHelpers";

    FSoundManager();
    ~FSoundManager();
    FSoundManager(const FSoundManager&) = delete;
    FSoundManager& operator=(const FSoundManager&) = delete;

    /// Reads the sets from the XML asset at `filename` and fills the pool with copies of `helperTemplate` (the
    /// "AudioHelper" object of the game's templates). The manager comes back whatever went wrong: without the
    /// file it has no sets, and without a template no players, so every play gives null.
    static std::unique_ptr<FSoundManager> CreateFromXmlFile(std::string_view filename,
                                                            const engine::ObjectTemplate* helperTemplate);
    /// Reads every element under `root` as a set (the first of a name stays) and makes the pool. False, with an
    /// error line, when the template is missing or a copy of it has no player.
    bool LoadXml(const core::FXmlElement& root, const engine::ObjectTemplate* helperTemplate);

    std::map<std::string, FSoundSet, std::less<>> SoundSets;

    FSoundSet* GetSoundSet(std::string_view name);

    /// At the world origin, volume and pitch factor 1, once, going back to the pool when the clip ends.
    FAudioHelper* PlaySoundSet(std::string_view soundSetName);
    FAudioHelper* PlaySoundSet(std::string_view soundSetName, float volume, float pitch, bool looping,
                               bool selfDestruct);
    /// Null, without a word, for an unknown set, an empty one, a set played less than its minimum time ago, or an
    /// empty pool.
    FAudioHelper* PlaySoundSetAtPoint(std::string_view soundSetName, engine::Vector3 position, float volume,
                                      float pitch, bool looping, bool selfDestruct);
    FAudioHelper* PlaySoundSetAtGameObject(std::string_view soundSetName, engine::GameObject* parent, float volume,
                                           float pitch, bool looping, bool selfDestruct);
    /// Plays a clip on a player from the pool at the effect volume times `volume`.
    FAudioHelper* PlayClipAtPoint(engine::AudioClip* clip, engine::Vector3 position, float volume, float pitch,
                                  bool looping, bool selfDestruct, bool inWorld, float minAttenuateDistance,
                                  float maxAttenuateDistance);
    FAudioHelper* PlayClipAtGameObject(engine::AudioClip* clip, engine::GameObject* parent, float volume, float pitch,
                                       bool looping, bool selfDestruct, bool inWorld, float minAttenuateDistance,
                                       float maxAttenuateDistance);

    /// A player from the pool, active; null when every player is busy.
    FAudioHelper* GetAudioHelper();
    /// Resets a player and puts it back in the pool.
    void ReleaseHelper(FAudioHelper* helper);
    /// Takes a player that is being destroyed out of the pool; it is not replaced.
    void ForgetHelper(FAudioHelper* helper);
    /// The application is quitting: the players resting in the pool, inactive and so deaf to the engine's quit,
    /// hear it from here, so that their destruction at shut-down is expected.
    void ApplicationQuit();
    /// How many players are idle.
    std::size_t FreeHelperCount() const { return mFreeHelpers.size(); }

    /// The factor of the music from 0 to 1; setting it rescales the music playing.
    float MusicVolume() const { return mMusicVolume; }
    void SetMusicVolume(float volume);

    /// Whether the player lets music play at all (the "Music" setting); the application connects it. Until it
    /// does, music and the ambient bed stay off.
    std::function<bool()> MusicEnabled;

    /// Plays a looping set as the music, at the music volume (see LoopingSoundCategory::Play).
    void PlayMusic(std::string_view soundsetName, float fadeOutTime, float fadeInTime, bool fadeIfNotCrossFading,
                   float fadeInStartDelay);
    bool FadeOutMusic(float fadeTime);
    bool IsMusicPlaying() const;
    /// The same for the ambient bed, which counts as an effect sound and follows the effect volume.
    void PlayAmbientBed(std::string_view soundsetName, float fadeOutTime, float fadeInTime, bool fadeIfNotCrossFading,
                        float fadeInStartDelay);
    bool FadeOutAmbientBed(float fadeTime);

    /// Holds the set's exist sound, which plays while anything holds it.
    void PlayExistSound(std::string_view soundSetName);
    /// Releases one hold; a set never held is reported.
    void StopExistSound(std::string_view soundSetName);
    /// The same for the set's exist sound held at places in the world.
    void PlayExistSoundAtPoint(std::string_view soundSetName, engine::Vector3 position);
    void StopExistSoundAtPoint(std::string_view soundSetName, engine::Vector3 position);

    /// The factor of every effect sound from 0 to 1. Setting it raises EffectVolumeChangedAction, even with the
    /// same value; one-shots already playing keep their volume.
    float EffectVolume() const { return mEffectVolume; }
    void SetEffectVolume(float volume);
    /// Adding a handler twice registers it once.
    engine::Signal<float> EffectVolumeChangedAction;

private:
    /// Picks a clip of `set` and plays it through `play` with the set's and the clip's factors.
    FAudioHelper* PlaySet(FSoundSet& set, float volume, float pitch,
                          const std::function<FAudioHelper*(FSoundSetEntry&, float, float)>& play);

    bool IsMusicOn() const { return MusicEnabled && MusicEnabled(); }

    float mMusicVolume;
    float mEffectVolume;
    LoopingSoundCategory mMusic{*this};
    LoopingSoundCategory mAmbientBed{*this};
    /// Made on first use and kept for the whole run.
    std::map<std::string, std::unique_ptr<ExistSoundEntry>, std::less<>> mExistSoundEntries;
    std::map<std::string, std::unique_ptr<PositionalExistSoundEntry>, std::less<>> mPositionalExistSoundEntries;
    std::vector<FAudioHelper*> mFreeHelpers;
    engine::Ref<engine::GameObject> mAudioHelpersParent;
};

}  // namespace game
