/*
 * Keeps a picture's pixels in memory and mirrors them to a GL texture on demand. Writers change
 * the bytes and call MarkChanged, which outdates the opacity caches through mRevision and makes
 * the next Bind upload. After an upload, Bind may free the bytes of a picture still equal to its
 * source file; Pixels then reads the file again, so code that needs the bytes goes through Pixels
 * or ChangedPixels instead of mPixels. The GL name is kept with a generation, so that a new
 * context leads to a new name and a fresh upload.
 */
#include "engine/render/Texture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/Log.h"
#include "engine/render/GlApi.h"
#include "engine/render/ImageCodec.h"

namespace engine {
namespace {

constexpr int cRgbaBytes = 4;

bool InBounds(int x, int y, int width, int height) {
    return x >= 0 && y >= 0 && x < width && y < height;
}

GLenum GlFilter(FilterMode filter) {
    return filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
}

// Clamp leaves the switch and shares the final return, which also covers a value outside the enum.
GLenum GlWrap(WrapMode wrap) {
    switch (wrap) {
        case WrapMode::Repeat: return GL_REPEAT;
        case WrapMode::Mirror: return GL_MIRRORED_REPEAT;
        case WrapMode::Clamp: break;
    }
    return GL_CLAMP_TO_EDGE;
}

struct GlFormat {
    GLint internal;
    GLenum format;
};

// Alpha8 is stored in the red channel; ApplySampling maps red to alpha when the texture is read.
GlFormat GlFormatOf(TextureFormat format) {
    switch (format) {
        case TextureFormat::RGB24: return {GL_RGB8, GL_RGB};
        case TextureFormat::Alpha8: return {GL_R8, GL_RED};
        case TextureFormat::RGBA32: break;
    }
    return {GL_RGBA8, GL_RGBA};
}

// Null means that the file could not be opened. An empty file gives an empty vector, which is left
// to the decoder to judge.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// The buffer size uses mWidth and mHeight, which are declared before mPixels and so already
// clamped. A negative size becomes 0 and leaves the buffer empty.
Texture::Texture(int width, int height, TextureFormat format, std::string name)
    : mName(std::move(name)),
      mWidth(std::max(width, 0)),
      mHeight(std::max(height, 0)),
      mFormat(format),
      mPixels(static_cast<std::size_t>(mWidth) * mHeight * BytesPerPixel(format), 0) {}

Texture::~Texture() {
    gl::Name name{mGlName, mGlGeneration};
    // Take is asked first, so a stored number is deleted just when it yields a nonzero name.
    if (GLuint live = name.Take()) glDeleteTextures(1, &live);
}

Ref<Texture> Texture::Create(int width, int height, TextureFormat format, std::string name) {
    return Make<Texture>(width, height, format, std::move(name));
}

Ref<Texture> Texture::LoadFile(const std::filesystem::path& path) {
    const auto bytes = ReadFileBytes(path);
    if (!bytes) {
        Log::Error("Texture: cannot read {}", path.string());
        return nullptr;
    }
    // The full path serves the error line; afterwards the name is the bare stem, so "art/hero.png"
    // ends up as "hero".
    auto texture = Decode(*bytes, path.string());
    if (!texture) return nullptr;
    texture->SetName(path.stem().string());
    // Setting the source file is what lets Bind free the pixels later. Textures from Create or
    // Decode have none and keep theirs.
    texture->mSourceFile = path;
    return texture;
}

Ref<Texture> Texture::Decode(std::span<const std::uint8_t> bytes, std::string_view name) {
    std::string error;
    auto image = ImageCodec::Decode(bytes, &error);
    if (!image) {
        Log::Error("Texture: {} is not a picture ({})", name, error);
        return nullptr;
    }
    // A new texture starts with mGpuDirty set, so swapping in the decoded bytes needs no
    // MarkChanged.
    auto texture = Create(image->width, image->height, TextureFormat::RGBA32, std::string(name));
    texture->mPixels = std::move(image->rgba);
    return texture;
}

// Decoding finishes before any member changes, which is how a damaged picture leaves the texture
// as it was.
bool Texture::LoadImage(std::span<const std::uint8_t> bytes, std::string_view name) {
    std::string error;
    auto image = ImageCodec::Decode(bytes, &error);
    if (!image) {
        Log::Error("Texture: {} is not a picture ({})", name.empty() ? std::string_view(mName) : name, error);
        return false;
    }
    // Without this, a later Pixels call could bring back the old file's picture over the new one.
    ForgetSourceFile();
    mWidth = image->width;
    mHeight = image->height;
    mFormat = TextureFormat::RGBA32;
    mPixels = std::move(image->rgba);
    // The new size may differ from the storage on the card, so the next Bind must allocate again
    // instead of updating in place.
    mGpuAllocated = false;
    MarkChanged();
    return true;
}

int Texture::BytesPerPixel(TextureFormat format) {
    switch (format) {
        case TextureFormat::RGB24: return 3;
        case TextureFormat::Alpha8: return 1;
        case TextureFormat::RGBA32: break;
    }
    return cRgbaBytes;
}

// Sampling is GL state, not pixels: the revision stays the same and nothing is uploaded again. The
// next Bind applies it.
void Texture::SetFilter(FilterMode filter) {
    mFilter = filter;
    mSamplingDirty = true;
}

void Texture::SetWrap(WrapMode wrap) {
    mWrap = wrap;
    mSamplingDirty = true;
}

void Texture::Reinitialize(int width, int height, TextureFormat format) {
    ForgetSourceFile();
    mWidth = std::max(width, 0);
    mHeight = std::max(height, 0);
    mFormat = format;
    // A render target's picture is on the card alone: it keeps no copy in memory, which nothing would read.
    if (KeepsPixelsInMemory())
        mPixels.assign(static_cast<std::size_t>(mWidth) * mHeight * BytesPerPixel(format), 0);
    else
        std::vector<std::uint8_t>().swap(mPixels);
    mGpuAllocated = false;
    MarkChanged();
}

// Call this after the pixels, size or format have changed. The new revision makes IsOpaque and
// IsOpaqueBetween look again, and the dirty flag asks Bind for an upload.
void Texture::MarkChanged() {
    ++mRevision;
    mGpuDirty = true;
}

namespace {

constexpr std::uint8_t cOpaqueAlpha = 255;
/// Blocks remembered for one revision of a texture; more start the list again.
constexpr std::size_t cMaxOpaqueBlocks = 64;

// Whether `opaque(i)` holds for every pixel of the block (inside the picture), i counting them row by row.
template <class Opaque>
bool EveryPixelOfTheBlock(int width, const RectInt& block, Opaque opaque) {
    // Stops at the first pixel that fails. The block must lie inside the picture, since the
    // indices are not checked; an empty block counts as passing.
    for (int y = block.y; y < block.y + block.height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * width;
        for (int x = block.x; x < block.x + block.width; ++x)
            if (!opaque(row + x)) return false;
    }
    return true;
}

// Whether every pixel of the block has full alpha.
bool BlockIsOpaque(const std::vector<std::uint8_t>& pixels, int width, TextureFormat format, const RectInt& block) {
    if (format == TextureFormat::RGB24) return true;
    const std::size_t bpp = static_cast<std::size_t>(Texture::BytesPerPixel(format));
    // Offset of the alpha byte within a pixel: 0 for Alpha8, 3 for RGBA32. Pixel 5 of an RGBA32
    // picture is thus tested at byte 5 * 4 + 3 = 23.
    const std::size_t alpha = format == TextureFormat::Alpha8 ? 0 : bpp - 1;
    return EveryPixelOfTheBlock(width, block, [&](std::size_t i) { return pixels[i * bpp + alpha] == cOpaqueAlpha; });
}

// The same, from what a picture whose pixels are away keeps of them: an opaque one keeps no list.
bool BlockIsOpaque(const std::vector<bool>& opaquePixels, int width, const RectInt& block) {
    // LetPixelsGoToTheCard fills the list just for pictures that are not fully opaque, so an empty
    // list stands for "all opaque".
    if (opaquePixels.empty()) return true;
    return EveryPixelOfTheBlock(width, block, [&](std::size_t i) { return opaquePixels[i]; });
}

}  // namespace

// The answer is kept for one revision. mOpaqueRevision starts at the largest value, which no new
// texture's revision equals, so the first call does look at the pixels.
bool Texture::IsOpaque() const {
    if (mOpaqueRevision == mRevision) return mOpaque;
    mOpaqueRevision = mRevision;
    const RectInt whole{0, 0, mWidth, mHeight};
    if (mPixelsOnCardOnly)
        mOpaque = BlockIsOpaque(mOpaquePixels, mWidth, whole);
    else
        mOpaque = KeepsPixelsInMemory() && !mPixels.empty() && BlockIsOpaque(mPixels, mWidth, mFormat, whole);
    return mOpaque;
}

// False also means "cannot tell": each case that the pixels cannot settle answers false, so a true
// result can be relied on for skipping blending. Answers per block are remembered until the
// revision changes.
bool Texture::IsOpaqueBetween(Vector2 uvMin, Vector2 uvMax) const {
    if (IsOpaque()) return true;
    if (!KeepsPixelsInMemory() || (mPixels.empty() && !mPixelsOnCardOnly)) return false;
    // NaN and infinity have no pixel index, and converting them to int is undefined.
    const bool finite =
        std::isfinite(uvMin.x) && std::isfinite(uvMin.y) && std::isfinite(uvMax.x) && std::isfinite(uvMax.y);
    if (!finite) return false;
    const bool inside = uvMin.x >= 0.0f && uvMin.y >= 0.0f && uvMax.x <= 1.0f && uvMax.y <= 1.0f;
    if (!inside && mWrap != WrapMode::Clamp) return false;
    // A pixel more on each side than the coordinates reach: bilinear filtering reads the neighbours.
    const auto texel = [](float uv, int size) { return static_cast<double>(uv) * size; };
    // Right and top are exclusive. With a width of 64 and u from 0.25 to 0.5, the texels run from
    // 16 to 32, and the margin widens that to 15 up to 33, a block 18 wide.
    const int left = static_cast<int>(std::floor(texel(uvMin.x, mWidth))) - 1;
    const int bottom = static_cast<int>(std::floor(texel(uvMin.y, mHeight))) - 1;
    const int right = static_cast<int>(std::ceil(texel(uvMax.x, mWidth))) + 1;
    const int top = static_cast<int>(std::ceil(texel(uvMax.y, mHeight))) + 1;
    // Past an edge, a picture that repeats or mirrors is filtered with pixels of the far side, not the near one.
    const bool pastAnEdge = left < 0 || bottom < 0 || right > mWidth || top > mHeight;
    if (pastAnEdge && mWrap != WrapMode::Clamp) return false;
    // Clamping always leaves at least one pixel. On a clamped picture 64 wide, u from 1.5 to 2
    // gives left 95 and right 129, which become 63 and 64: the last column, the one such
    // coordinates show. The pixel buffer was not empty, so both sizes are at least 1 and the clamp
    // bounds are in order.
    const int x0 = std::clamp(left, 0, mWidth - 1);
    const int y0 = std::clamp(bottom, 0, mHeight - 1);
    const int x1 = std::clamp(right, x0 + 1, mWidth);
    const int y1 = std::clamp(top, y0 + 1, mHeight);
    const RectInt block{x0, y0, x1 - x0, y1 - y0};
    // Remembered blocks describe an older picture once the revision has moved on.
    if (mOpaqueBlocksRevision != mRevision) {
        mOpaqueBlocks.clear();
        mOpaqueBlocksRevision = mRevision;
    }
    for (const auto& [known, opaque] : mOpaqueBlocks)
        if (known == block) return opaque;
    // The list is searched from front to back, so its length is capped; when full it starts over
    // rather than dropping single entries.
    if (mOpaqueBlocks.size() >= cMaxOpaqueBlocks) mOpaqueBlocks.clear();
    const bool opaque = mPixelsOnCardOnly ? BlockIsOpaque(mOpaquePixels, mWidth, block)
                                          : BlockIsOpaque(mPixels, mWidth, mFormat, block);
    mOpaqueBlocks.emplace_back(block, opaque);
    return opaque;
}

// May read the source file again when the pixels were let go, so a plain read can cost a decode
// and can log an error.
Color32 Texture::GetPixel(int x, int y) const {
    const std::vector<std::uint8_t>& pixels = Pixels();
    if (!InBounds(x, y, mWidth, mHeight) || pixels.empty()) return {0, 0, 0, 0};
    const int bpp = BytesPerPixel(mFormat);
    // Rows are packed without padding. In an RGBA32 picture 64 wide, pixel (3, 2) starts at byte
    // (2 * 64 + 3) * 4 = 524.
    const std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * mWidth + x) * bpp;
    switch (mFormat) {
        case TextureFormat::RGB24: return {p[0], p[1], p[2], 255};
        case TextureFormat::Alpha8: return {255, 255, 255, p[0]};
        case TextureFormat::RGBA32: break;
    }
    return {p[0], p[1], p[2], p[3]};
}

// Each call raises the revision and outdates the opacity caches; for many pixels, one SetPixels32
// call does that once.
void Texture::SetPixel(int x, int y, Color32 color) {
    SetPixels32({x, y, 1, 1}, std::span<const Color32>(&color, 1));
}

std::vector<Color32> Texture::GetPixels32() const {
    return GetPixels32({0, 0, mWidth, mHeight});
}

// The result has one entry for each position in the rectangle, also outside the picture, so its
// row length stays rect.width.
std::vector<Color32> Texture::GetPixels32(const RectInt& rect) const {
    std::vector<Color32> out;
    out.reserve(static_cast<std::size_t>(std::max(rect.width, 0)) * std::max(rect.height, 0));
    for (int y = rect.y; y < rect.y + rect.height; ++y)
        for (int x = rect.x; x < rect.x + rect.width; ++x) out.push_back(GetPixel(x, y));
    return out;
}

void Texture::SetPixels32(const RectInt& rect, std::span<const Color32> colors) {
    // These checks come before ChangedPixels, so a refused call changes nothing and the picture
    // keeps its source file. Too few colours refuse the whole write, not just the missing rows.
    if (rect.width <= 0 || rect.height <= 0 ||
        colors.size() < static_cast<std::size_t>(rect.width) * static_cast<std::size_t>(rect.height) ||
        Pixels().empty())
        return;
    std::vector<std::uint8_t>& pixels = ChangedPixels();
    const int bpp = BytesPerPixel(mFormat);
    for (int row = 0; row < rect.height; ++row) {
        for (int column = 0; column < rect.width; ++column) {
            const int x = rect.x + column, y = rect.y + row;
            if (!InBounds(x, y, mWidth, mHeight)) continue;
            // The source index counts within the rectangle, not the picture, so dropping pixels
            // outside does not shift the rest.
            const Color32 c = colors[static_cast<std::size_t>(row) * rect.width + column];
            const std::uint8_t channels[] = {c.r, c.g, c.b, c.a};
            std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * mWidth + x) * bpp;
            // One channel keeps the alpha; the others keep their first bpp channels.
            if (mFormat == TextureFormat::Alpha8)
                p[0] = c.a;
            else
                std::copy(channels, channels + bpp, p);
        }
    }
    MarkChanged();
}

