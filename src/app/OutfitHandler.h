#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Outfit.h"

namespace game {

/// The registry, for the whole run, of which outfits each playable character has and wears. Outfit
/// collectibles turn into outfits here; the registry names the sprites of the character and inventory pages and
/// goes into each save slot as a text.
class OutfitHandler {
public:
    static constexpr char KeyValuePairSpliter = '|';
    static constexpr char KeyValueSpliter = '/';
    static constexpr char OutfitElementSpliter = '~';
    /// The name of the one outfit the game gives.
    static constexpr std::string_view cSecondOutfit = "2";

    /// The cached text form, rebuilt when anything changed since; none before the first change.
    static std::optional<std::string> Serialize();
    /// Replaces every character's outfits with those of the text; unreadable parts are skipped.
    static void Deserialize(std::string_view outfits);
    /// What a world does as it loads from a slot: the slot's outfits replace those in force, even when the slot
    /// has none, and every held outfit collectible is handled again, so that nothing carries over from another
    /// slot or profile.
    static void LoadForSlot(const std::optional<std::string>& serializedOutfits);
    /// Turns outfit collectibles not seen before into outfits for their owners.
    static void HandleOutfitAdding(const std::vector<std::string>& collectibles);
    /// Gives the character the outfit "2", unless it has it.
    static void AddOutfit(std::string_view characterName);
    static bool IsContainsWithThisName(std::string_view name, const std::vector<Outfit>& outfits);

    /// The worn outfit's name; "" for none or an unknown character.
    static std::string GetCurrentOutfitForCharacter(std::string_view characterName);
    /// Wears the outfit, or takes it off; Orrin's bike form follows Orrin.
    static void SetCurrentOutfitForCharacter(std::string_view characterName);
    static void InternalSetCurrentOutfitForCharacter(std::string_view characterName);
    /// The owner of an outfit collectible; "" for other names.
    static std::string GetCharacterNameFromOutfitName(std::string_view outfitName);
    static bool IsOutfitUnlocked(std::string_view characterName);
    static bool IsNewOutfit(std::string_view characterName);
    static bool IsCurrentOutfitNew(const std::vector<Outfit>& outfits);

    static std::string GetUICharacterImageName(std::string_view characterName);
    static std::string GetUIOutfitButtonImageName(std::string_view characterName);
    static std::string GetSelectedSpriteforCharacter(std::string_view characterName);
    static std::string GetUnselectedSpriteforCharacter(std::string_view characterName);

    /// The outfits of a character; null for an unknown one.
    static const std::vector<Outfit>* OutfitsOf(std::string_view characterName);
    static const std::vector<std::string>& ProccessedCollectibles() { return State().proccessedCollectibles; }

    /// Back to the state at start: nine empty lists, nothing handled, nothing cached.
    static void Reset();

private:
    struct Registry {
        /// Each playable character with its outfits, in the order of the text form.
        std::vector<std::pair<std::string, std::vector<Outfit>>> unlockedOutfits;
        std::vector<std::string> proccessedCollectibles;
        bool isSerializationRequired = false;
        std::optional<std::string> lastSerializedOutfits;
    };
    static Registry& State();
    static std::vector<Outfit>* MutableOutfitsOf(std::string_view characterName);
    static const UIOutfit* UIOutfitOf(std::string_view characterName);
};

}  // namespace game
