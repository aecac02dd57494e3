// FUtil: text, XML, template and picture assets and the persistent-data folder.
#include <filesystem>
#include <map>

#include <nlohmann/json.hpp>

#include "core/FCoreServices.h"
#include "core/FCoreUtil.h"
#include "core/FLog.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"
#include "engine/resources/DataFolders.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/ObjectTemplate.h"
#include "math/FMath.h"
#include "ui2d/FUtil.h"

namespace ui2d {

namespace {
// SearchForPrefab tries these in order, so a name present in two folders resolves to the earlier
// one. Each entry ends in a slash because the name is appended directly.
constexpr const char* cPrefabFolders[] = {"Prefabs/",           "Prefabs/Collectables/", "Prefabs/Misc/",
                                          "Prefabs/Platforms/", "Prefabs/Hazards/",      "Prefabs/Mobs/",
                                          "Prefabs/Gibs/"};

/// Templates by path, a missing one kept as null so that it is not looked up again.
std::map<std::string, engine::Ref<engine::ObjectTemplate>, std::less<>>& LoadedPrefabs() {
    // Built on first use, so it is ready whichever caller comes first. The std::less<> comparator
    // lets a string_view be looked up without making a string.
    static std::map<std::string, engine::Ref<engine::ObjectTemplate>, std::less<>> prefabs;
    return prefabs;
}

engine::Ref<engine::TextAsset> FindAsset(std::string_view path, engine::ResourceKind kind) {
    return engine::Resources::Load<engine::TextAsset>(path, kind);
}

// load_buffer copies the text, so the caller's string may go away afterwards. The returned element
// is given the shared document along with the node, since pugixml nodes are only handles into it.
core::FXmlElement ParseXml(std::string_view filename, const std::string& text, unsigned options) {
    auto document = std::make_shared<pugi::xml_document>();
    const pugi::xml_parse_result result = document->load_buffer(text.data(), text.size(), options);
    if (!result) {
        core::FLog::KilnError("Failed to load/parse " + std::string(filename) + ": " + result.description());
        return {};
    }
    return core::FXmlElement(document, *document);
}
}  // namespace

void FUtil::InstallCoreServices() {
    RegisterLerpFunctions();
    // The hook asks again at each call, so a stem set after installation is still seen.
    core::FCoreServices::PersistentDataPath = [] { return PersistentDataPath(); };
    core::FCoreServices::LoadXmlAsset = [](std::string_view filename) { return LoadXmlAsset(filename); };
}

void FUtil::RegisterLerpFunctions() {
    // Vectors stop at the end values: t = 1.5 gives b and t = -1 gives a. The colour function
    // below passes t to Color::Lerp as it is.
    const auto clampT = [](float t) { return std::clamp(t, 0.0f, 1.0f); };
    math::FMath::AddLerpFunc<engine::Vector2>(
        [clampT](engine::Vector2 a, engine::Vector2 b, float t) { return a + (b - a) * clampT(t); });
    math::FMath::AddLerpFunc<engine::Vector3>(
        [clampT](engine::Vector3 a, engine::Vector3 b, float t) { return a + (b - a) * clampT(t); });
    math::FMath::AddLerpFunc<engine::Vector4>(
        [clampT](engine::Vector4 a, engine::Vector4 b, float t) { return a + (b - a) * clampT(t); });
    math::FMath::AddLerpFunc<engine::Color>(
        [](engine::Color a, engine::Color b, float t) { return engine::Color::Lerp(a, b, t); });
}

std::optional<std::string> FUtil::LoadTextAsset(std::string_view filename) {
    return LoadTextAsset(filename, nullptr, false);
}

std::optional<std::string> FUtil::LoadTextAsset(std::string_view filename, std::optional<std::string>* hash,
                                                bool computeHash) {
    // Cleared before anything can fail, so a missing asset never leaves the caller with the hash
    // of an earlier one.
    if (hash) hash->reset();
    // Exceptions from loading or hashing end here as a log line and an empty result. A plainly
    // missing asset gives the same result without a log line.
    try {
        auto asset = FindAsset(filename, engine::ResourceKind::Text);
        if (!asset) return std::nullopt;
        std::string text = asset->Text();
        if (hash && computeHash) *hash = core::FCoreUtil::SHA1HashToString(text);
        return text;
    } catch (const std::exception& failure) {
        core::FLog::KilnError("Failed to load " + std::string(filename) + ": " + failure.what());
        return std::nullopt;
    }
}

core::FXmlElement FUtil::LoadXmlAsset(std::string_view filename) {
    return LoadXmlAsset(filename, nullptr, false);
}

core::FXmlElement FUtil::LoadXmlAsset(std::string_view filename, std::optional<std::string>* hash, bool computeHash) {
    const std::optional<std::string> text = LoadTextAsset(filename, hash, computeHash);
    if (!text) return {};
    const core::FXmlElement document = ParseXml(filename, *text, core::FXmlElement::cParseOptions);
    if (!document) {
        // The text loaded, so its hash was already filled in; it is withdrawn because the XML is
        // unusable.
        if (hash) hash->reset();
        return {};
    }
    // document_element passes over a declaration or leading comments, which are also children of
    // the document node.
    const pugi::xml_node root = document.Document().document_element();
    if (!root) {
        core::FLog::KilnError("Failed to load/parse: " + std::string(filename));
        return {};
    }
    return document.Wrap(root);
}

core::FXmlElement FUtil::LoadXmlAssetDoc(std::string_view filename, bool preserveWhitespace) {
    const std::optional<std::string> text = LoadTextAsset(filename);
    if (!text) return {};
    // pugixml normally drops text nodes that hold only white space; this flag keeps them, which
    // matters where the gaps between elements carry meaning.
    const unsigned options = core::FXmlElement::cParseOptions | (preserveWhitespace ? pugi::parse_ws_pcdata : 0u);
    const core::FXmlElement document = ParseXml(filename, *text, options);
    // The root is only checked for here, while LoadXmlAsset returns it.
    if (document && !document.Document().document_element()) {
        core::FLog::KilnError("Failed to load/parse: " + std::string(filename));
        return {};
    }
    return document;
}

std::optional<nlohmann::ordered_json> FUtil::ParseJSON(std::string_view json) {
    // The false argument turns off exceptions: bad text yields a discarded value, tested next.
    // Valid JSON that is not an object, such as [1, 2], is refused too.
    nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(json, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    return parsed;
}

// ---- Templates ----

engine::ObjectTemplate* FUtil::LoadPrefab(std::string_view name) {
    // A null entry counts as found, so a template that was missing once stays missing until
    // ClearPrefabCache.
    if (auto it = LoadedPrefabs().find(name); it != LoadedPrefabs().end()) return it->second.Get();
    auto loaded = engine::ObjectTemplate::Load(name);
    // Taken before the move below empties the reference. The cache keeps the reference and callers
    // get a bare pointer, so they should not hold it across ClearPrefabCache without a reference
    // of their own.
    engine::ObjectTemplate* raw = loaded.Get();
    LoadedPrefabs().emplace(std::string(name), std::move(loaded));
    return raw;
}

// The caller chooses the position, but the rotation comes from the template. Gives null when the
// template is missing.
engine::Ref<engine::GameObject> FUtil::ClonePrefab(std::string_view name, engine::Vector3 position) {
    engine::ObjectTemplate* prefab = LoadPrefab(name);
    if (!prefab) return nullptr;
    auto copy = prefab->Instantiate();
    copy->SetPosition(position);
    copy->SetRotation(prefab->Rotation());
    return copy;
}

engine::Ref<engine::GameObject> FUtil::ClonePrefabUsePrefabPos(std::string_view name) {
    engine::ObjectTemplate* prefab = LoadPrefab(name);
    return prefab ? prefab->Instantiate() : nullptr;
}

engine::ObjectTemplate* FUtil::SearchForPrefab(std::string_view prefabName) {
    for (const char* folder : cPrefabFolders) {
        // Probes the resources directly, so misses along the way leave no null entries in the
        // cache. For "Crate" it tries "Prefabs/Crate", then "Prefabs/Collectables/Crate" and so
        // on; only the path that exists goes through LoadPrefab. A name found nowhere is searched
        // for again on the next call.
        auto found = engine::ObjectTemplate::Load(std::string(folder) + std::string(prefabName));
        // The resources keep the template shared while the cache below or a caller holds it.
        if (found) return LoadPrefab(std::string(folder) + std::string(prefabName));
    }
    return nullptr;
}

void FUtil::ClearPrefabCache() {
    // Also forgets the missing ones, so they are looked up afresh.
    LoadedPrefabs().clear();
}

engine::GameObject* FUtil::FindBoneRecursive(std::string_view name, engine::GameObject* root) {
    // Lets FindBone pass lists that contain null roots.
    if (!root) return nullptr;
    // The root itself can match. The search goes depth first, so among equal names the first one
    // met in child order wins, even if another lies nearer the root.
    if (root->Name() == name) return root;
    for (const auto& child : root->Children())
        if (engine::GameObject* found = FindBoneRecursive(name, child.Get())) return found;
    return nullptr;
}

engine::GameObject* FUtil::FindBone(std::string_view name, const std::vector<engine::GameObject*>& skeleton) {
    for (engine::GameObject* root : skeleton)
        if (engine::GameObject* found = FindBoneRecursive(name, root)) return found;
    return nullptr;
}

void FUtil::EnableChildrenRecursive(engine::GameObject& parent, const std::vector<std::string>& names, bool enable) {
    // The parent itself is never switched. The walk goes on below children whether or not they
    // match, so every descendant with a listed name is set, duplicates included.
    for (const auto& child : parent.Children()) {
        if (std::find(names.begin(), names.end(), child->Name()) != names.end()) child->SetActive(enable);
        EnableChildrenRecursive(*child, names, enable);
    }
}

// ---- Pictures ----

std::optional<std::vector<std::uint8_t>> FUtil::DecodeAssetAsImage(std::string_view assetName, int& width, int& height,
                                                                   bool quietOnMissing) {
    // Set first so that each failure below reports a size of 0.
    width = height = 0;
    auto asset = FindAsset(assetName, engine::ResourceKind::Bytes);
    if (!asset) {
        // The quiet flag covers only a missing asset; a picture that cannot be decoded is logged
        // regardless.
        if (!quietOnMissing) core::FLog::Error("could not load asset: " + std::string(assetName));
        return std::nullopt;
    }
    std::string error;
    std::optional<engine::DecodedImage> image = engine::ImageCodec::Decode(asset->Bytes(), &error);
    if (!image) {
        core::FLog::Error("could not decode asset " + std::string(assetName) + ": " + error);
        return std::nullopt;
    }
    width = image->width;
    height = image->height;
    // Moves the pixels out of the local image; without it the whole buffer would be copied.
    return std::move(image->rgba);
}

engine::Ref<engine::Texture> FUtil::LoadAssetAsTexture(std::string_view assetName, bool quietOnMissing) {
    int width = 0, height = 0;
    auto pixels = DecodeAssetAsImage(assetName, width, height, quietOnMissing);
    if (!pixels) return nullptr;
    auto texture = engine::Texture::Create(width, height, engine::TextureFormat::RGBA32, std::string(assetName));
    texture->SetRawData({0, 0, width, height}, *pixels);
    return texture;
}

engine::Ref<engine::Texture> FUtil::LoadSplitTexture(std::string_view colorAssetName, std::string_view alphaAssetName,
                                                     bool quietOnMissing) {
    int width = 0, height = 0, alphaWidth = 0, alphaHeight = 0;
    auto color = DecodeAssetAsImage(colorAssetName, width, height, quietOnMissing);
    auto alpha = DecodeAssetAsImage(alphaAssetName, alphaWidth, alphaHeight, quietOnMissing);
    // Both pictures are decoded before this test, so when both are missing and the call is not
    // quiet, both get a log line.
    if (!color || !alpha) return nullptr;
    // The loop below uses one index for both buffers, so the sizes must match exactly.
    if (width != alphaWidth || height != alphaHeight) {
        core::FLog::Error("alpha and color textures have different dimensions");
        return nullptr;
    }
    constexpr std::size_t cChannels = 4, cGreen = 1, cAlpha = 3;
    // Overwrites whatever alpha the colour picture had. For the second pixel, i = 4: byte 7 of the
    // colour takes byte 5 of the alpha picture.
    for (std::size_t i = 0; i + cAlpha < color->size(); i += cChannels) (*color)[i + cAlpha] = (*alpha)[i + cGreen];
    auto texture = engine::Texture::Create(width, height, engine::TextureFormat::RGBA32, std::string(colorAssetName));
    texture->SetRawData({0, 0, width, height}, *color);
    return texture;
}

// ---- Persistent data ----

const std::string& FUtil::PersistentDataPath() {
    // Without an earlier stem the plain folder is used. The call always fills the value, so the
    // dereference below holds.
    if (!sPersistentDataPath) SetPersistentDataPathStem({});
    return *sPersistentDataPath;
}

void FUtil::SetPersistentDataPathStem(std::string_view stem) {
    // Starts from the base folder each time, so stems replace one another: "a" and then "b" gives
    // base/b, not base/a/b.
    std::filesystem::path folder = engine::DataFolders::PersistentData();
    if (!stem.empty()) {
        folder /= std::string(stem);
        std::error_code error;
        // The error_code form reports failure without throwing, and a folder that already exists
        // is no error. On failure the path is still stored below.
        std::filesystem::create_directories(folder, error);
        if (error) core::FLog::Error("Could not make the data folder " + folder.string() + ": " + error.message());
    }
    // PersistentDataPath returns a reference to this string, so a later stem changes what earlier
    // callers see through it.
    sPersistentDataPath = folder.string();
}

}  // namespace ui2d
