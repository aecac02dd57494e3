#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Signal.h"
#include "engine/video/VideoClip.h"

namespace engine {

class AudioSource;
class Camera;
class CommandBuffer;
class Texture;
class TheoraDecoder;

/// Where a player shows its pictures: stretched over its camera's view, behind everything the camera draws or in
/// front of it.
enum class VideoRenderMode { CameraFarPlane, CameraNearPlane };
/// Where a player's sound tracks go: nowhere, or to the audio sources it is given.
enum class VideoAudioOutputMode { None, AudioSource };

/// Shows a video clip through a camera and plays its sound through an audio source. It is prepared first (the
/// film opened and its first picture decoded), which it reports on the next frame; then it plays on the real
/// clock, so that it keeps pace with its sound whatever the time scale. At the end of the clip it reports the loop
/// point and either starts again (looping) or stops. It is held while the application is paused, and a disabled
/// player draws nothing and is silent.
class VideoPlayer final : public Component {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    VideoClip* Clip() const { return mClip.Get(); }
    /// A new clip stops the player; it must be prepared again.
    void SetClip(VideoClip* clip);
    /// Plays as soon as the player starts.
    bool PlayOnAwake() const { return mPlayOnAwake; }
    void SetPlayOnAwake(bool play) { mPlayOnAwake = play; }
    bool IsLooping() const { return mLooping; }
    void SetLooping(bool looping) { mLooping = looping; }

    Camera* TargetCamera() const { return mTargetCamera.Get(); }
    void SetTargetCamera(Camera* camera);
    VideoRenderMode RenderMode() const { return mRenderMode; }
    void SetRenderMode(VideoRenderMode mode);

    VideoAudioOutputMode AudioOutputMode() const { return mAudioOutput; }
    void SetAudioOutputMode(VideoAudioOutputMode mode) { mAudioOutput = mode; }
    /// The source that plays a sound track; the clip has at most one track (0).
    void SetTargetAudioSource(int track, AudioSource* source);
    AudioSource* TargetAudioSource(int track) const;
    void EnableAudioTrack(int track, bool enabled);
    bool IsAudioTrackEnabled(int track) const { return track == 0 && mTrackEnabled; }

    /// Opens the clip and decodes its first picture; PrepareCompleted follows on the next frame. A clip that
    /// cannot be decoded logs one line and leaves the player unprepared.
    void Prepare();
    bool IsPrepared() const { return mDecoder != nullptr; }
    /// Plays from where the player stands, preparing it first when needed.
    void Play();
    void Pause();
    /// Stops, goes back to the start and draws nothing more; it must be prepared again.
    void Stop();
    bool IsPlaying() const { return mPlaying && !mPaused; }
    bool IsPaused() const { return mPlaying && mPaused; }

    /// The index of the picture shown; -1 before the first.
    std::int64_t Frame() const;
    std::int64_t FrameCount() const { return mClip ? mClip->FrameCount() : 0; }
    /// Seconds into the clip.
    double Time() const { return mTime; }
    /// The picture shown last, or null before the first Prepare.
    Texture* CurrentTexture() const { return mTexture.Get(); }

    /// Raised once a Prepare has completed, with the player.
    Signal<VideoPlayer*>& PrepareCompleted() { return mPrepareCompleted; }
    /// Raised each time the clip reaches its end, with the player.
    Signal<VideoPlayer*>& LoopPointReached() { return mLoopPointReached; }

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    /// Shows the picture of that frame; false when the film's data ends before it.
    bool ShowUpTo(std::int64_t frame);
    /// Reports the loop point and, when looping, starts again that many seconds in.
    void ReachEnd(double restartAt);
    void StartSound();
    void StopSound();
    AudioClip* SoundTrack() const;
    void AttachToCamera();
    void DetachFromCamera();

    Ref<VideoClip> mClip;
    bool mPlayOnAwake = false;
    bool mLooping = false;
    Weak<Camera> mTargetCamera;
    VideoRenderMode mRenderMode = VideoRenderMode::CameraFarPlane;
    VideoAudioOutputMode mAudioOutput = VideoAudioOutputMode::None;
    Weak<AudioSource> mAudioSource;
    bool mTrackEnabled = true;

    std::unique_ptr<TheoraDecoder> mDecoder;
    std::vector<std::uint8_t> mPicture;
    Ref<Texture> mTexture;
    bool mPreparePending = false;
    bool mPlaying = false;
    bool mPaused = false;
    bool mApplicationPaused = false;
    double mTime = 0.0;

    Ref<CommandBuffer> mDrawing;
    Weak<Camera> mDrawingCamera;
    VideoRenderMode mDrawingMode = VideoRenderMode::CameraFarPlane;

    Signal<VideoPlayer*> mPrepareCompleted;
    Signal<VideoPlayer*> mLoopPointReached;
};

}  // namespace engine
