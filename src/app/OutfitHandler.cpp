/*
 * Keeps a list of outfits for each playable character and converts the lists to and from the text
 * form. Collectible names come in through HandleOutfitAdding, which finds the owner and adds the
 * outfit, and the image-name getters read the same lists to pick a sprite. Adding an outfit,
 * changing the worn one and deserialising raise a flag in the one static registry, and Serialize
 * rebuilds its cached text only when that flag is up.
 */
#include "app/OutfitHandler.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/FTextPieces.h"

namespace game {

namespace {

// These names become the registry's keys, and their order is the order of the text form. A name
// that is not here has no list, so Deserialize skips it and AddOutfit ignores it.
const char* const cCharacters[] = {"Garrick", "Bram",    "Orrin",  "OrrinOnABike", "Tamsin",
                                   "Tobren",  "Rowenna", "Ysolde", "Corwin"};
const char cOrrin[] = "Orrin";
const char cOrrinOnABike[] = "OrrinOnABike";
const char cOrrinsOutfit[] = "Outfit003";
const char cLockedButton[] = "Button002.png";
const char cFallbackIcon[] = "GarrickUpgrade000_Icon.png";

struct OutfitOwner {
    std::string_view collectible;
    std::string_view owner;
};
// The numbers do not follow the order of cCharacters. OrrinOnABike owns no collectible of its own;
// HandleOutfitAdding gives it Orrin's.
constexpr OutfitOwner cOwners[] = {
    {"Outfit000", "Garrick"}, {"Outfit001", "Bram"},   {"Outfit002", "Ysolde"}, {"Outfit003", "Orrin"},
    {"Outfit004", "Corwin"},  {"Outfit005", "Tobren"}, {"Outfit006", "Tamsin"}, {"Outfit007", "Rowenna"},
};

/// The sprites of a character whose outfit art is numbered `number`.
std::pair<std::string_view, UIOutfit> Sprites(std::string_view character, std::string_view number) {
    // For "Garrick" and "000" the default picture is "Garrick_Icon_Full.png", while the new one is
    // "Outfit000_Icon_Full.png".
    const std::string outfit = "Outfit" + std::string(number);
    return {character,
            {std::string(character) + "_Icon_Full.png", outfit + "_Icon_Full.png", cLockedButton, outfit + "_Icon.png",
             outfit + "_IconSelected.png", outfit + "_IconUnselected.png"}};
}

// OrrinOnABike has no entry, so the getters fall back to "" or cFallbackIcon for it. The names are
// kept as views, which is sound because they point at string literals.
const std::vector<std::pair<std::string_view, UIOutfit>>& UIOutfits() {
    static const std::vector<std::pair<std::string_view, UIOutfit>> outfits = {
        Sprites("Garrick", "000"), Sprites("Bram", "001"),    Sprites("Orrin", "003"),  Sprites("Tamsin", "006"),
        Sprites("Tobren", "005"),  Sprites("Rowenna", "007"), Sprites("Ysolde", "002"), Sprites("Corwin", "004"),
    };
    return outfits;
}

std::string ToJson(const Outfit& outfit) {
    // The ordered type keeps the fields in the order they are set here; the plain json type would
    // sort them by key.
    nlohmann::ordered_json object;
    object["Name"] = outfit.Name;
    object["IsCurrent"] = outfit.IsCurrent;
    object["IsUnlocked"] = outfit.IsUnlocked;
    return object.dump();
}

std::optional<Outfit> FromJson(std::string_view text) {
    // The false argument turns exceptions off: malformed text gives a discarded value, which is
    // not an object and so ends in nullopt.
    const nlohmann::json object = nlohmann::json::parse(text, nullptr, false);
    if (!object.is_object()) return std::nullopt;
    Outfit outfit;
    const auto name = object.find("Name");
    if (name == object.end() || !name->is_string()) return std::nullopt;
    outfit.Name = name->get<std::string>();
    for (const auto& [key, flag] : {std::pair{"IsCurrent", &outfit.IsCurrent}, {"IsUnlocked", &outfit.IsUnlocked}}) {
        const auto found = object.find(key);
        // A missing flag keeps its default of false, whereas a flag of another type rejects the
        // whole outfit.
        if (found == object.end()) continue;
        if (!found->is_boolean()) return std::nullopt;
        *flag = found->get<bool>();
    }
    return outfit;
}

}  // namespace

OutfitHandler::Registry& OutfitHandler::State() {
    // Built on first use with one empty list per character. Later code clears the lists but does
    // not add or remove characters, so the pointers that MutableOutfitsOf returns stay valid.
    static Registry registry = [] {
        Registry fresh;
        for (const char* character : cCharacters) fresh.unlockedOutfits.emplace_back(character, std::vector<Outfit>());
        return fresh;
    }();
    return registry;
}

void OutfitHandler::Reset() {
    Registry& state = State();
    for (auto& [character, outfits] : state.unlockedOutfits) outfits.clear();
    state.proccessedCollectibles.clear();
    state.isSerializationRequired = false;
    state.lastSerializedOutfits.reset();
}

std::vector<Outfit>* OutfitHandler::MutableOutfitsOf(std::string_view characterName) {
    for (auto& [character, outfits] : State().unlockedOutfits)
        if (character == characterName) return &outfits;
    return nullptr;
}

const std::vector<Outfit>* OutfitHandler::OutfitsOf(std::string_view characterName) {
    return MutableOutfitsOf(characterName);
}

const UIOutfit* OutfitHandler::UIOutfitOf(std::string_view characterName) {
    for (const auto& [character, sprites] : UIOutfits())
        if (character == characterName) return &sprites;
    return nullptr;
}

std::optional<std::string> OutfitHandler::Serialize() {
    Registry& state = State();
    if (state.isSerializationRequired) {
        // Lowered before the rebuild, so further calls return the cached text until something
        // raises it again.
        state.isSerializationRequired = false;
        std::string text;
        for (const auto& [character, outfits] : state.unlockedOutfits) {
            if (!text.empty()) text += KeyValuePairSpliter;
            text += character;
            text += KeyValueSpliter;
            // Each outfit ends with a tilde, the last one too, and a character without outfits is
            // still written. If only Garrick has one, the text begins with "Garrick/", the JSON
            // object and "~|Bram/|Orrin/".
            for (const Outfit& outfit : outfits) text += ToJson(outfit) + OutfitElementSpliter;
        }
        state.lastSerializedOutfits = std::move(text);
    }
    return state.lastSerializedOutfits;
}

void OutfitHandler::Deserialize(std::string_view outfits) {
    Registry& state = State();
    for (auto& [character, list] : state.unlockedOutfits) list.clear();
    // Raised even when the text is empty, so that the next Serialize does not return the text
    // cached for the earlier lists.
    state.isSerializationRequired = true;
    for (std::string_view part : FTextPieces::Split(outfits, KeyValuePairSpliter)) {
        // The first slash ends the character's name; later ones stay in the value, so a slash
        // within the JSON does no harm.
        const std::size_t slash = part.find(KeyValueSpliter);
        if (slash == std::string_view::npos) continue;
        std::vector<Outfit>* list = MutableOutfitsOf(part.substr(0, slash));
        if (!list) continue;
        for (std::string_view piece : FTextPieces::Split(part.substr(slash + 1), OutfitElementSpliter)) {
            // The tilde after the last outfit makes Split yield an empty final piece, which is
            // skipped here.
            if (piece.empty()) continue;
            std::optional<Outfit> outfit = FromJson(piece);
            // When two pieces carry the same name, the first one wins.
            if (outfit && !IsContainsWithThisName(outfit->Name, *list)) list->push_back(std::move(*outfit));
        }
    }
}

void OutfitHandler::LoadForSlot(const std::optional<std::string>& serializedOutfits) {
    Deserialize(serializedOutfits.value_or(""));
    // With this list empty, the next HandleOutfitAdding treats every collectible as new. AddOutfit
    // still finds the outfits just loaded, so they are not doubled and keep their worn state.
    State().proccessedCollectibles.clear();
}

void OutfitHandler::HandleOutfitAdding(const std::vector<std::string>& collectibles) {
    std::vector<std::string>& processed = State().proccessedCollectibles;
    for (const std::string& name : collectibles) {
        if (std::find(processed.begin(), processed.end(), name) != processed.end()) continue;
        // Recorded before the owner is looked up, so a name that is no outfit collectible is also
        // passed over next time.
        processed.push_back(name);
        const std::string owner = GetCharacterNameFromOutfitName(name);
        if (owner.empty()) continue;
        AddOutfit(owner);
        // Giving the bike form the same outfit helps keep both lists equally long, which
        // SetCurrentOutfitForCharacter requires before it copies the worn state.
        if (name == cOrrinsOutfit) AddOutfit(cOrrinOnABike);
    }
}

void OutfitHandler::AddOutfit(std::string_view characterName) {
    std::vector<Outfit>* outfits = MutableOutfitsOf(characterName);
    if (!outfits || IsContainsWithThisName(cSecondOutfit, *outfits)) return;
    // The new outfit starts unworn, so the character's look does not change until it is put on.
    outfits->emplace_back(std::string(cSecondOutfit));
    State().isSerializationRequired = true;
}

bool OutfitHandler::IsContainsWithThisName(std::string_view name, const std::vector<Outfit>& outfits) {
    return std::any_of(outfits.begin(), outfits.end(), [name](const Outfit& outfit) { return outfit.Name == name; });
}

std::string OutfitHandler::GetCurrentOutfitForCharacter(std::string_view characterName) {
    const std::vector<Outfit>* outfits = OutfitsOf(characterName);
    if (!outfits) return "";
    // An outfit counts as worn by its flag alone; when none has it, the result is "".
    const auto worn = std::find_if(outfits->begin(), outfits->end(), [](const Outfit& o) { return o.IsCurrent; });
    return worn == outfits->end() ? "" : worn->Name;
}

// Toggles the worn outfit and, for Orrin, copies the result to the bike form. A call for
// OrrinOnABike itself changes that list alone.
void OutfitHandler::SetCurrentOutfitForCharacter(std::string_view characterName) {
    InternalSetCurrentOutfitForCharacter(characterName);
    if (characterName != cOrrin) return;
    const std::vector<Outfit>* orrin = OutfitsOf(cOrrin);
    std::vector<Outfit>* bike = MutableOutfitsOf(cOrrinOnABike);
    // The copy below pairs outfits by position, so lists of different lengths are left as they
    // are.
    if (!orrin || !bike || orrin->empty() || orrin->size() != bike->size()) return;
    for (std::size_t i = 0; i < orrin->size(); ++i) (*bike)[i].IsCurrent = (*orrin)[i].IsCurrent;
}

// Works as a toggle: with outfit "2" unworn, the first call puts it on and the second takes it
// off. Putting on picks the first outfit in the list, whichever was worn before.
void OutfitHandler::InternalSetCurrentOutfitForCharacter(std::string_view characterName) {
    std::vector<Outfit>* outfits = MutableOutfitsOf(characterName);
    if (!outfits || outfits->empty()) return;
    State().isSerializationRequired = true;
    const auto worn = std::find_if(outfits->begin(), outfits->end(), [](const Outfit& o) { return o.IsCurrent; });
    if (worn != outfits->end())
        worn->IsCurrent = false;
    else
        outfits->front().IsCurrent = true;
}

std::string OutfitHandler::GetCharacterNameFromOutfitName(std::string_view outfitName) {
    for (const OutfitOwner& entry : cOwners)
        if (entry.collectible == outfitName) return std::string(entry.owner);
    return "";
}

bool OutfitHandler::IsOutfitUnlocked(std::string_view characterName) {
    const std::vector<Outfit>* outfits = OutfitsOf(characterName);
    // Holding the outfit is what unlocks it; the IsUnlocked flag is not consulted.
    return outfits && IsContainsWithThisName(cSecondOutfit, *outfits);
}

// True while outfit "2" is worn; merely holding it is not enough.
bool OutfitHandler::IsNewOutfit(std::string_view characterName) {
    const std::vector<Outfit>* outfits = OutfitsOf(characterName);
    return outfits && IsCurrentOutfitNew(*outfits);
}

bool OutfitHandler::IsCurrentOutfitNew(const std::vector<Outfit>& outfits) {
    return std::any_of(outfits.begin(), outfits.end(),
                       [](const Outfit& outfit) { return outfit.Name == cSecondOutfit && outfit.IsCurrent; });
}

std::string OutfitHandler::GetUICharacterImageName(std::string_view characterName) {
    const UIOutfit* sprites = UIOutfitOf(characterName);
    if (!sprites) return "";
    // The picture follows what is worn, whereas the button image in GetUIOutfitButtonImageName
    // follows what is held.
    return IsNewOutfit(characterName) ? sprites->NewOutfit : sprites->DefaultOutfit;
}

std::string OutfitHandler::GetUIOutfitButtonImageName(std::string_view characterName) {
    const UIOutfit* sprites = UIOutfitOf(characterName);
    if (!sprites) return "";
    return IsOutfitUnlocked(characterName) ? sprites->UnlockedOutfitButton : sprites->LockedOutfitButton;
}

std::string OutfitHandler::GetSelectedSpriteforCharacter(std::string_view characterName) {
    const UIOutfit* sprites = UIOutfitOf(characterName);
    // Characters without a sprite entry, such as OrrinOnABike, get a real icon name here instead
    // of an empty one.
    return sprites ? sprites->SelectedOutfitIcon : cFallbackIcon;
}

std::string OutfitHandler::GetUnselectedSpriteforCharacter(std::string_view characterName) {
    const UIOutfit* sprites = UIOutfitOf(characterName);
    return sprites ? sprites->UnselectedOutfitIcon : cFallbackIcon;
}

}  // namespace game
