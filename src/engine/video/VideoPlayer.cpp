/*
 * Plays a clip by keeping a clock and decoding frames until the picture matches it. Prepare opens
 * the decoder and shows the first frame, Play starts the clock, the sound and the drawing on the
 * camera, and Update advances them. The picture goes from the decoder into a pixel buffer, then
 * into a texture that a command buffer blits to the camera. Sound runs on an AudioSource of its
 * own and is started at the clock's time on each start and loop. Stop undoes all of this except
 * the texture, which a later Prepare reuses if the size fits.
 */
#include "engine/video/VideoPlayer.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Texture.h"
#include "engine/video/TheoraDecoder.h"

namespace engine {
namespace {

CameraEvent DrawingEvent(VideoRenderMode mode) {
    // Before anything opaque the picture is the camera's backdrop; after everything it covers the view.
    return mode == VideoRenderMode::CameraFarPlane ? CameraEvent::BeforeForwardOpaque : CameraEvent::AfterEverything;
}

}  // namespace

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::SetClip(VideoClip* clip) {
    if (clip == mClip.Get()) return;
    // Must come before the clip changes: StopSound compares the source's clip with the current
    // clip's sound track, so afterwards it would no longer recognise the old sound.
    Stop();
    mClip = clip;
}

void VideoPlayer::SetTargetCamera(Camera* camera) {
    mTargetCamera = camera;
    // Only a picture already being drawn is moved; otherwise Play attaches it to whatever camera
    // is set by then.
    if (mDrawing) AttachToCamera();
}

void VideoPlayer::SetRenderMode(VideoRenderMode mode) {
    mRenderMode = mode;
    if (mDrawing) AttachToCamera();
}

void VideoPlayer::SetTargetAudioSource(int track, AudioSource* source) {
    if (track != 0) return;
    mAudioSource = source;
}

AudioSource* VideoPlayer::TargetAudioSource(int track) const {
    return track == 0 ? mAudioSource.Get() : nullptr;
}

void VideoPlayer::EnableAudioTrack(int track, bool enabled) {
    if (track == 0) mTrackEnabled = enabled;
}

void VideoPlayer::Prepare() {
    // Already prepared: nothing is reopened and the clock stays put, but the completion event is
    // raised again.
    if (mDecoder) {
        mPreparePending = true;
        return;
    }
    if (!mClip) {
        Log::Error("VideoPlayer on {}: no clip to prepare", Owner() ? Go().Name() : std::string("?"));
        return;
    }
    mDecoder = mClip->OpenDecoder();
    if (!mDecoder) return;
    if (!mTexture || mTexture->Width() != mDecoder->Width() || mTexture->Height() != mDecoder->Height())
        mTexture = Texture::Create(mDecoder->Width(), mDecoder->Height(), TextureFormat::RGBA32, mClip->Name());
    mTime = 0.0;
    // The decoder stands at -1, so this decodes exactly frame 0 and fills the texture before
    // anything is drawn.
    ShowUpTo(0);
    // The event waits for the next Update and is not raised inside this call.
    mPreparePending = true;
}

void VideoPlayer::Play() {
    if (!mDecoder) Prepare();
    if (!mDecoder) return;
    // Both cases are worked out before the flags change. A resumed film lets its sound go on, a
    // playing one is left alone, and any other start begins the sound at mTime.
    const bool resumed = mPlaying && mPaused;
    const bool alreadyPlaying = mPlaying && !mPaused;
    mPlaying = true;
    mPaused = false;
    AttachToCamera();
    if (alreadyPlaying) return;
    if (resumed) {
        if (AudioSource* source = mAudioSource.Get(); source && source->Clip() == SoundTrack()) source->UnPause();
        return;
    }
    StartSound();
}

void VideoPlayer::Pause() {
    if (!mPlaying || mPaused) return;
    mPaused = true;
    if (AudioSource* source = mAudioSource.Get(); source && SoundTrack() && source->Clip() == SoundTrack())
        source->Pause();
}

void VideoPlayer::Stop() {
    // Remembered before the reset, so that stopping an idle player does not silence a source that
    // something else is playing.
    const bool wasActive = mPlaying || mDecoder;
    mPlaying = false;
    mPaused = false;
    mPreparePending = false;
    mTime = 0.0;
    mDecoder.reset();
    DetachFromCamera();
    if (wasActive) StopSound();
}

std::int64_t VideoPlayer::Frame() const {
    return mDecoder ? mDecoder->FrameIndex() : -1;
}

void VideoPlayer::Start() {
    if (mPlayOnAwake && mClip) Play();
}

void VideoPlayer::Update() {
    // Comes before the playing test, so a film that was prepared but not started still reports.
    // The flag is cleared first, which lets a handler call Prepare again, and the test below sees
    // whatever the handler changed.
    if (mPreparePending) {
        mPreparePending = false;
        mPrepareCompleted.Raise(this);
    }
    if (!mPlaying || mPaused || mApplicationPaused || !mDecoder) return;
    mTime += Time::RealDeltaTime();
    const double length = mClip->Length();
    if (mTime >= length) {
        // The overrun carries into the next round: at 10.25 s of a 10 s film a loop restarts at
        // 0.25 s, which at 24 frames a second is frame 6.
        ReachEnd(std::fmod(mTime, length));
        return;
    }
    // A damaged or cut film may claim more pictures than it holds: it ends where they run out, rather than
    // standing on its last picture for as long as it claims.
    if (!ShowUpTo(static_cast<std::int64_t>(std::floor(mTime * mDecoder->FrameRate())))) ReachEnd(0.0);
}

// Brings the texture up to the given frame, or returns false when the stream ends first. From
// frame 3 to frame 7 it steps over 4, 5 and 6 and converts only 7. A frame already shown costs
// nothing.
bool VideoPlayer::ShowUpTo(std::int64_t frame) {
    if (mDecoder->FrameIndex() >= frame) return true;
    // Frames that a slow step passed over are decoded (each depends on the last) but not converted.
    while (mDecoder->FrameIndex() < frame - 1)
        if (!mDecoder->NextFrame(nullptr)) return false;
    if (!mDecoder->NextFrame(&mPicture)) return false;
    mTexture->SetRawData({0, 0, mTexture->Width(), mTexture->Height()}, mPicture);
    return true;
}

void VideoPlayer::ReachEnd(double restartAt) {
    if (mLooping) {
        // Set before the sound starts, because StartSound seeks to mTime.
        mTime = restartAt;
        mDecoder->Rewind();
        const bool shown = ShowUpTo(static_cast<std::int64_t>(std::floor(mTime * mDecoder->FrameRate())));
        // An index still at -1 after a rewind means that nothing decoded. If some frames did
        // decode but the wanted one lies past the end, looping goes on.
        if (!shown && mDecoder->FrameIndex() < 0) {
            // Not one picture decodes: looping would only report the end on every frame.
            Log::Error("VideoPlayer: {} holds no picture that can be shown", mClip->Name());
            mPlaying = false;
            StopSound();
        } else {
            StartSound();
        }
    } else {
        // The decoder and the command buffer are kept, so the last picture stays on the camera
        // until Stop.
        mPlaying = false;
        mTime = mClip->Length();
        StopSound();
    }
    // Raised last, for looping and finished films alike, so a handler that calls Stop or Play
    // finds the state settled.
    mLoopPointReached.Raise(this);
}

AudioClip* VideoPlayer::SoundTrack() const {
    return mClip ? mClip->AudioTrack(0) : nullptr;
}

void VideoPlayer::StartSound() {
    AudioSource* source = mAudioSource.Get();
    AudioClip* track = SoundTrack();
    if (mAudioOutput != VideoAudioOutputMode::AudioSource || !mTrackEnabled || !source || !track) return;
    source->SetClip(track);
    // Looping is left to ReachEnd, which restarts sound and picture together; a source looping by
    // itself could drift from the picture.
    source->SetLoop(false);
    source->SetTime(static_cast<float>(mTime));
    source->Play();
}

void VideoPlayer::StopSound() {
    AudioSource* source = mAudioSource.Get();
    // The source may have been given another clip in the meantime, and that one is left playing.
    if (source && SoundTrack() && source->Clip() == SoundTrack()) source->Stop();
}

void VideoPlayer::AttachToCamera() {
    // Takes the old buffer off its camera first, so the picture is never drawn twice. The new
    // buffer is recorded against the current texture, which Prepare may have replaced.
    DetachFromCamera();
    Camera* camera = mTargetCamera.Get();
    if (!camera || !mTexture || !IsActiveAndEnabled()) return;
    if (!mDrawing) {
        mDrawing = CommandBuffer::Create("Video");
        mDrawing->Blit(RenderTargetRef::Of(mTexture.Get()), RenderTargetRef::CameraTarget());
    }
    camera->AddCommandBuffer(DrawingEvent(mRenderMode), mDrawing.Get());
    // The camera and mode actually used are remembered, because the target camera or render mode
    // may change before the buffer has to be removed from where it was added.
    mDrawingCamera = camera;
    mDrawingMode = mRenderMode;
}

void VideoPlayer::DetachFromCamera() {
    if (Camera* camera = mDrawingCamera.Get(); camera && mDrawing)
        camera->RemoveCommandBuffer(DrawingEvent(mDrawingMode), mDrawing.Get());
    mDrawingCamera = nullptr;
    mDrawing = nullptr;
}

void VideoPlayer::OnDisable() {
    Stop();
}

void VideoPlayer::OnDestroy() {
    Stop();
}

void VideoPlayer::OnApplicationPause(bool paused) {
    // Kept apart from mPaused, so returning to the application does not resume a film that was
    // paused through Pause.
    mApplicationPaused = paused;
}

}  // namespace engine
