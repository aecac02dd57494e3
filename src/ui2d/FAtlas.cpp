/*
 * Builds atlases from a frame list, a single picture or a ready texture, and loads and drops their
 * textures as use counts and the unload strategy allow. Elements are made once, at creation, with
 * texture coordinates kept as fractions of the texture size. Only the texture comes and goes after
 * that, so elements stay valid across an unload and a reload. Frame lists and info files are JSON
 * read through FAssetDoor, while the texture is sought in several stored forms in turn.
 */
#include "ui2d/FAtlas.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/FAssert.h"
#include "core/FConfigCore.h"
#include "core/FLog.h"
#include "core/FParse.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "ui2d/FAssetDoor.h"
#include "ui2d/FAtlasManager.h"
#include "ui2d/FUtil.h"
#include "ui2d/Tessera.h"

namespace ui2d {

using engine::Ref;
using engine::Vector2;
using Json = nlohmann::ordered_json;

namespace {

constexpr float cHalfTexel = 0.5f;

// Throws when the key is absent, but a key whose value is null is found and returned, so callers
// that accept null test for it themselves.
const Json& Member(const Json& object, std::string_view key, std::string_view where) {
    if (!object.is_object()) throw std::runtime_error(fmt::format("atlas {}: '{}' is not an object", where, key));
    auto found = object.find(key);
    if (found == object.end()) throw std::runtime_error(fmt::format("atlas {}: '{}' is missing", where, key));
    return *found;
}

// Numbers are read through their text, so that "12" and 12 read alike and anything else reads 0.
float Number(const Json& object, std::string_view key, std::string_view where) {
    const Json& value = Member(object, key, where);
    if (value.is_number()) return value.get<float>();
    if (value.is_string()) return core::FParse::ParseFloat(value.get<std::string>());
    return 0.0f;
}

bool Boolean(const Json& object, std::string_view key, std::string_view where) {
    const Json& value = Member(object, key, where);
    if (!value.is_boolean()) throw std::runtime_error(fmt::format("atlas {}: '{}' is not a boolean", where, key));
    return value.get<bool>();
}

engine::Rect ReadRect(const Json& object, std::string_view where) {
    return {Number(object, "x", where), Number(object, "y", where), Number(object, "w", where),
            Number(object, "h", where)};
}

// Empty only when the asset is not found; text that is not valid JSON makes the parse throw.
std::optional<Json> ReadJsonAsset(const std::string& path) {
    Ref<engine::TextAsset> text = FAssetDoor::Load<engine::TextAsset>(path, engine::ResourceKind::Text);
    if (!text) return std::nullopt;
    return Json::parse(text->Text());
}

// The search resumes behind the inserted text. With "Atlases" becoming "AtlasesCompressed" the new
// text contains the old, and searching from the same place would never end.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

FAtlas::FAtlas(std::string name, std::string imagePath, std::string dataPath, std::string infoPath, int index,
               eUnloadStrategy unloadStrategy, engine::FilterMode filterMode)
    : UnloadStrategy(unloadStrategy),
      mName(std::move(name)),
      mImagePath(std::move(imagePath)),
      mDataPath(std::move(dataPath)),
      mInfoPath(std::move(infoPath)),
      mIndex(index),
      mFilterMode(filterMode) {}

Ref<FAtlas> FAtlas::CreateFromTexture(std::string name, engine::Texture* texture, int index) {
    Ref<FAtlas> atlas = engine::Make<FAtlas>(std::move(name), std::string(), std::string(), std::string(), index,
                                             eUnloadStrategy::UnloadAnytime, engine::FilterMode::Bilinear);
    atlas->mManageTextureAsset = false;
    // The texture must be set first, because the single element takes its size from mTextureSize.
    atlas->SetTexture(texture);
    atlas->CreateAtlasFromSingleImage();
    return atlas;
}

Ref<FAtlas> FAtlas::CreateFromFiles(std::string name, std::string imagePath, std::string dataPath, std::string infoPath,
                                    int index, bool shouldLoadAsSingleImage, eUnloadStrategy unloadStrategy,
                                    engine::FilterMode filterMode) {
    Ref<FAtlas> atlas = engine::Make<FAtlas>(std::move(name), std::move(imagePath), std::move(dataPath),
                                             std::move(infoPath), index, unloadStrategy, filterMode);
    // The two ways need opposite orders. A single image gets its element's size from the loaded
    // texture, whereas a frame list brings its own size, from which the coordinates are worked out
    // before the texture is there.
    if (shouldLoadAsSingleImage) {
        atlas->mSingleImage = true;
        atlas->LoadTexture();
        atlas->CreateAtlasFromSingleImage();
    } else {
        atlas->LoadAtlasData();
        atlas->LoadTexture();
    }
    return atlas;
}

// The pointer is borrowed: mElements holds the reference that keeps the element alive. Null when
// no element has the name.
FAtlasElement* FAtlas::FindElement(std::string_view name) const {
    auto found = mElementsByName.find(name);
    return found == mElementsByName.end() ? nullptr : found->second;
}

// Two of the strategies depend on Tessera::IsInAGame, so the answer can change between calls and
// has to be asked for at the moment of unloading.
bool FAtlas::Unloadable() const {
    switch (UnloadStrategy) {
        case eUnloadStrategy::NeverUnload: return false;
        case eUnloadStrategy::UnloadAnytime: return true;
        case eUnloadStrategy::NeverUnloadInPregame: return Tessera::IsInAGame;
        case eUnloadStrategy::NeverUnloadInGame: return !Tessera::IsInAGame;
    }
    return false;
}

void FAtlas::SetTexture(engine::Texture* texture) {
    mTexture = texture;
    mTextureSize =
        texture ? Vector2(static_cast<float>(texture->Width()), static_cast<float>(texture->Height())) : Vector2(0.0f);
}

engine::Texture* FAtlas::GetOrLoadTexture(bool& requiredReload) {
    requiredReload = false;
    if (!mTexture) {
        LoadTexture();
        // Reports that a load was tried, even if it found no texture.
        requiredReload = true;
    }
    return mTexture.Get();
}

Vector2 FAtlas::HalfTexelOffset() const {
    // The size check also prevents a division by zero before a size is known. For a 1024 by 512
    // texture the offset is 0.5/1024 across and -0.5/512 upwards.
    if (!FAtlas::NeedHalfTexelOffset || mTextureSize.x <= 0.0f || mTextureSize.y <= 0.0f) return {0, 0};
    return {cHalfTexel / mTextureSize.x, -cHalfTexel / mTextureSize.y};
}

void FAtlas::AddElement(Ref<FAtlasElement> element) {
    if (mElementsByName.contains(element->Name))
        throw std::runtime_error(fmt::format("atlas '{}': frame '{}' is listed twice", mName, element->Name));
    // The map entry has to be made before the move below empties the reference. Its raw pointer
    // survives growth of mElements, since only the references move and not the elements.
    mElementsByName.emplace(element->Name, element.Get());
    mElements.push_back(std::move(element));
}

void FAtlas::LoadAtlasData() {
    std::optional<Json> list = ReadJsonAsset(mDataPath);
    if (!list) {
        core::FLog::KilnError("Tessera: Couldn't load the atlas data from: " + mDataPath);
        // The atlas is left without elements, and CreateFromFiles still goes on to load its
        // texture.
        return;
    }
    const Json& size = Member(Member(*list, "meta", mDataPath), "size", mDataPath);
    if (size.is_null()) {
        core::FLog::KilnError(fmt::format("Could not find texture size in meta section of atlas '{}'.", mName));
        mTextureSize = {0.0f, 0.0f};
    } else {
        mTextureSize = {Number(size, "w", mDataPath), Number(size, "h", mDataPath)};
    }
    const float width = mTextureSize.x;
    const float height = mTextureSize.y;
    // HalfTexelOffset reads mTextureSize, so this must follow the assignment above.
    const Vector2 offset = HalfTexelOffset();
    const float scale = Tessera::ResourceScaleInverse;

    const Json& frames = Member(*list, "frames", mDataPath);
    if (!frames.is_object()) throw std::runtime_error(fmt::format("atlas {}: 'frames' is not an object", mDataPath));
    // Json is the ordered variant, so frames are numbered in the order in which the file lists
    // them.
    int index = 0;
    for (const auto& [name, frame] : frames.items()) {
        Ref<FAtlasElement> element = FAtlasElement::Create();
        element->Name = name;
        element->IndexInAtlas = index++;
        element->IsRotated = Boolean(frame, "rotated", mDataPath);
        element->IsTrimmed = Boolean(frame, "trimmed", mDataPath);
        const engine::Rect area = ReadRect(Member(frame, "frame", mDataPath), mDataPath);
        // A zero-sized texture would divide by zero: such an atlas draws nothing meaningful, so leave it at 0.
        const float u = width > 0.0f ? 1.0f / width : 0.0f;
        const float v = height > 0.0f ? 1.0f / height : 0.0f;
        // The list measures y from the top and texture coordinates run from the bottom, hence the
        // flip. In a 1024 by 512 texture, an upright 64 by 32 frame at (256, 128) starts at (0.25,
        // 352/512 = 0.6875) and spans 0.0625 each way. The same frame rotated covers 32 by 64
        // pixels: it starts at (0.25, 320/512 = 0.625) and spans 0.03125 by 0.125.
        if (!element->IsRotated) {
            element->uvRect = {area.x * u + offset.x, (height - area.y - area.height) * v + offset.y, area.width * u,
                               area.height * v};
        } else {
            // The stored area is h pixels wide and w tall; the offsets swap axes.
            element->uvRect = {area.x * u + offset.y, (height - area.y - area.width) * v - offset.x, area.height * u,
                               area.width * v};
        }
        // Reads uvRect, so it has to come after the rectangle is filled in.
        element->SetCornersFromRect(element->IsRotated);
        const engine::Rect source = ReadRect(Member(frame, "spriteSourceSize", mDataPath), mDataPath);
        // Drawn sizes are scaled, while the texture coordinates above stay in unscaled pixels of
        // the texture. With a scale of 0.5, a source 200 pixels wide becomes 100.
        element->SourceRect = {source.x * scale, source.y * scale, source.width * scale, source.height * scale};
        const Json& sourceSize = Member(frame, "sourceSize", mDataPath);
        element->SourceSize = Vector2(Number(sourceSize, "w", mDataPath), Number(sourceSize, "h", mDataPath)) * scale;
        AddElement(std::move(element));
    }
    // Settings are matched to elements by name, so all frames must have been added by now.
    ApplyInfoFile();
}

void FAtlas::ApplyInfoFile() {
    if (mInfoPath.empty()) return;
    Ref<engine::TextAsset> text = FAssetDoor::Load<engine::TextAsset>(mInfoPath, engine::ResourceKind::Text);
    if (!text) {
        // The info file may be left out; every atlas the game ships has one, so its slice borders would be lost.
        core::FLog::Warning(fmt::format("{}.json is missing: atlas '{}' has no slice borders", mInfoPath, mName));
        return;
    }
    // Parsed with exceptions off: a malformed info file is ignored and the elements keep their
    // defaults, whereas a malformed frame list throws.
    const Json info = Json::parse(text->Text(), nullptr, false);
    if (info.is_discarded()) return;
    const Json& frames = Member(info, "frames", mInfoPath);
    if (!frames.is_object()) return;
    for (const auto& [name, entry] : frames.items()) {
        if (entry.is_null()) continue;
        FAtlasElement* element = FindElement(name);
        // An info file may name frames that the atlas lacks; each costs a warning and the rest
        // still apply.
        if (!element) {
            core::FLog::Warning(
                fmt::format("could not find '{}' in atlas '{}' when trying to apply info file settings", name, mName));
            continue;
        }
        if (entry.contains("borderSize")) {
            const Json& border = entry["borderSize"];
            // Stricter than Number: a border side written as a string throws instead of being
            // converted.
            auto side = [&](std::string_view key) {
                const Json& value = Member(border, key, mInfoPath);
                if (!value.is_number())
                    throw std::runtime_error(fmt::format("atlas {}: bad border '{}'", mInfoPath, key));
                return value.get<float>();
            };
            element->BorderSize = {side("left"), side("top"), side("right"), side("bottom")};
        }
        if (entry.contains("showSlicedInterior")) {
            const Json& value = entry["showSlicedInterior"];
            // A string is taken as it is, because dump would put quotes round it; a plain true is
            // dumped as the text "true". The element changes only if that text parses.
            const std::string written = value.is_string() ? value.get<std::string>() : value.dump();
            bool show = true;
            if (core::FParse::TryParseBool(written, show, true)) element->ShowSlicedInterior = show;
        }
    }
}

void FAtlas::CreateAtlasFromSingleImage() {
    Ref<FAtlasElement> element = FAtlasElement::Create();
    element->Name = mName;
    element->IndexInAtlas = 0;
    const Vector2 offset = HalfTexelOffset();
    // Covers the whole texture, whatever its size.
    element->uvRect = {offset.x, offset.y, 1.0f, 1.0f};
    element->SetCornersFromRect(false);
    const Vector2 size = mTextureSize * Tessera::ResourceScaleInverse;
    element->SourceRect = {0.0f, 0.0f, size.x, size.y};
    element->SourceSize = size;
    AddElement(std::move(element));
}

// Tries the stored forms in order: compressed texture, encoded bytes, separate colour and alpha
// pictures, then the plain texture. A form that is absent or fails to decode falls through to the
// next, and null is returned only after the last.
Ref<engine::Texture> FAtlas::FindTexture() {
    using engine::ResourceKind;
    const bool compressed = core::FConfigCore::CompressedAtlases && FAtlasManager::CompressedAtlasesEnabled &&
                            (mImagePath.starts_with("Atlases") || mImagePath.starts_with("Phase02/Atlases"));
    if (compressed) {
        // "Atlases/ui" becomes "AtlasesCompressed/uiCombined_comp".
        const std::string path = ReplaceAll(mImagePath, "Atlases", "AtlasesCompressed") + "Combined_comp";
        Ref<engine::Texture> texture = FAssetDoor::Load<engine::Texture>(path, ResourceKind::Texture);
        core::FLog::KilnLog("loaded compressed at " + path + (texture ? " -success" : " -failed"));
        if (texture) {
            mManageTextureAsset = true;
            return texture;
        }
    }
    if (Ref<engine::TextAsset> bytes =
            FAssetDoor::Load<engine::TextAsset>(mImagePath + "Combined", ResourceKind::Bytes)) {
        if (Ref<engine::Texture> texture = engine::Texture::Decode(bytes->Bytes(), mImagePath + "Combined")) {
            mManageTextureAsset = false;
            // Limited to atlases that never unload: any other may come back here to read the same
            // path again after its texture was dropped.
            if (core::FConfigCore::AssetBundleUnloading && core::FConfigCore::AbAtlas &&
                UnloadStrategy == eUnloadStrategy::NeverUnload)
                FAssetDoor::UnloadBundleByPath(mImagePath + "Combined", !core::FConfigCore::CompressedAtlases);
            return texture;
        }
    }
    // Colour and alpha kept as two pictures, so that the colour may be stored without an alpha channel.
    if (Ref<engine::Texture> texture = FUtil::LoadSplitTexture(mImagePath + "Color", mImagePath + "Alpha", true)) {
        mManageTextureAsset = false;
        return texture;
    }
    if (Ref<engine::Texture> texture = FAssetDoor::Load<engine::Texture>(mImagePath, ResourceKind::Texture)) {
        mManageTextureAsset = true;
        return texture;
    }
    core::FLog::KilnError("Tessera: Couldn't load the atlas texture from: " + mImagePath);
    return nullptr;
}

// On failure mTexture stays null and the earlier size is kept, so a later call can try again.
void FAtlas::LoadTexture() {
    if (mTexture) {
        core::FAssert::Fail("Tried to load an already loaded texture! " + mName);
        return;
    }
    Ref<engine::Texture> texture = FindTexture();
    if (!texture) return;
    mTexture = texture;
    // Replaces the size given by the frame list. Element coordinates are fractions and are not
    // worked out again, so a texture stored at another resolution still fits them.
    mTextureSize = {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    texture->SetFilter(mFilterMode);
    texture->SetName(mName);
}

bool FAtlas::UnloadTexture() {
    if (!Unloadable() || !mTexture) return false;
    // Render layers compare this count with the one they last bound, so it must change whenever
    // the texture goes.
    ++mGeneration;
    // A managed texture is the resource cache's: dropping the reference releases it; one of our own goes with it.
    mTexture = nullptr;
    CollectAfterUnload();
    return true;
}

void FAtlas::CollectAfterUnload() {
    Tessera* driver = Tessera::Instance();
    // Queued collection needs a live driver; without one, or with the switch off, the passes run
    // at once.
    if (core::FConfigCore::GCFix1 && driver) {
        driver->QueueGCCollect(true, Tessera::cCollectAfterUnloadSeconds);
        return;
    }
    for (int pass = 0; pass < cCollectionsAfterUnload; ++pass)
        if (Tessera::CollectGarbage) Tessera::FrameHook(Tessera::CollectGarbage)();
}

bool FAtlas::IncrementUseCount(bool is3D) {
    ++mUseCount;
    if (is3D) ++mUseCount3d;
    // With unloading enabled, a texture may be absent until the first user arrives. True means a
    // load was tried here, not that it succeeded.
    if (FAtlasManager::AtlasUnloadingEnabled && !mTexture) {
        LoadTexture();
        return true;
    }
    return false;
}

bool FAtlas::DecrementUseCount(bool is3D) {
    --mUseCount;
    // The check matters because ClearUseCount3D can zero this count while its users are still to
    // be released.
    if (is3D && mUseCount3d > 0) --mUseCount3d;
    if (mUseCount < 0) {
        core::FLog::Error(fmt::format("FAtlas::DecUC: '{}' has UseCount of {}, ATLASLOADERROR.", mName, mUseCount));
        mUseCount = 0;
    }
    // Only tells the caller that the texture may go; nothing is unloaded here.
    return FAtlasManager::AtlasUnloadingEnabled && mUseCount <= 0 && Unloadable();
}

// Brings the texture in line with the use count. Unlike the two counting methods, it does not look
// at AtlasUnloadingEnabled, so that choice is left to the caller.
bool FAtlas::LoadUnload() {
    if (mUseCount > 0) {
        if (mTexture) return false;
        LoadTexture();
        return true;
    }
    if (mTexture && Unloadable()) return UnloadTexture();
    return false;
}

}  // namespace ui2d
