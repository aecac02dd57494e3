#include "core/FLzmaAlone.h"

#include <lzma.h>

#include <algorithm>
#include <string>

namespace core {
namespace {

constexpr std::uint32_t cLiteralContextBits = 3;
constexpr std::uint32_t cLiteralPositionBits = 0;
constexpr std::uint32_t cPositionBits = 2;
constexpr std::uint32_t cMaxPropertiesByte = 9 * 5 * 5;
constexpr std::size_t cPropertiesBytes = 5;
constexpr std::size_t cOutputBlock = 64 * 1024;

std::string Describe(lzma_ret result) {
    switch (result) {
        case LZMA_MEM_ERROR: return "out of memory";
        case LZMA_OPTIONS_ERROR: return "unsupported options";
        case LZMA_DATA_ERROR: return "the data are damaged";
        case LZMA_BUF_ERROR: return "the data end too early";
        case LZMA_PROG_ERROR: return "the coder was misused";
        default: return "coder error " + std::to_string(static_cast<int>(result));
    }
}

/// Runs a coder over the whole input, growing the output block by block; more than `limit` bytes of output is an
/// error, so the output never grows past one byte beyond it.
FBytes Run(lzma_stream& stream, std::span<const std::uint8_t> input, std::uint64_t limit) {
    FBytes output;
    stream.next_in = input.data();
    stream.avail_in = input.size();
    stream.next_out = nullptr;
    stream.avail_out = 0;
    for (;;) {
        if (stream.avail_out == 0) {
            const std::size_t used = output.size();
            if (used > limit) break;
            const auto grow = static_cast<std::size_t>(std::min<std::uint64_t>(cOutputBlock, limit + 1 - used));
            output.resize(used + grow);
            stream.next_out = output.data() + used;
            stream.avail_out = grow;
        }
        const lzma_ret result = lzma_code(&stream, LZMA_FINISH);
        if (result == LZMA_STREAM_END) {
            output.resize(output.size() - stream.avail_out);
            if (output.size() > limit) break;
            return output;
        }
        if (result != LZMA_OK) throw std::runtime_error(Describe(result));
    }
    throw std::runtime_error("the data decode to more than their declared length");
}

/// Frees the coder's state on every path.
struct Coder {
    lzma_stream stream = LZMA_STREAM_INIT;
    ~Coder() { lzma_end(&stream); }
};

}  // namespace

FBytes FLzmaAlone::Compress(std::span<const std::uint8_t> data) {
    lzma_options_lzma options{};
    if (lzma_lzma_preset(&options, LZMA_PRESET_DEFAULT)) throw std::runtime_error("no LZMA preset");
    options.dict_size = cDictionarySize;
    options.lc = cLiteralContextBits;
    options.lp = cLiteralPositionBits;
    options.pb = cPositionBits;
    options.nice_len = cNiceLength;
    options.mf = LZMA_MF_BT4;
    options.mode = LZMA_MODE_NORMAL;
    options.ext_flags = 0;  // no end marker: the header carries the length

    const lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    Coder coder;
    const lzma_ret started = lzma_raw_encoder(&coder.stream, filters);
    if (started != LZMA_OK) throw std::runtime_error(Describe(started));

    FBytes header(cHeaderBytes);
    header[0] = static_cast<std::uint8_t>((options.pb * 5 + options.lp) * 9 + options.lc);
    for (std::size_t i = 0; i < 4; ++i) header[1 + i] = static_cast<std::uint8_t>(options.dict_size >> (8 * i));
    const auto length = static_cast<std::uint64_t>(data.size());
    for (std::size_t i = 0; i < 8; ++i) header[cPropertiesBytes + i] = static_cast<std::uint8_t>(length >> (8 * i));

    // LZMA can grow incompressible data slightly; the limit is only a guard against a runaway coder.
    const std::uint64_t limit = data.size() + data.size() / 2 + cOutputBlock;
    const FBytes output = Run(coder.stream, data, limit);
    header.insert(header.end(), output.begin(), output.end());
    return header;
}

struct FLzmaAlone::DecodePlan {
    lzma_options_lzma options{};
    std::uint64_t length = 0;
};

FLzmaAlone::DecodePlan FLzmaAlone::PlanDecode(std::span<const std::uint8_t> stored, std::uint64_t maxBytes) {
    if (stored.size() < cHeaderBytes) throw std::runtime_error("the header is incomplete");
    std::uint32_t properties = stored[0];
    if (properties >= cMaxPropertiesByte) throw std::runtime_error("the header's properties are invalid");
    DecodePlan plan;
    lzma_options_lzma& options = plan.options;
    options.lc = properties % 9;
    properties /= 9;
    options.lp = properties % 5;
    options.pb = properties / 5;
    for (std::size_t i = 0; i < 4; ++i) options.dict_size |= static_cast<std::uint32_t>(stored[1 + i]) << (8 * i);
    std::uint64_t& length = plan.length;
    for (std::size_t i = 0; i < 8; ++i) length |= static_cast<std::uint64_t>(stored[cPropertiesBytes + i]) << (8 * i);
    if (length > maxBytes)
        throw std::runtime_error("the declared length " + std::to_string(length) + " exceeds the limit of " +
                                 std::to_string(maxBytes) + " bytes");
    // The decoder allocates the whole dictionary up front, yet no match reaches back past the start of the output:
    // a dictionary larger than the declared length only costs memory, up to 4 GiB for a damaged header.
    options.dict_size = static_cast<std::uint32_t>(
        std::max<std::uint64_t>(std::min<std::uint64_t>(options.dict_size, length), LZMA_DICT_SIZE_MIN));
    lzma_set_ext_size(options, length);
    // Either form is read: with or without an end marker right after the declared length.
    options.ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
    return plan;
}

std::uint64_t FLzmaAlone::DecoderMemory(std::span<const std::uint8_t> stored, std::uint64_t maxBytes) {
    DecodePlan plan = PlanDecode(stored, maxBytes);
    const lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &plan.options}, {LZMA_VLI_UNKNOWN, nullptr}};
    return lzma_raw_decoder_memusage(filters);
}

FBytes FLzmaAlone::Decompress(std::span<const std::uint8_t> stored, std::uint64_t maxBytes) {
    DecodePlan plan = PlanDecode(stored, maxBytes);
    const lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &plan.options}, {LZMA_VLI_UNKNOWN, nullptr}};
    Coder coder;
    const lzma_ret started = lzma_raw_decoder(&coder.stream, filters);
    if (started != LZMA_OK) throw std::runtime_error(Describe(started));
    FBytes output = Run(coder.stream, stored.subspan(cHeaderBytes), plan.length);
    if (output.size() != plan.length) throw std::runtime_error("the data end before their declared length");
    return output;
}

}  // namespace core