void Texture::Fill(Color32 color) {
    // Builds a full picture of colours to go through the one write path; a texture of size 0 gives
    // an empty rectangle and is left alone.
    const std::vector<Color32> colors(static_cast<std::size_t>(mWidth) * mHeight, color);
    SetPixels32({0, 0, mWidth, mHeight}, colors);
}

void Texture::SetRawData(const RectInt& rect, std::span<const std::uint8_t> bytes) {
    const int bpp = BytesPerPixel(mFormat);
    // The length needed depends on the current format: a 4 by 4 block takes 64 bytes in RGBA32, 48
    // in RGB24 and 16 in Alpha8.
    if (rect.width <= 0 || rect.height <= 0 ||
        bytes.size() < static_cast<std::size_t>(rect.width) * rect.height * bpp || Pixels().empty())
        return;
    std::vector<std::uint8_t>& pixels = ChangedPixels();
    for (int row = 0; row < rect.height; ++row) {
        const int y = rect.y + row;
        if (y < 0 || y >= mHeight) continue;
        // Clips the columns once per row so that the rest copies in one go. With rect.x at -2 and
        // a width of 5, x0 is 0 and x1 is 3, and the source starts 2 pixels into its row.
        const int x0 = std::max(rect.x, 0), x1 = std::min(rect.x + rect.width, mWidth);
        if (x0 >= x1) continue;
        const std::uint8_t* source = bytes.data() + (static_cast<std::size_t>(row) * rect.width + (x0 - rect.x)) * bpp;
        std::copy(source, source + static_cast<std::size_t>(x1 - x0) * bpp,
                  pixels.begin() + (static_cast<std::ptrdiff_t>(y) * mWidth + x0) * bpp);
    }
    MarkChanged();
}

