/*
 * Holds the animation definitions and the numbering of animation types in one registry, filled
 * from the packaged XML or from a savegame. Two hashes steer reloading: XmlHash stands for the
 * data in force, CanonicalXmlHash for the packaged file as last read. CurrentXmlData holds the XML
 * text only when the data came from a savegame. Each load first drops the old definitions, so
 * pointers and type ids taken earlier must be looked up again.
 */
#include "anim/defs/FAnimDefManager.h"

#include <ios>
#include "core/FLog.h"

#include "core/FBinReader.h"
#include "core/FBinWriter.h"
#include "core/FXmlElementExtensions.h"
#include "data/FDataFile.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

namespace game {

FAnimDefManager::Registry& FAnimDefManager::Get() {
    static Registry registry = [] {
        Registry made;
        // The types go into the local object because calling Get() here would re-enter the
        // static's own initialisation.
        RegisterBuiltInTypes(made);
        return made;
    }();
    return registry;
}

void FAnimDefManager::RegisterBuiltInTypes(Registry& registry) {
    for (const char* name : {"Idle", "Walk", "Attack", "Hit", "Death"}) {
        // The next id is the map's size, giving Idle 0 up to Death 4 in an empty registry; this
        // works only while names are not removed singly.
        const int id = static_cast<int>(registry.TypeIDs.size());
        registry.TypeIDs.emplace(name, id);
        registry.ReverseTypeIDs.emplace(id, name);
    }
}

bool FAnimDefManager::Init(bool canonicalFileChanged) {
    Registry& registry = Get();
    // The hash must be present as well as equal, because two empty optionals compare equal and
    // would pass for loaded data.
    if (!canonicalFileChanged && registry.XmlHash && registry.XmlHash == registry.CanonicalXmlHash) {
        core::FLog::Log("FAnimDefManager.Init -- already have canonical data loaded");
        return true;
    }
    std::optional<core::FBytes> digest;
    const core::FXmlElement root = FDataFile::LoadXml(cXmlFilename, &digest);
    registry.CanonicalXmlHash = digest;
    // A file that does not load leaves the definitions and XmlHash as they were.
    if (!root) return false;
    core::FLog::Log(std::string("Data/AnimDefs canonical hash: ") +
                    core::FCoreUtil::HexString(digest ? &*digest : nullptr));
    registry.XmlHash = registry.CanonicalXmlHash;
    // With no saved text kept, SaveData writes the packaged file's text instead.
    registry.CurrentXmlData.reset();
    return LoadXml(root);
}

bool FAnimDefManager::LoadXml(const core::FXmlElement& root) {
    ClearDefinitions();
    Registry& registry = Get();
    for (const core::FXmlElement& child : core::FXmlElementExtensions::Elements(root)) {
        auto def = std::make_unique<FAnimDef>();
        if (!def->LoadXml(child)) continue;
        // Copied, not moved, out of the definition, which still needs its Name for SaveRef. A
        // later definition of the same name replaces the earlier one.
        std::string name = def->Name;
        registry.AnimDefs.insert_or_assign(std::move(name), std::move(def));
    }
    return true;
}

void FAnimDefManager::Clear() {
    ClearDefinitions();
    // Nothing is in force now, so the next Init reads the packaged file again even when it has not changed.
    Registry& registry = Get();
    registry.XmlHash.reset();
    registry.CurrentXmlData.reset();
}

void FAnimDefManager::ClearDefinitions() {
    Registry& registry = Get();
    registry.TypeIDs.clear();
    registry.ReverseTypeIDs.clear();
    registry.AnimDefs.clear();
    // The definitions handed out before are destroyed by now; the raised counter marks that.
    ++sGeneration;
}

FAnimDef* FAnimDefManager::GetAnimDef(std::string_view name) {
    const auto& defs = Get().AnimDefs;
    const auto found = defs.find(name);
    return found == defs.end() ? nullptr : found->second.get();
}

int FAnimDefManager::GetAnimTypeID(std::string_view name) {
    const auto& ids = Get().TypeIDs;
    const auto found = ids.find(name);
    return found == ids.end() ? -1 : found->second;
}

int FAnimDefManager::GetOrCreateAnimTypeID(std::string_view name) {
    if (name.empty()) return -1;
    Registry& registry = Get();
    if (const auto found = registry.TypeIDs.find(name); found != registry.TypeIDs.end()) return found->second;
    // A new name takes the next number and goes into both maps, which must stay mirror images of
    // each other.
    const int id = static_cast<int>(registry.TypeIDs.size());
    registry.TypeIDs.emplace(std::string(name), id);
    registry.ReverseTypeIDs.emplace(id, std::string(name));
    return id;
}

std::string FAnimDefManager::GetAnimTypeByID(int typeID) {
    const auto& names = Get().ReverseTypeIDs;
    const auto found = names.find(typeID);
    return found == names.end() ? std::string() : found->second;
}

namespace {
constexpr const char* cSaveChunk = "AnimDefs xml";

std::string Hex(const std::optional<core::FBytes>& bytes) {
    return core::FCoreUtil::HexString(bytes ? &*bytes : nullptr);
}
}  // namespace

void FAnimDefManager::SaveData(core::FBinWriter& writer) {
    Registry& registry = Get();
    writer.BeginChunk(cSaveChunk);
    const core::FBytes hash = registry.XmlHash.value_or(core::FBytes());
    // A missing hash is written as length 0. LoadData relies on this order: length, hash bytes,
    // XML text.
    writer.Write(static_cast<std::int32_t>(hash.size()));
    writer.WriteRawBytes(hash, 0, hash.size());
    // Definitions from a savegame are written back as the text they came from, so the text stays
    // paired with its hash.
    if (registry.CurrentXmlData) {
        writer.Write(*registry.CurrentXmlData);
    } else {
        const auto asset = engine::Resources::Load<engine::TextAsset>(cXmlFilename, engine::ResourceKind::Text);
        writer.Write(asset ? asset->Text() : std::string());
    }
    writer.EndChunk(cSaveChunk);
}

void FAnimDefManager::LoadData(core::FBinReader& reader) {
    Registry& registry = Get();
    try {
        reader.BeginChunk(cSaveChunk);
        const std::int32_t length = reader.ReadInt();
        if (length < 0) throw std::ios_base::failure("AnimDefs xml: negative hash length");
        const core::FBytes hash = reader.ReadByteArray(length).value_or(core::FBytes());
        core::FLog::Log("FAnimDefManager loaded hash: " + Hex(registry.XmlHash) +
                        ", savegame hash: " + core::FCoreUtil::HexString(&hash));
        // Equal hashes keep the present definitions and the pointers to them; the saved text is
        // skipped so that the reader still gets past the chunk.
        if (registry.XmlHash && *registry.XmlHash == hash) {
            core::FLog::Log("FAnimDefManager: no need to load data.");
            reader.SkipRestOfChunk(cSaveChunk);
            return;
        }
        core::FLog::Log("FAnimDefManager: load data from savegame.");
        // Hash and text change before the parse, so a failure after this point would leave them
        // describing data that is not in force; the catch block reverts for that reason.
        registry.XmlHash = hash;
        registry.CurrentXmlData = reader.ReadString();
        const core::FXmlElement root = core::FCoreUtil::LoadXmlString(*registry.CurrentXmlData);
        if (!root) throw std::ios_base::failure("AnimDefs xml: the saved definitions do not parse");
        LoadXml(root);
        reader.EndChunk(cSaveChunk);
    } catch (...) {
        // The revert comes before the rethrow, so the caller still learns that the chunk could not
        // be read.
        RevertToCanonicalData();
        throw;
    }
}

const std::map<std::string, std::unique_ptr<FAnimDef>, std::less<>>& FAnimDefManager::AnimDefs() {
    return Get().AnimDefs;
}

// The separator is added here, so dataPath comes without a trailing slash.
std::string FAnimDefManager::FullFilename(std::string_view dataPath) {
    return std::string(dataPath) + "/Resources/Data/AnimDefs.xml";
}

}  // namespace game
