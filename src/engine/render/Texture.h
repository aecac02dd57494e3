#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/LoadedObjects.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

enum class TextureFormat { RGBA32, RGB24, Alpha8 };
enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat, Mirror };

/// A picture that the game draws with: sprites, atlases, glyph pages, room pictures and screenshots. The pixels
/// live in memory (rows from the bottom up, as the screen counts them) and are sent to the graphics card when
/// first drawn after a change, so textures work the same with or without a display. A picture read from a file
/// and not changed since lets its copy in memory go once the card has it, and reads the file again when its
/// pixels are asked for or a new context needs them; which of its pixels are opaque it keeps meanwhile.
class Texture : public Object {
public:
    static Ref<Texture> Create(int width, int height, TextureFormat format = TextureFormat::RGBA32,
                               std::string name = {});
    /// Decodes a PNG or JPEG file; a missing or damaged file gives null and one error line naming it.
    static Ref<Texture> LoadFile(const std::filesystem::path& path);
    /// Decodes PNG or JPEG bytes; `name` names the source in the error line when they are damaged.
    static Ref<Texture> Decode(std::span<const std::uint8_t> bytes, std::string_view name);

    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    Vector2Int Size() const { return {mWidth, mHeight}; }
    TextureFormat Format() const { return mFormat; }
    static int BytesPerPixel(TextureFormat format);

    FilterMode Filter() const { return mFilter; }
    void SetFilter(FilterMode filter);
    WrapMode Wrap() const { return mWrap; }
    void SetWrap(WrapMode wrap);

    /// Changes size and format; the pixels become transparent black.
    void Reinitialize(int width, int height, TextureFormat format);
    /// Replaces the whole picture with decoded PNG or JPEG bytes, keeping this texture; false (and unchanged) when
    /// they are damaged.
    bool LoadImage(std::span<const std::uint8_t> bytes, std::string_view name = {});

    /// Pixels as colours; outside the texture reads transparent black. An Alpha8 texture reads white with alpha.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);
    std::vector<Color32> GetPixels32() const;
    std::vector<Color32> GetPixels32(const RectInt& rect) const;
    /// Writes a block of colours, row by row from the bottom; the part outside the texture is dropped.
    void SetPixels32(const RectInt& rect, std::span<const Color32> colors);
    void Fill(Color32 color);
    /// The raw bytes in the texture's format (good until the next draw), and sub-rectangle writes of them.
    const std::vector<std::uint8_t>& RawData() const;
    void SetRawData(const RectInt& rect, std::span<const std::uint8_t> bytes);

    std::vector<std::uint8_t> EncodeToPng() const;
    std::vector<std::uint8_t> EncodeToJpeg(int quality = 75) const;

    /// Sends pending changes to the graphics card now; drawing does this by itself.
    void Apply();
    /// Counts changes; whoever caches what a texture showed compares it.
    std::uint64_t Revision() const { return mRevision; }
    /// Whether every pixel reads fully opaque: looked at once after each change. Never for a render target, whose
    /// picture is on the card alone.
    bool IsOpaque() const;
    /// The same for the pixels that drawing samples between two texture coordinates (with a pixel's margin for
    /// filtering); coordinates beyond the picture count only where it is clamped at its edges.
    bool IsOpaqueBetween(Vector2 uvMin, Vector2 uvMax) const;

    /// The GL texture name, uploading pending changes first; 0 without a display. For the engine's renderer.
    unsigned Bind();
    /// The GL texture name as it stands, without uploading; 0 when none belongs to the current context.
    unsigned GlName() const;

protected:
    Texture(int width, int height, TextureFormat format, std::string name);
    ~Texture() override;
    /// Render targets draw on the card and have no pixels in memory to send.
    virtual bool KeepsPixelsInMemory() const { return true; }
    void MarkChanged();
    unsigned EnsureGpuTexture();

private:
    template <class T, class... A>
    friend auto Make(A&&... args);

    std::vector<std::uint8_t> ToRgba() const;
    void ApplySampling();
    /// The pixels, read from the source file again when they were let go.
    const std::vector<std::uint8_t>& Pixels() const;
    /// The pixels for a change, after which the picture is no longer its file's and keeps them.
    std::vector<std::uint8_t>& ChangedPixels();
    /// Lets the pixels of a picture read from a file go once the card holds them, keeping which are opaque.
    void LetPixelsGoToTheCard();
    void ForgetSourceFile();

    std::string mName;
    int mWidth = 0;
    int mHeight = 0;
    TextureFormat mFormat = TextureFormat::RGBA32;
    FilterMode mFilter = FilterMode::Bilinear;
    WrapMode mWrap = WrapMode::Clamp;
    mutable std::vector<std::uint8_t> mPixels;
    // The file the pixels were read from while they are still its own; empty once they change.
    std::filesystem::path mSourceFile;
    mutable bool mPixelsOnCardOnly = false;
    // While the pixels are away: whether each is opaque, row by row.
    std::vector<bool> mOpaquePixels;
    std::uint64_t mRevision = 0;
    mutable std::uint64_t mOpaqueRevision = ~std::uint64_t{0};
    mutable bool mOpaque = false;
    // Blocks looked at since the last change, and whether each was opaque.
    mutable std::vector<std::pair<RectInt, bool>> mOpaqueBlocks;
    mutable std::uint64_t mOpaqueBlocksRevision = 0;
    bool mGpuDirty = true;
    bool mSamplingDirty = true;
    bool mGpuAllocated = false;
    std::uint32_t mGlName = 0;
    unsigned mGlGeneration = 0;

    LoadedObjectEntry mLoaded{LoadedKind::Texture, this};
};

}  // namespace engine
