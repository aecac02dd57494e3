/*
 * Keeps the list of loaded atlases and a name index of their elements, and answers lookups by
 * either name. The load methods refuse or reuse a name that is already present, take an index,
 * build the atlas and pass it to AddAtlas, which alone fills the three containers. The vectors
 * hold the references while the name map holds plain pointers, so an element has to leave both
 * together. ActuallyUnloadAtlasOrImage removes an atlas with its elements, whereas
 * UnloadUnusedAtlases gives up only the texture and leaves the atlas registered.
 */
#include "ui2d/FAtlasManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <stdexcept>

#include "core/FAssert.h"
#include "core/FLog.h"
#include "core/FMemDebug.h"
#include "ui2d/FDynamicAtlas.h"
#include "ui2d/Tessera.h"

namespace ui2d {

using engine::Ref;

namespace {
std::string Lower(std::string_view text) {
    std::string lower(text);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which bytes above 127 become where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}
}  // namespace

namespace {
std::unique_ptr<FAtlasManager>& SharedSlot() {
    static std::unique_ptr<FAtlasManager> manager;
    return manager;
}
}  // namespace

FAtlasManager& FAtlasManager::Shared() {
    auto& slot = SharedSlot();
    if (!slot) {
        slot = std::make_unique<FAtlasManager>();
        // Runs once per manager, after the slot is filled, so a hook that calls Shared() finds
        // this manager instead of making another.
        InstallTextHost();
    }
    return *slot;
}

void FAtlasManager::ResetShared() {
    auto& slot = SharedSlot();
    // The slot still holds the manager during OnDestroy, so a call to Shared() from there does not
    // create a second one.
    if (slot) slot->OnDestroy();
    slot.reset();
}

FAtlas* FAtlasManager::LoadAtlas(const std::string& atlasPath, FAtlas::eUnloadStrategy unloadStrategy,
                                 engine::FilterMode filterMode) {
    // With the suffix "HD", "Atlases/Menu" reads picture and frames from "Atlases/MenuHD" and the
    // info from "Atlases/MenuInfo". The atlas is registered without the suffix, and that is the
    // name to unload it by.
    const std::string path = atlasPath + Tessera::ResourceSuffix;
    return ActuallyLoadAtlasOrImage(atlasPath, path, path, atlasPath + "Info", unloadStrategy, filterMode);
}

FAtlas* FAtlasManager::LoadImage(const std::string& imagePath, engine::FilterMode filterMode) {
    return ActuallyLoadAtlasOrImage(imagePath, imagePath + Tessera::ResourceSuffix, "", "",
                                    FAtlas::eUnloadStrategy::NeverUnload, filterMode);
}

FAtlas* FAtlasManager::ActuallyLoadAtlasOrImage(const std::string& name, const std::string& imagePath,
                                                const std::string& dataPath, const std::string& infoPath,
                                                FAtlas::eUnloadStrategy unloadStrategy, engine::FilterMode filterMode) {
    if (DoesContainAtlas(name)) return nullptr;
    core::FMemDebug::LogUsage("before atlas load '" + name + "'");
    const bool singleImage = dataPath.empty();
    // The index is spent even if creation or registration throws afterwards, so indexes may have
    // gaps and are no positions in mAtlases.
    const int index = TakeAtlasIndex();
    Ref<FAtlas> atlas =
        FAtlas::CreateFromFiles(name, imagePath, dataPath, infoPath, index, singleImage, unloadStrategy, filterMode);
    AddAtlas(*atlas);
    core::FMemDebug::LogUsage("after atlas load '" + name + "'");
    return atlas.Get();
}

FAtlas* FAtlasManager::LoadDynamicAtlas(const std::string& dynamicAtlasPath, int cacheWidth, int cacheHeight,
                                        FAtlas::eUnloadStrategy unloadStrategy) {
    if (DoesContainAtlas(dynamicAtlasPath)) return nullptr;
    Ref<FDynamicAtlas> atlas = FDynamicAtlas::Create(dynamicAtlasPath, TakeAtlasIndex(), cacheWidth, cacheHeight);
    atlas->UnloadStrategy = unloadStrategy;
    AddAtlas(*atlas);
    return atlas.Get();
}

FAtlas* FAtlasManager::AddAtlasOfKind(Ref<FAtlas> atlas) {
    if (!atlas || DoesContainAtlas(atlas->Name())) return nullptr;
    AddAtlas(*atlas);
    return atlas.Get();
}

FAtlas* FAtlasManager::LoadAtlasFromTexture(const std::string& name, engine::Texture* texture) {
    // A known name keeps its atlas, index and elements, so element pointers held elsewhere stay
    // good; only the texture behind them changes.
    if (FAtlas* existing = GetAtlas(name)) {
        existing->SetTexture(texture);
        return existing;
    }
    Ref<FAtlas> atlas = FAtlas::CreateFromTexture(name, texture, TakeAtlasIndex());
    AddAtlas(*atlas);
    return atlas.Get();
}

void FAtlasManager::AddAtlas(FAtlas& atlas) {
    // Every name is checked before any is registered, so that a clash leaves no half-registered atlas behind.
    for (const Ref<FAtlasElement>& element : atlas.Elements()) {
        if (mAllElementsByName.contains(element->Name))
            throw std::runtime_error("Duplicate element name found! All element names must be unique! Element=" +
                                     element->Name);
    }
    for (const Ref<FAtlasElement>& element : atlas.Elements()) {
        element->Atlas = &atlas;
        // With 40 elements registered, an atlas of three gets 40, 41 and 42.
        element->IndexInManager = static_cast<int>(mAllElements.size());
        element->AtlasIndex = atlas.Index();
        mAllElements.push_back(element);
        mAllElementsByName.emplace(element->Name, element.Get());
    }
    mAtlases.emplace_back(&atlas);
}

FAtlas* FAtlasManager::GetAtlas(std::string_view name) const {
    for (const Ref<FAtlas>& atlas : mAtlases)
        if (atlas->Name() == name) return atlas.Get();
    return nullptr;
}

std::vector<FAtlas*> FAtlasManager::GetAtlasCaseInsensitiveFragment(std::string_view fragment) const {
    std::vector<FAtlas*> found;
    // Both sides are lowered before comparing. An empty fragment is found in every name and so
    // returns all atlases.
    const std::string wanted = Lower(fragment);
    for (const Ref<FAtlas>& atlas : mAtlases)
        if (Lower(atlas->Name()).find(wanted) != std::string::npos) found.push_back(atlas.Get());
    return found;
}

void FAtlasManager::ActuallyUnloadAtlasOrImage(std::string_view name) {
    // Walking backwards lets an erase shift only entries already visited. The test comes before
    // the decrement, so three atlases give 2, 1, 0 and an empty list ends at once.
    for (auto atlasAt = mAtlases.size(); atlasAt-- > 0;) {
        // This reference keeps the atlas alive while its elements and its list entry go.
        Ref<FAtlas> atlas = mAtlases[atlasAt];
        if (atlas->Name() != name) continue;
        for (auto elementAt = mAllElements.size(); elementAt-- > 0;) {
            FAtlasElement& element = *mAllElements[elementAt];
            if (element.Atlas.Get() != atlas.Get()) continue;
            // The map entry goes first, because erasing the vector's reference may end the element
            // whose name is read here.
            mAllElementsByName.erase(element.Name);
            mAllElements.erase(mAllElements.begin() + static_cast<std::ptrdiff_t>(elementAt));
        }
        atlas->UnloadTexture();
        mAtlases.erase(mAtlases.begin() + static_cast<std::ptrdiff_t>(atlasAt));
    }
}

std::vector<FAtlas*> FAtlasManager::UnloadUnusedAtlases(int frameCount, float time) {
    std::vector<FAtlas*> unloaded;
    if (!AtlasUnloadingEnabled) return unloaded;
    for (const Ref<FAtlas>& atlas : mAtlases) {
        const bool keptAlive = atlas->mKeepAliveTime > 0.0f && time - atlas->mLastUseTime < atlas->mKeepAliveTime;
        // An atlas last drawn in frame 100 is still kept in frame 105 and counts as idle from
        // frame 106.
        const bool idle = frameCount - atlas->mLastFrameUsed > cUnusedFrames;
        // UnloadTexture stands last so that it runs only when every other condition holds; its
        // result decides whether the atlas is reported.
        if (atlas->Unloadable() && idle && atlas->UseCount3D() <= 0 && !keptAlive && atlas->UnloadTexture())
            unloaded.push_back(atlas.Get());
    }
    return unloaded;
}

void FAtlasManager::ResetUseCount3d() {
    for (const Ref<FAtlas>& atlas : mAtlases) atlas->ClearUseCount3D();
}

void FAtlasManager::Flush() {
    for (const Ref<FAtlas>& atlas : mAtlases) atlas->Flush();
}

void FAtlasManager::OnDestroy() {
    for (const Ref<FAtlas>& atlas : mAtlases) atlas->OnDestroy();
}

FAtlasElement* FAtlasManager::GetElementWithName(std::string_view elementName, bool nullOk) const {
    auto found = mAllElementsByName.find(elementName);
    if (found != mAllElementsByName.end()) return found->second;
    if (nullOk) return nullptr;
    core::FAssert::Fail(fmt::format("Couldn't find element named '{}'", elementName));
    // The fallback is looked up directly, since calling this method again for a missing fallback
    // would never end. Callers can still get null when no loaded atlas holds it.
    auto fallback = mAllElementsByName.find(cFallbackElement);
    return fallback == mAllElementsByName.end() ? nullptr : fallback->second;
}

}  // namespace ui2d
