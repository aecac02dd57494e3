/*
 * Converts between PNG or JPEG bytes in memory and RGBA pixels whose first row is the bottom one.
 * Decoding picks the format from the leading bytes, has the library expand the picture to four
 * bytes a pixel and writes its rows in reverse order; encoding reverses them again. Both libraries
 * report fatal errors through callbacks that must not return, so each one jumps back to a setjmp
 * in the running method, which frees the library's structs and returns an empty result.
 */
#include "engine/render/ImageCodec.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>

namespace engine {
namespace {

constexpr std::size_t cPngSignatureSize = 8;
constexpr int cBytesPerPixel = 4;
// Pictures larger than this on a side are refused before any allocation, so that a damaged header cannot ask
// for gigabytes; no texture of the game comes near.
constexpr std::uint32_t cMaxSide = 8192;

// Serves as both the I/O pointer and the error pointer of a decode: PngRead advances the offset
// through the bytes, and PngError leaves its text here for the code after the jump.
struct PngReadState {
    std::span<const std::uint8_t> bytes;
    std::size_t offset = 0;
    std::string message;
};

void PngRead(png_structp png, png_bytep out, png_size_t length) {
    auto* state = static_cast<PngReadState*>(png_get_io_ptr(png));
    // libpng expects exactly the length it asked for, so a short source has to end in an error;
    // png_error does not return, and the copy below is not reached.
    if (state->offset + length > state->bytes.size()) png_error(png, "truncated data");
    std::memcpy(out, state->bytes.data() + state->offset, length);
    state->offset += length;
}

void PngError(png_structp png, png_const_charp message) {
    auto* state = static_cast<PngReadState*>(png_get_error_ptr(png));
    // Encoding passes no error pointer, so the state can be null here and the text is then
    // dropped.
    if (state) state->message = message;
    png_longjmp(png, 1);
}

// Given to libpng in place of its default handler, which prints warnings to stderr.
void PngWarning(png_structp, png_const_charp) {}

void PngWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Nothing is buffered, but the function still has to be supplied: without one, libpng's default
// flush treats the I/O pointer as a stdio file.
void PngFlush(png_structp) {}

// libjpeg knows only the base, through info->err. The base has to stay the first member, because
// JpegErrorExit casts that pointer back to the whole struct to reach the jump buffer and the
// message.
struct JpegErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Takes the place of libjpeg's default handler, which ends the process. The text is formatted
// before the jump, since the code after the jump reads it.
void JpegErrorExit(j_common_ptr info) {
    auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

void JpegSilence(j_common_ptr, int) {}

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

}  // namespace

bool ImageCodec::LooksLikePng(std::span<const std::uint8_t> bytes) {
    // The size is tested first because png_sig_cmp reads all eight signature bytes.
    return bytes.size() >= cPngSignatureSize && png_sig_cmp(bytes.data(), 0, cPngSignatureSize) == 0;
}

bool ImageCodec::LooksLikeJpeg(std::span<const std::uint8_t> bytes) {
    // The start-of-image marker FF D8, then the FF that begins the next marker.
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

std::optional<DecodedImage> ImageCodec::Decode(std::span<const std::uint8_t> bytes, std::string* error) {
    if (LooksLikePng(bytes)) return DecodePng(bytes, error);
    if (LooksLikeJpeg(bytes)) return DecodeJpeg(bytes, error);
    SetError(error, bytes.empty() ? "no data" : "neither PNG nor JPEG");
    return std::nullopt;
}

std::optional<DecodedImage> ImageCodec::DecodePng(std::span<const std::uint8_t> bytes, std::string* error) {
    if (!LooksLikePng(bytes)) {
        SetError(error, "not a PNG");
        return std::nullopt;
    }
    PngReadState state{bytes, 0, {}};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, PngError, PngWarning);
    if (!png) {
        SetError(error, "out of memory");
        return std::nullopt;
    }
    png_infop info = png_create_info_struct(png);
    DecodedImage image;
    std::vector<png_bytep> rows;
    // setjmp gives 0 on the first pass; any later png_error in this method comes back here with 1.
    // The info struct may be the part that failed to be created, hence the null passed for it.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        SetError(error, state.message.empty() ? "damaged PNG" : "damaged PNG: " + state.message);
        return std::nullopt;
    }
    png_set_read_fn(png, &state, PngRead);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // png_error also works for the method's own checks, so they share the clean-up above.
    if (width == 0 || height == 0 || width > cMaxSide || height > cMaxSide) png_error(png, "unsupported size");

    // Everything becomes 8-bit RGBA.
    png_set_expand(png);
    // Samples of 16 bits are cut to 8. Grey becomes RGB, and pictures without alpha get a fourth
    // byte of 0xFF, so that they read opaque; existing alpha is kept.
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Has to follow the transformations: it makes png_get_rowbytes report the converted row size,
    // which the next check compares with width × 4, the spacing of the row pointers.
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != width * cBytesPerPixel) png_error(png, "unexpected layout");

    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.rgba.resize(static_cast<std::size_t>(width) * height * cBytesPerPixel);
    rows.resize(height);
    // Rows arrive top first; textures keep the bottom row first.
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = image.rgba.data() + static_cast<std::size_t>(height - 1 - y) * width * cBytesPerPixel;
    png_read_image(png, rows.data());
    // Reads on to the end chunk, so a file cut off after its last pixel row still fails.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return image;
}

