/*
 * Owns the OpenAL device and context and shares their sources and buffers among the voices.
 * Opening fills the one DeviceState; a voice then draws a pair of sources from AcquireSources and
 * a clip's pair of buffers from BuffersFor, which keeps them for the next voice. A null context
 * means silent play, and the functions that hand out or free sources and buffers check it before
 * calling OpenAL. Sources must let go of buffers before these are deleted, which sets the order of
 * steps in Close and ReleaseSources.
 */
#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/SideFeeds.h"
#include "engine/audio/Voice.h"

namespace engine {
namespace {

// The loopback mix is made in slices this long, feeding streamed sounds between them as a real output would.
constexpr int cRenderSliceFrames = 512;

/// A decoded clip's two feeds as the output holds them.
struct ClipBuffers {
    SidePair ids{};
    std::size_t bytes = 0;
};

struct DeviceState {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // Set even when opening fails, so that EnsureOpen does not try the hardware again for each
    // sound.
    bool attempted = false;
    LPALCRENDERSAMPLESSOFT render = nullptr;
    int frequency = 0;
    int maxVoices = 0;
    // Source pairs now handed out: raised in AcquireSources, lowered in ReleaseSources, and kept
    // within maxVoices.
    int voicesHeard = 0;
    std::vector<Voice*> voices;
    // Keyed by address without owning the clip; the clip's destructor removes its entry through
    // ForgetClip.
    std::unordered_map<const AudioClip*, ClipBuffers> buffers;
    // The sum of `bytes` over the entries of `buffers`; whatever adds or removes an entry has to
    // adjust it.
    std::size_t bufferBytes = 0;
};

DeviceState& State() {
    // Built on the first call, so it is ready even if another file's static initialisation comes
    // here first.
    static DeviceState state;
    return state;
}

bool MakeContext(DeviceState& state, const ALCint* attributes) {
    state.context = alcCreateContext(state.device, attributes);
    if (!state.context || !alcMakeContextCurrent(state.context)) {
        // The context has to go before its device, which OpenAL will not close while a context
        // remains. Both pointers end null, so the state reads as silent.
        if (state.context) alcDestroyContext(state.context);
        state.context = nullptr;
        alcCloseDevice(state.device);
        state.device = nullptr;
        return false;
    }
    // Sounds are placed only to pan them; distance never softens them.
    alDistanceModel(AL_NONE);
    return true;
}

// OpenAL reports its sources as two separate counts; the sum is the number of sources, not yet of
// voices.
int QueryMaxVoices(ALCdevice* device) {
    ALCint mono = 0;
    ALCint stereo = 0;
    alcGetIntegerv(device, ALC_MONO_SOURCES, 1, &mono);
    alcGetIntegerv(device, ALC_STEREO_SOURCES, 1, &stereo);
    return std::max(0, mono + stereo);
}

// Each side's source is one of a pair.
constexpr int cSourcesPerVoice = 2;

// Nothing is sent to effect slots (no reverb or echo is made), and every voice the mixer holds keeps filters and
// gains for each send it may have: without sends the mixer is smaller by about a tenth.
constexpr ALCint cEffectSends = 0;

void DeleteBuffers(const SidePair& buffers) {
    // Skips zero ids, so a pair that was never made can be passed in after a failure.
    for (ALuint buffer : buffers)
        if (buffer) alDeleteBuffers(1, &buffer);
}

}  // namespace

bool AudioDevice::Open(const std::string& name) {
    // Close clears `attempted`, so it has to run before the flag is set below.
    Close();
    DeviceState& state = State();
    state.attempted = true;
    state.device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
    // No head-related filtering: the game's stereo pan is meant for speakers as much as for headphones.
    const ALCint attributes[] = {ALC_HRTF_SOFT, ALC_FALSE, ALC_MAX_AUXILIARY_SENDS, cEffectSends, 0};
    if (!state.device || !MakeContext(state, attributes)) {
        Log::Warning("Audio: no sound output {}could be opened; playing silently",
                     name.empty() ? std::string() : "\"" + name + "\" ");
        return false;
    }
    // Each voice uses two sources: 255 mono and 1 stereo make 256, room for 128 voices.
    state.maxVoices = QueryMaxVoices(state.device) / cSourcesPerVoice;
    // A new context starts at full gain, so a volume set earlier has to be applied again.
    ApplyListenerVolume();
    return true;
}

bool AudioDevice::OpenLoopback(int frequency, int maxVoices) {
    Close();
    DeviceState& state = State();
    state.attempted = true;
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        Log::Warning("Audio: the loopback output is not available; playing silently");
        return false;
    }
    // Extension functions are looked up by name at run time, and either lookup may give null.
    auto openLoopback =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    state.render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    state.device = openLoopback ? openLoopback(nullptr) : nullptr;
    // A plain float mix, so that what a test reads back is what the sources asked for.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 frequency,
                                 ALC_MONO_SOURCES,
                                 maxVoices * cSourcesPerVoice,
                                 ALC_STEREO_SOURCES,
                                 maxVoices * cSourcesPerVoice,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE,
                                 ALC_MAX_AUXILIARY_SENDS,
                                 cEffectSends,
                                 0};
    if (!state.device || !state.render || !MakeContext(state, attributes)) {
        // MixesOnRequest and Render take a set `render` to mean an open loopback, so it must not
        // outlive a failed opening.
        state.render = nullptr;
        Log::Warning("Audio: the loopback output could not be opened; playing silently");
        return false;
    }
    // The limit is the number asked for rather than one queried from the device, so a test gets
    // the same count everywhere.
    state.maxVoices = maxVoices;
    state.frequency = frequency;
    ApplyListenerVolume();
    return true;
}