const std::vector<std::uint8_t>& Texture::RawData() const {
    return Pixels();
}

// Const for callers, yet it may refill mPixels, which is mutable for this. Pixels read again stay
// until a later Bind lets them go.
const std::vector<std::uint8_t>& Texture::Pixels() const {
    if (!mPixelsOnCardOnly) return mPixels;
    // Cleared before the attempt, so a file that fails is tried and logged once, and the zeroed
    // pixels below then stand in for it.
    mPixelsOnCardOnly = false;
    // Used when the file cannot be opened; a failed decode can replace it with its own reason.
    std::string error = "it cannot be read";
    const auto bytes = ReadFileBytes(mSourceFile);
    auto image = bytes ? ImageCodec::Decode(*bytes, &error) : std::nullopt;
    // The file may have changed on disk. A picture of another size would not fit the offsets
    // computed from mWidth and mHeight. The format needs no check: pictures with a source file
    // were decoded as RGBA32.
    if (image && image->width == mWidth && image->height == mHeight) {
        mPixels = std::move(image->rgba);
        return mPixels;
    }
    Log::Error("Texture: {} cannot be read again ({}); its pixels read transparent", mSourceFile.string(),
               image ? "its size changed" : error);
    mPixels.assign(static_cast<std::size_t>(mWidth) * mHeight * BytesPerPixel(mFormat), 0);
    return mPixels;
}

