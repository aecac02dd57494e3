/*
 * Plays one film at a time through static state. StartVideoFromResources puts a video player and
 * an audio source on the camera's object, silences the game and starts preparing; PrepareComplete
 * then starts playback and a watchdog. The player's own signal, EndVideo and a watchdog that gives
 * up all end in LoopPointReached, which restores the volumes, tells the listeners and schedules
 * the clean-up. EndWithWorld is the shorter way out when the world goes.
 */
#include "anim/video/FVideoPlayer.h"

#include "anim/audio/FSoundManager.h"
#include "app/FApp.h"
#include "app/FAppWorld.h"
#include "app/FGameUtil.h"
#include "core/FLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/video/VideoPlayer.h"
#include "ui2d/FUtil.h"

namespace game {

namespace {

// Every line of the player also goes to the engine's console.
constexpr bool cMirrorToConsole = true;
constexpr int cSoundTrack = 0;

engine::Camera* WorldCamera() {
    FAppWorld* world = FApp::World.Get();
    return world ? world->Camera() : nullptr;
}

}  // namespace

bool FVideoPlayer::PlayVideo(const std::string& path) {
    if (!FApp::World || path.empty()) return false;
    return StartVideoFromResources(path);
}

void FVideoPlayer::EndVideo() {
    if (engine::VideoPlayer* player = sCurrentPlayer.Get()) LoopPointReached(player);
}

bool FVideoPlayer::StartVideoFromResources(const std::string& name) {
    engine::Camera* camera = WorldCamera();
    if (!camera) {
        core::FLog::Warning("FVideoPlayer.StartVideoFromResources: World camera is null!", cMirrorToConsole);
        return false;
    }
    engine::Ref<engine::VideoClip> clip =
        engine::Resources::Load<engine::VideoClip>(std::string(cVideoFolder) + name, engine::ResourceKind::VideoClip);
    if (!clip) {
        core::FLog::Warning("FVideoPlayer.StartVideoFromResources: VideoClip is null!", cMirrorToConsole);
        return false;
    }
    sCurrentVideoName = name;
    // The number marks this start, so that a clean-up still pending from an earlier film can tell
    // that it is out of date.
    ++sStarts;

    engine::GameObject& holder = camera->Go();
    auto* player = ui2d::FUtil::GetOrCreateComponent<engine::VideoPlayer>(holder);
    sCurrentPlayer = player;
    player->SetEnabled(true);
    // Playback waits for PrepareComplete, which calls Play itself.
    player->SetPlayOnAwake(false);
    player->SetClip(clip.Get());
    player->SetTargetCamera(camera);
    player->SetRenderMode(engine::VideoRenderMode::CameraFarPlane);

    auto* sound = ui2d::FUtil::GetOrCreateComponent<engine::AudioSource>(holder);
    player->SetAudioOutputMode(engine::VideoAudioOutputMode::AudioSource);
    player->SetTargetAudioSource(cSoundTrack, sound);
    player->EnableAudioTrack(cSoundTrack, true);
    player->SetLooping(true);

    // Both handlers are attached before Prepare is called, so that its completion cannot be
    // missed.
    player->LoopPointReached().Add(&FVideoPlayer::LoopPointReached);
    player->PrepareCompleted().Add(&FVideoPlayer::PrepareComplete);
    player->Prepare();
    VideoStarted();
    core::FLog::Log("FVideoPlayer.StartVideoFromResources: Preparing video.", cMirrorToConsole);
    return true;
}

void FVideoPlayer::VideoStarted() {
    FSoundManager* sound = FApp::SoundManager.get();
    if (!sound) return;
    // A second film while the first still plays keeps the volumes the player had before either.
    if (!sVolumesSaved) {
        // With music at 0.8, the first film saves 0.8 and sets 0. Without the flag, a second film
        // would save that 0, and the game would stay silent after it.
        sBeforeSoundVolume = sound->EffectVolume();
        sBeforeMusicVolume = sound->MusicVolume();
        sVolumesSaved = true;
    }
    sound->SetEffectVolume(0.0f);
    sound->SetMusicVolume(0.0f);
}

void FVideoPlayer::PrepareComplete(engine::VideoPlayer* player) {
    core::FLog::Log("FVideoPlayer.PrepareComplete: Prepare complete, starting video.", cMirrorToConsole);
    player->Play();
    // The watchdog of an earlier film is stopped first, so that two of them never judge the same
    // player.
    sWatchdog.Stop();
    sWatchdog = FGameUtil::StartCoroutine(EnsureVideoPlays());
}

engine::Task FVideoPlayer::EnsureVideoPlays() {
    co_await engine::WaitSeconds{cWatchdogLookSeconds};
    if (!sCurrentPlayer) co_return;
    // The frame number a quarter second after the start is the yardstick: any different number
    // later means that the film moves, and the watchdog is done.
    const std::int64_t startFrame = sCurrentPlayer->Frame();
    co_await engine::WaitSeconds{cWatchdogLookSeconds};
    // Attempts 0 to 4 each wait half a second and call Play again; attempt 5 gives up and ends the
    // film. A film that never moves is thus ended after about 0.25 + 0.25 + 5 x 0.5 = 3 seconds,
    // and its listeners are still told.
    for (int attempts = 0;; ++attempts) {
        // Looked up again after each wait, since the player may have been destroyed while the
        // coroutine slept.
        engine::VideoPlayer* player = sCurrentPlayer.Get();
        if (!player || player->Frame() != startFrame) co_return;
        if (attempts >= cWatchdogAttempts) {
            core::FLog::Log("FVideoPlayer.EnsureVideoPlays: Video wasn't playing after 5 attempts. Calling loop point.",
                            cMirrorToConsole);
            LoopPointReached(player);
            co_return;
        }
        co_await engine::WaitSeconds{cWatchdogRetrySeconds};
        if (!sCurrentPlayer) co_return;
        sCurrentPlayer->Play();
        core::FLog::Log("FVideoPlayer.EnsureVideoPlays: Video wasn't playing. Trying to play.", cMirrorToConsole);
    }
}

void FVideoPlayer::LoopPointReached(engine::VideoPlayer* /*player*/) {
    core::FLog::Log("FVideoPlayer.LoopPointReached: Shutting down video player.", cMirrorToConsole);
    // The volumes come back before the listeners are told, so a listener that starts another film
    // has the game's real volumes saved, not the silence.
    RestoreVolumes();
    sLoopPointReachedAction.Raise();
    // A film started again within the delay keeps its player.
    const int start = sStarts;
    // If a film ends with sStarts at 1 and another starts 0.3 seconds later, the count is 2 when
    // this call runs at 0.5 seconds, and the new film's player is left alone.
    FGameUtil::DelayExecute(cCleanupDelay, [start] {
        if (start == sStarts) CleanupVideoPlayer();
    });
}

void FVideoPlayer::CleanupVideoPlayer() {
    if (engine::VideoPlayer* player = sCurrentPlayer.Get()) {
        // Off at once, so that neither picture nor sound lasts until the component is gone at the frame's end.
        player->SetEnabled(false);
        player->Destroy();
    }
    sCurrentPlayer = nullptr;
    sWatchdog.Stop();
}

void FVideoPlayer::EndWithWorld() {
    // No delay and no end signal here, unlike EndVideo: listeners are not told that the film
    // ended.
    CleanupVideoPlayer();
    RestoreVolumes();
}

void FVideoPlayer::RestoreVolumes() {
    if (!sVolumesSaved) return;
    // Cleared at once, so that the saved volumes are put back a single time; a later call cannot
    // overwrite volumes changed since.
    sVolumesSaved = false;
    FSoundManager* sound = FApp::SoundManager.get();
    if (!sound) return;
    sound->SetEffectVolume(sBeforeSoundVolume);
    sound->SetMusicVolume(sBeforeMusicVolume);
}

// This only forgets: it neither destroys a live player nor brings silenced volumes back, as
// EndWithWorld does.
void FVideoPlayer::ResetStatics() {
    sWatchdog.Stop();
    sWatchdog = {};
    sBeforeSoundVolume = 0.0f;
    sBeforeMusicVolume = 0.0f;
    sVolumesSaved = false;
    sCurrentPlayer = nullptr;
    sLoopPointReachedAction.Clear();
    sCurrentVideoName.clear();
    sStarts = 0;
}

}  // namespace game