bool AudioDevice::Render(std::span<float> out) {
    DeviceState& state = State();
    if (!state.render || !state.context) {
        std::fill(out.begin(), out.end(), 0.0f);
        return false;
    }
    const std::size_t frames = out.size() / cChannels;
    // Before each slice, and after the last, the voices catch up with the time just rendered.
    auto serviceVoices = [&state](float renderedSeconds) {
        // Loops over a copy, so that a voice registering or leaving during Service cannot
        // invalidate the iteration.
        const std::vector<Voice*> voices = state.voices;
        for (Voice* voice : voices) voice->Service(renderedSeconds);
    };
    std::size_t done = 0;
    // Zero for the first service, as this call has rendered nothing yet. The service after the
    // loop reports the last slice, so the times add up to all that was rendered.
    float renderedSeconds = 0.0f;
    while (done < frames) {
        serviceVoices(renderedSeconds);
        // The last slice takes what is left: 1200 frames are rendered as 512, 512 and 176.
        const std::size_t slice = std::min<std::size_t>(cRenderSliceFrames, frames - done);
        state.render(state.device, out.data() + done * cChannels, static_cast<ALCsizei>(slice));
        done += slice;
        renderedSeconds = static_cast<float>(slice) / static_cast<float>(state.frequency);
    }
    serviceVoices(renderedSeconds);
    return true;
}

void AudioDevice::Close() {
    DeviceState& state = State();
    const std::vector<Voice*> voices = state.voices;
    // Voices go silent while the context still exists, because ReleaseSources does nothing without
    // one and buffers held by a source cannot be deleted. The voices stay registered and can be
    // heard again after a later opening.
    for (Voice* voice : voices) voice->GoSilent();
    if (state.context) {
        for (const auto& [clip, buffers] : state.buffers) DeleteBuffers(buffers.ids);
        // A context must not be current when it is destroyed.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(state.context);
    }
    if (state.device) alcCloseDevice(state.device);
    state.buffers.clear();
    state.bufferBytes = 0;
    state.device = nullptr;
    state.context = nullptr;
    state.render = nullptr;
    // Lets EnsureOpen open the default output for the next sound.
    state.attempted = false;
    state.maxVoices = 0;
    state.voicesHeard = 0;
}

bool AudioDevice::IsOpen() {
    return State().attempted;
}

bool AudioDevice::IsSilent() {
    return State().context == nullptr;
}

int AudioDevice::MaxVoices() {
    return State().maxVoices;
}

std::size_t AudioDevice::BufferBytes() {
    return State().bufferBytes;
}

bool AudioDevice::MixesOnRequest() {
    return State().render != nullptr;
}

void AudioDevice::EnsureOpen() {
    if (!State().attempted) Open();
}

SidePair AudioDevice::BuffersFor(const AudioClip& clip) {
    DeviceState& state = State();
    if (!state.context || clip.IsStreamed()) return {};
    // A clip is handed over once; voices playing it share the same two buffers.
    if (auto found = state.buffers.find(&clip); found != state.buffers.end()) return found->second.ids;
    SideFeeds feeds;
    feeds.Split(clip.Pcm().data(), clip.Samples(), clip.Channels());
    SidePair buffers{};
    // Clears any older error, so that the check below answers for these calls alone.
    alGetError();
    alGenBuffers(cSourcesPerVoice, buffers.data());
    // One feed's size, used for both, so the two feeds must be equally long. A feed of 2000
    // samples takes 4000 bytes, and the pair adds 8000 to bufferBytes.
    const auto bytes = static_cast<ALsizei>(feeds.left.size() * sizeof(std::int16_t));
    alBufferData(buffers[0], AL_FORMAT_STEREO16, feeds.left.data(), bytes, clip.Frequency());
    alBufferData(buffers[1], AL_FORMAT_STEREO16, feeds.right.data(), bytes, clip.Frequency());
    // A failure is not remembered: the next call tries again, and the clip still has its samples
    // as LetSamplesGo was not reached.
    if (alGetError() != AL_NO_ERROR) {
        DeleteBuffers(buffers);
        Log::Error("Audio clip {} could not be handed to the sound output", clip.Name());
        return {};
    }
    state.buffers.emplace(&clip, ClipBuffers{buffers, static_cast<std::size_t>(bytes) * cSourcesPerVoice});
    state.bufferBytes += static_cast<std::size_t>(bytes) * cSourcesPerVoice;
    // The output has its own copy of the samples now.
    clip.LetSamplesGo();
    return buffers;
}

