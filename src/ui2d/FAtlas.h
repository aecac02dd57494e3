#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/Texture.h"
#include "ui2d/FAtlasElement.h"

namespace ui2d {

/// One texture holding many small pictures of the interface, each an element found by its name: every sprite,
/// sliced sprite and bitmap glyph draws from one. An atlas is read from a frame list, an info file of nine-slice
/// borders and a texture, or is one picture, or wraps a texture made while the game runs (glyph pages). Its
/// texture may be unloaded while nothing draws it and comes back from the same files.
class FAtlas : public engine::Object {
public:
    enum class eUnloadStrategy : std::int32_t {
        NeverUnload = 0,
        UnloadAnytime = 1,
        NeverUnloadInPregame = 2,
        NeverUnloadInGame = 3,
    };

    /// An atlas of one element over a texture made at run time.
    static engine::Ref<FAtlas> CreateFromTexture(std::string name, engine::Texture* texture, int index);
    /// An atlas read from its files; raises std::runtime_error when the frame list is malformed.
    static engine::Ref<FAtlas> CreateFromFiles(std::string name, std::string imagePath, std::string dataPath,
                                               std::string infoPath, int index, bool shouldLoadAsSingleImage,
                                               eUnloadStrategy unloadStrategy, engine::FilterMode filterMode);

    const std::vector<engine::Ref<FAtlasElement>>& Elements() const { return mElements; }
    FAtlasElement* FindElement(std::string_view name) const;
    int Index() const { return mIndex; }
    engine::Texture* Texture() const { return mTexture.Get(); }
    engine::Vector2 TextureSize() const { return mTextureSize; }
    const std::string& Name() const { return mName; }
    const std::string& ImagePath() const { return mImagePath; }
    const std::string& DataPath() const { return mDataPath; }
    bool SingleImage() const { return mSingleImage; }
    int UseCount() const { return mUseCount; }
    int UseCount3D() const { return mUseCount3d; }
    bool IsLoaded() const { return mTexture; }
    /// Whether the strategy lets the texture go now.
    bool Unloadable() const;
    /// Counts texture unloads; render layers compare it with the one they last bound.
    int Generation() const { return mGeneration; }

    /// Set for a graphics device that samples texel corners: coordinates then move half a texel. GL samples
    /// centres, so this stays off unless a port needs it.
    static inline bool NeedHalfTexelOffset = false;

    eUnloadStrategy UnloadStrategy = eUnloadStrategy::UnloadAnytime;
    /// The frame and engine time of the last draw, written by the render layers.
    int mLastFrameUsed = 0;
    float mLastUseTime = 0.0f;
    /// While above 0 the texture stays this many seconds after its last use.
    float mKeepAliveTime = 0.0f;

    void SetTexture(engine::Texture* texture);
    /// The texture, loading it first when it is not loaded (reported in requiredReload); may still be null.
    engine::Texture* GetOrLoadTexture(bool& requiredReload);

    /// Sends pending pixel changes to the card; nothing for an atlas read from files.
    virtual void Flush() {}
    /// Lets the texture go when the strategy allows it; true when it did.
    virtual bool UnloadTexture();
    virtual void OnDestroy() {}
    /// Brings an element's picture into the texture; true when its texture coordinates changed.
    virtual bool Redraw(FAtlasElement& /*element*/) { return false; }

    bool IncrementUseCount(bool is3D);
    bool DecrementUseCount(bool is3D);
    void ClearUseCount3D() { mUseCount3d = 0; }
    /// Loads the texture of an atlas that has users, unloads that of one without; true when either happened.
    bool LoadUnload();

protected:
    FAtlas(std::string name, std::string imagePath, std::string dataPath, std::string infoPath, int index,
           eUnloadStrategy unloadStrategy, engine::FilterMode filterMode);

    void LoadTexture();
    void LoadAtlasData();
    void CreateAtlasFromSingleImage();
    void AddElement(engine::Ref<FAtlasElement> element);

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    engine::Ref<engine::Texture> FindTexture();
    void ApplyInfoFile();
    engine::Vector2 HalfTexelOffset() const;
    /// What an unloaded texture held is reclaimed by collections: two spread over later frames, or two at once.
    static void CollectAfterUnload();

    static constexpr int cCollectionsAfterUnload = 2;

    std::string mName;
    std::string mImagePath;
    std::string mDataPath;
    std::string mInfoPath;
    int mIndex = 0;
    std::vector<engine::Ref<FAtlasElement>> mElements;
    std::map<std::string, FAtlasElement*, std::less<>> mElementsByName;
    engine::Ref<engine::Texture> mTexture;
    engine::Vector2 mTextureSize{0.0f};
    bool mSingleImage = false;
    bool mManageTextureAsset = false;
    engine::FilterMode mFilterMode = engine::FilterMode::Bilinear;
    int mUseCount = 0;
    int mUseCount3d = 0;
    int mGeneration = 0;
};

}  // namespace ui2d