std::vector<std::uint8_t>& Texture::ChangedPixels() {
    // The order matters: the pixels must be fetched while the path is still known. Forgetting
    // first would clear the flag, and an empty buffer would be returned as if it were the picture.
    Pixels();
    ForgetSourceFile();
    return mPixels;
}

// Path, flag and opacity list are dropped together, since the latter two mean something just while
// the file can supply the pixels. Swapping with an empty vector gives up the list's storage, which
// clear() would keep.
void Texture::ForgetSourceFile() {
    mSourceFile.clear();
    mPixelsOnCardOnly = false;
    std::vector<bool>().swap(mOpaquePixels);
}

void Texture::LetPixelsGoToTheCard() {
    // Without a source file the memory holds the one readable copy, so it stays.
    if (mSourceFile.empty() || mPixelsOnCardOnly || mPixels.empty()) return;
    const std::size_t count = static_cast<std::size_t>(mWidth) * mHeight;
    // IsOpaque must run while the pixels are still here. It also stores its answer for this
    // revision, so later calls need no pixels.
    if (!IsOpaque()) {
        const std::size_t bpp = static_cast<std::size_t>(BytesPerPixel(mFormat));
        const std::size_t alpha = mFormat == TextureFormat::Alpha8 ? 0 : bpp - 1;
        mOpaquePixels.assign(count, false);
        for (std::size_t i = 0; i < count; ++i) mOpaquePixels[i] = mPixels[i * bpp + alpha] == cOpaqueAlpha;
    }
    std::vector<std::uint8_t>().swap(mPixels);
    mPixelsOnCardOnly = true;
}