std::optional<DecodedImage> ImageCodec::DecodeJpeg(std::span<const std::uint8_t> bytes, std::string* error) {
    if (!LooksLikeJpeg(bytes)) {
        SetError(error, "not a JPEG");
        return std::nullopt;
    }
    jpeg_decompress_struct info{};
    JpegErrorManager manager{};
    // Fills the base with the library's defaults, so the handlers of our own have to be set after
    // it.
    info.err = jpeg_std_error(&manager.base);
    manager.base.error_exit = JpegErrorExit;
    manager.base.emit_message = JpegSilence;
    DecodedImage image;
    // Set before the decompressor is created, as creation can already report an error. The struct
    // starts zeroed, which lets jpeg_destroy_decompress run on it even then.
    if (setjmp(manager.jump)) {
        jpeg_destroy_decompress(&info);
        SetError(error, std::string("damaged JPEG: ") + manager.message);
        return std::nullopt;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // Has to stand between reading the header, which picks a default output space, and starting
    // the decompression. This libjpeg-turbo format yields four bytes a pixel with alpha 0xFF.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    if (info.output_width == 0 || info.output_height == 0 || info.output_width > cMaxSide ||
        info.output_height > cMaxSide || info.output_components != cBytesPerPixel) {
        jpeg_destroy_decompress(&info);
        SetError(error, "damaged JPEG: unsupported size");
        return std::nullopt;
    }
    image.width = static_cast<int>(info.output_width);
    image.height = static_cast<int>(info.output_height);
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * cBytesPerPixel);
    while (info.output_scanline < info.output_height) {
        // The library counts scanlines from the top and advances the count with each read: in a
        // picture three rows high, scanline 0 goes to row 2 and scanline 2 to row 0.
        const int y = image.height - 1 - static_cast<int>(info.output_scanline);
        JSAMPROW row = image.rgba.data() + static_cast<std::size_t>(y) * image.width * cBytesPerPixel;
        jpeg_read_scanlines(&info, &row, 1);
    }
    // A stream cut short is filled with grey by the library, which only warns: treat it as damage.
    const bool truncated = manager.base.num_warnings > 0;
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (truncated) {
        SetError(error, "damaged JPEG: data ends early or is corrupt");
        return std::nullopt;
    }
    return image;
}

std::vector<std::uint8_t> ImageCodec::EncodePng(int width, int height, std::span<const std::uint8_t> rgba) {
    std::vector<std::uint8_t> out;
    // An empty result is the only sign of failure here. A span longer than the picture is accepted
    // and its tail ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * cBytesPerPixel)
        return out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (!png) return out;
    png_infop info = png_create_info_struct(png);
    std::vector<png_const_bytep> rows(static_cast<std::size_t>(height));
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        // Returns a fresh empty vector, since `out` may already hold part of a file.
        return {};
    }
    png_set_write_fn(png, &out, PngWrite, PngFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    for (int y = 0; y < height; ++y)
        rows[y] = rgba.data() + static_cast<std::size_t>(height - 1 - y) * width * cBytesPerPixel;
    png_write_info(png, info);
    // The cast only satisfies libpng's signature; the rows are input and are not written to.
    png_write_rows(png, const_cast<png_bytepp>(rows.data()), static_cast<png_uint_32>(height));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<std::uint8_t> ImageCodec::EncodeJpeg(int width, int height, std::span<const std::uint8_t> rgba,
                                                 int quality) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * cBytesPerPixel) return {};
    jpeg_compress_struct info{};
    JpegErrorManager manager{};
    info.err = jpeg_std_error(&manager.base);
    manager.base.error_exit = JpegErrorExit;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(manager.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return {};
    }
    jpeg_create_compress(&info);
    // The library allocates the output itself and stores the final pointer and size when
    // compression finishes, so the bytes are copied out after jpeg_finish_compress and the buffer
    // is then released with free.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = cBytesPerPixel;
    info.in_color_space = JCS_EXT_RGBA;
    // Reads the input colour space, so that has to be set before; it also sets a default quality,
    // so jpeg_set_quality comes after.
    jpeg_set_defaults(&info);
    // Out-of-range qualities are pulled to the nearest end, so 0 encodes as 1 and 150 as 100. TRUE
    // keeps the quantisation tables within baseline JPEG's 8-bit limit.
    jpeg_set_quality(&info, std::clamp(quality, 1, 100), TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        const int y = height - 1 - static_cast<int>(info.next_scanline);
        auto row = const_cast<JSAMPROW>(rgba.data() + static_cast<std::size_t>(y) * width * cBytesPerPixel);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<std::uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

}  // namespace engine
