#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace game {

class FSoundManager;
class PositionalExistSoundEntry;

/// One of the sound manager's pooled players: it sits beside an audio source on its own object, plays one clip
/// at a point or following an object, fades in and out, and goes back to the pool when it is done.
class FAudioHelper final : public engine::Component {
public:
    /// Below this a player does not start its source at all.
    static constexpr float cSilentVolume = 0.0001f;
    /// A one-shot goes back to the pool this long after its clip would have ended.
    static constexpr float cReleaseMargin = 0.1f;
    /// A place of a positional sound weighs in by one over its distance from the screen's centre, counted from here,
    /// so that a place at the very centre outweighs one at the edge a hundredfold.
    static constexpr float cMinScreenDistance = 0.01f;
    /// How far a sound at the edge of the view leans to that side.
    static constexpr float cEdgePan = 0.75f;

    /// Lets object templates name the component "FAudioHelper".
    static void RegisterFactory();

    /// Starts a clip at a point (the manager has applied the effect volume already). A self-destructing player
    /// goes back to the pool after one length of the clip, looping or not.
    void PlayAtPoint(engine::AudioClip* clip, engine::Vector3 position, float volume, float pitch, bool looping,
                     bool selfDestruct, bool inWorld, float minAttenuateDistance, float maxAttenuateDistance);
    /// The same, but from the next frame on the player follows `parent`.
    void PlayAtGameObject(engine::AudioClip* clip, engine::GameObject* parent, float volume, float pitch, bool looping,
                          bool selfDestruct, bool inWorld, float minAttenuateDistance, float maxAttenuateDistance);

    /// Restarts the clip after `startDelayTime` (silent and stopped meanwhile) and eases its volume up to
    /// `targetVolume` over `fadeTime`, however long the frames. Ends any fade and a pending release.
    void FadeIn(float fadeTime, float targetVolume, float startDelayTime);
    /// Eases the volume down to nothing over `fadeTime`, then stops and, when asked, goes back to the pool.
    void FadeOut(float fadeTime, bool releaseWhenDone);
    /// Starts the source if it is stopped and sets the volume at once, ending any fade.
    void SetVolume(float volume);

    /// Hands the player back to its manager.
    void Release();
    /// Clears everything a play set, so that the next one starts from scratch; the manager calls it.
    void OnReleaseObject();

    /// The audio source on the same object.
    engine::AudioSource* Source() const { return Go().GetComponent<engine::AudioSource>(); }
    engine::GameObject* TrackGameObject() const { return mTrackGameObject.Get(); }
    bool InWorld() const { return mInWorld; }

    void Update() override;

    /// For an in-world player of a positional sound: the sound's volume is the screen fades of its places and the
    /// stereo pan their pans, each place weighed by its closeness to the screen's centre.
    void ComputeFadePan();
    /// Where `pos` shows in the world's camera: `fade` is 1 on screen and falls to 0 between the two fade
    /// distances (in half-views from the centre), `pan` leans with the point's side, `distSS` is its distance from
    /// the centre in half-views. Without a world the point is taken to be at the centre.
    void ComputeScreenSpaceFadePan(engine::Vector3 pos, float& fade, float& pan, float& distSS) const;
    void OnApplicationQuit() override { mAppShuttingDown = true; }
    /// A player is destroyed only when the application ends or its manager goes; any other destruction is a fault,
    /// reported, and the manager stops counting on the player.
    void OnDestroy() override;

private:
    friend class FSoundManager;
    friend class PositionalExistSoundEntry;

    void Start(engine::AudioClip* clip, float volume, float pitch, bool looping, bool selfDestruct, bool inWorld,
               float minAttenuateDistance, float maxAttenuateDistance);
    void StopTasks();
    engine::Task ReleaseAfter(float seconds);
    engine::Task FadeInSteps(float fadeTime, float targetVolume, float startDelayTime);
    engine::Task FadeOutSteps(float fadeTime, bool releaseWhenDone);

    FSoundManager* mManager = nullptr;
    engine::Weak<engine::GameObject> mTrackGameObject;
    /// The positional exist sound this player serves, if any; such entries live as long as the manager.
    PositionalExistSoundEntry* mPositionalExist = nullptr;
    /// Every operation stops the running one first, so a player runs one task at most.
    engine::TaskHandle mTask;
    bool mInWorld = true;
    bool mAppShuttingDown = false;
    float mStartFadePct = 1.0f;
    float mEndFadePct = 1.5f;
};

}  // namespace game