// Goes through GetPixel, so both encoders get four channels whatever the format: RGB24 gains full
// alpha and Alpha8 becomes white with its alpha.
std::vector<std::uint8_t> Texture::ToRgba() const {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(static_cast<std::size_t>(mWidth) * mHeight * cRgbaBytes);
    for (const Color32& c : GetPixels32()) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    return rgba;
}

std::vector<std::uint8_t> Texture::EncodeToPng() const {
    return ImageCodec::EncodePng(mWidth, mHeight, ToRgba());
}

std::vector<std::uint8_t> Texture::EncodeToJpeg(int quality) const {
    return ImageCodec::EncodeJpeg(mWidth, mHeight, ToRgba(), quality);
}

unsigned Texture::GlName() const {
    const gl::Name name{mGlName, mGlGeneration};
    return name.Live() ? mGlName : 0;
}

void Texture::Apply() {
    Bind();
}

// Leaves the texture bound to GL_TEXTURE_2D, which ApplySampling and the uploads in Bind rely on.
// Returns 0 without a context and leaves the members as they were.
unsigned Texture::EnsureGpuTexture() {
    gl::Name name{mGlName, mGlGeneration};
    if (!gl::HasContext()) return 0;
    if (!name.Live()) {
        GLuint id = 0;
        glGenTextures(1, &id);
        name.Set(id);
        mGlName = name.id;
        mGlGeneration = name.generation;
        // A new name has neither storage nor sampling state, so all three flags are reset, even if
        // an earlier context had the picture up to date.
        mGpuAllocated = false;
        mGpuDirty = true;
        mSamplingDirty = true;
    }
    glBindTexture(GL_TEXTURE_2D, mGlName);
    return mGlName;
}

