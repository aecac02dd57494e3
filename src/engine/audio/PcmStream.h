#pragma once

#include <memory>

#include "engine/audio/AudioStream.h"
#include "engine/audio/PcmData.h"

namespace engine {

/// Reads decoded sound that a long WAV clip keeps, so that it plays without a second copy made for the output.
class PcmStream final : public AudioStream {
public:
    explicit PcmStream(std::shared_ptr<const PcmData> pcm) : mPcm(std::move(pcm)) {}

    std::int64_t Read(std::int16_t* out, std::int64_t frames) override;
    bool Seek(std::int64_t frame) override;

private:
    std::shared_ptr<const PcmData> mPcm;
    std::int64_t mFrame = 0;
};

}  // namespace engine
