#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>

namespace engine {

class AudioClip;
class Voice;

/// Every sound reaches the output as two feeds, one to each side, so that stereo pan is a gain per side: ids of
/// the output's sources or buffers, left then right, 0 for none.
using SidePair = std::array<unsigned int, 2>;

/// The sound output everything is mixed into. The system's default output is opened on first use; with none to be
/// had the game plays silently: sources keep their state and their clocks run, and nothing is heard. Tests open a
/// loopback output instead, which mixes into memory on request.
class AudioDevice {
public:
    /// Output channels of the mix (left, right).
    static constexpr int cChannels = 2;
    static constexpr int cDefaultLoopbackVoices = 64;

    /// Opens the named output, or the system's default when `name` is empty; false means silent play, with one
    /// log line saying so. Closes whatever was open first.
    static bool Open(const std::string& name = {});
    /// Opens an output that mixes only when Render asks, at `frequency`, with room for `maxVoices` sounds at once.
    static bool OpenLoopback(int frequency, int maxVoices = cDefaultLoopbackVoices);
    /// Mixes the next frames into `out`, interleaved left and right; false (and silence) unless loopback is open.
    static bool Render(std::span<float> out);
    /// Closes the output. Sounds that play go on silently; the next one started opens the default output again.
    static void Close();

    /// Whether an output was opened or silent play was settled on.
    static bool IsOpen();
    static bool IsSilent();
    /// How many sounds can be heard at once; more play silently, the least important first.
    static int MaxVoices();
    /// The bytes of decoded sound the output holds in its buffers, both feeds of every clip.
    static std::size_t BufferBytes();
    /// Lets go of the buffers of every clip that no sound is heard playing now, so that what one world played does
    /// not stay in the output through the next. A clip played again is handed over again, one read from a file
    /// decoded from it first. The bytes let go.
    static std::size_t ReleaseIdleBuffers();
    /// Whether the output mixes only when Render asks; its time is then the time rendered, for silent sounds too.
    static bool MixesOnRequest();

private:
    friend class AudioClip;
    friend class AudioListener;
    friend class Voice;

    /// Opens the default output when nothing is open yet.
    static void EnsureOpen();
    /// The output's buffers holding a decoded clip's two sides, made on first use; 0 when silent.
    static SidePair BuffersFor(const AudioClip& clip);
    static void ForgetClip(const AudioClip* clip);

    static void Register(Voice* voice);
    static void Unregister(Voice* voice);
    /// Output sources for `voice`, taken from a less important voice when all are busy; 0 when none are to be
    /// had, and the voice then plays silently.
    static SidePair AcquireSources(Voice* voice);
    static void ReleaseSources(SidePair sources);
    /// Whether a voice could be heard now without taking another's output.
    static bool HasFreeVoice();
    /// Applies the listener's pause to every voice.
    static void RefreshHolds();
    static void ApplyListenerVolume();
};

}  // namespace engine
