/*
 * Copies frames out of shared decoded samples, from a position that Read advances and Seek moves.
 */
#include "engine/audio/PcmStream.h"

#include <algorithm>

namespace engine {

std::int64_t PcmStream::Read(std::int16_t* out, std::int64_t frames) {
    // At frame 90 of 100, asking for 50 gives 10, then 0.
    const std::int64_t given = std::clamp<std::int64_t>(mPcm->Frames() - mFrame, 0, frames);
    const auto first = mPcm->samples.begin() + mFrame * mPcm->channels;
    std::copy(first, first + given * mPcm->channels, out);
    mFrame += given;
    return given;
}

bool PcmStream::Seek(std::int64_t frame) {
    mFrame = std::clamp<std::int64_t>(frame, 0, mPcm->Frames());
    return true;
}

}  // namespace engine