void AudioDevice::ForgetClip(const AudioClip* clip) {
    DeviceState& state = State();
    auto found = state.buffers.find(clip);
    // The usual case for a clip that was never played, or whose buffers were already let go.
    if (found == state.buffers.end()) return;
    if (state.context) DeleteBuffers(found->second.ids);
    // Read before the erase, which invalidates `found`.
    state.bufferBytes -= found->second.bytes;
    state.buffers.erase(found);
}

std::size_t AudioDevice::ReleaseIdleBuffers() {
    DeviceState& state = State();
    // A source's buffer cannot be deleted while the source holds it.
    std::vector<const AudioClip*> heard;
    // Only voices with sources keep a clip's buffers in use; one playing silently does not hold
    // them back.
    for (const Voice* voice : state.voices)
        if (voice->HasOutput() && voice->Clip()) heard.push_back(voice->Clip());
    const std::size_t before = state.bufferBytes;
    // The predicate also does the releasing: it deletes the buffers and lowers the total before it
    // lets the entry go. With 10000 bytes held and 6000 of them heard, 4000 is returned.
    std::erase_if(state.buffers, [&](const auto& entry) {
        if (std::find(heard.begin(), heard.end(), entry.first) != heard.end()) return false;
        if (state.context) DeleteBuffers(entry.second.ids);
        state.bufferBytes -= entry.second.bytes;
        return true;
    });
    return before - state.bufferBytes;
}

void AudioDevice::Register(Voice* voice) {
    // Appending keeps the list oldest first, which AcquireSources relies on to choose among
    // equals.
    State().voices.push_back(voice);
}

void AudioDevice::Unregister(Voice* voice) {
    auto& voices = State().voices;
    voices.erase(std::remove(voices.begin(), voices.end(), voice), voices.end());
}

SidePair AudioDevice::AcquireSources(Voice* voice) {
    EnsureOpen();
    DeviceState& state = State();
    if (!state.context) return {};
    if (state.voicesHeard >= state.maxVoices) {
        // The least important sound that is heard gives way, the oldest first among equals.
        Voice* victim = nullptr;
        // A higher Priority number is less important. For a newcomer at 100 and heard voices at
        // 128, 200 and 200, the first 200 gives way; the strict comparison keeps the earlier one.
        // Voices equal to the newcomer are never taken.
        for (Voice* other : state.voices)
            if (other != voice && other->HasOutput() && other->Priority() > voice->Priority() &&
                (!victim || other->Priority() > victim->Priority()))
                victim = other;
        if (!victim) return {};
        // Has to come before the new sources are requested, as the mixer may have no room for
        // another pair.
        victim->GoSilent();
    }
    SidePair sources{};
    alGetError();
    alGenSources(cSourcesPerVoice, sources.data());
    // When alGenSources fails it makes no sources, so there is nothing to free and the count stays
    // as it was.
    if (alGetError() != AL_NO_ERROR) return {};
    ++state.voicesHeard;
    return sources;
}

void AudioDevice::ReleaseSources(SidePair sources) {
    DeviceState& state = State();
    // Both ids are made together, so a zero on the left means there is no pair.
    if (!state.context || sources[0] == 0) return;
    alSourceStopv(cSourcesPerVoice, sources.data());
    // Detaching needs a stopped source, hence the stop first; it frees the buffers to be deleted
    // later.
    for (ALuint source : sources) alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(cSourcesPerVoice, sources.data());
    --state.voicesHeard;
}

bool AudioDevice::HasFreeVoice() {
    const DeviceState& state = State();
    return state.context && state.voicesHeard < state.maxVoices;
}

void AudioDevice::RefreshHolds() {
    // A copy again, so that changes to the list during the loop do no harm.
    const std::vector<Voice*> voices = State().voices;
    for (Voice* voice : voices) voice->RefreshHold();
}

void AudioDevice::ApplyListenerVolume() {
    // Without a context the volume simply waits in AudioListener; both ways of opening call this
    // again.
    if (State().context) alListenerf(AL_GAIN, AudioListener::Volume());
}

}  // namespace engine