void Texture::ApplySampling() {
    // Filters are set without mipmaps because a single level is uploaded; GL's default minifying
    // filter expects mipmaps and would leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(GlFilter(mFilter)));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(GlFilter(mFilter)));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(GlWrap(mWrap)));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(GlWrap(mWrap)));
    if (mFormat == TextureFormat::Alpha8) {
        // One channel reads as white with that channel for alpha, as glyph pages expect.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
    mSamplingDirty = false;
}

// Brings the card up to date in a fixed order: name, pixels, release of the memory copy, sampling.
unsigned Texture::Bind() {
    const unsigned id = EnsureGpuTexture();
    // The dirty flags stay set, so changes made without a context are sent once there is one.
    if (!id) return 0;
    if (mGpuDirty && KeepsPixelsInMemory()) {
        const GlFormat format = GlFormatOf(mFormat);
        // Reads the file again if a new context needs a picture whose pixels were let go.
        const std::uint8_t* pixels = Pixels().data();
        // Rows are packed tightly, while GL by default expects each to start at a multiple of 4
        // bytes. An RGB24 row 5 wide has 15 bytes and would be read as 16.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Storage of the right size is reused; a change of size or format has cleared
        // mGpuAllocated and takes the other branch.
        if (mGpuAllocated)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, mWidth, mHeight, format.format, GL_UNSIGNED_BYTE, pixels);
        else
            glTexImage2D(GL_TEXTURE_2D, 0, format.internal, mWidth, mHeight, 0, format.format, GL_UNSIGNED_BYTE,
                         pixels);
        mGpuAllocated = true;
        mSamplingDirty = true;
    }
    mGpuDirty = false;
    // Must follow the upload, which needs the bytes. It runs on each Bind, so pixels read back in
    // between are let go again too.
    LetPixelsGoToTheCard();
    if (mSamplingDirty) ApplySampling();
    return id;
}

}  // namespace engine
