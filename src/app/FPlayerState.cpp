/*
 * Copies save slots and works out how complete a slot is. Copy assignment goes through the copy
 * constructor, so what that constructor leaves out is also missing from an assigned slot. The
 * completion text is built in three steps: the share of collectibles held, the localised format,
 * then the removal of zero fractions.
 */
#include "app/FPlayerState.h"

#include <cctype>

#include "app/FApp.h"
#include "data/FProtoCollectibleManager.h"
#include "text/FLoc.h"

namespace game {

// A field added to the class must be added here as well, or copies silently get its default value.
FPlayerState::FPlayerState(const FPlayerState& other)
    : SerializedOutfits(other.SerializedOutfits),
      SaveVersion(other.SaveVersion),
      SaveType(other.SaveType),
      TotalGameTime(other.TotalGameTime),
      MaxHealth(other.MaxHealth),
      Health(other.Health),
      MaxCoins(other.MaxCoins),
      Coins(other.Coins),
      MaxKeyCards(other.MaxKeyCards),
      KeyCards(other.KeyCards),
      Collectibles(other.Collectibles),
      CurrentCharacter(other.CurrentCharacter),
      LastCharacter(other.LastCharacter),
      MaxRocks(other.MaxRocks),
      Rocks(other.Rocks),
      MaxHoney(other.MaxHoney),
      Honey(other.Honey),
      CurrentChapter(other.CurrentChapter),
      CurrentWorld(other.CurrentWorld),
      CurrentRoom(other.CurrentRoom),
      UnlockedDoors(other.UnlockedDoors),
      CurrentQuests(other.CurrentQuests),
      CompletedQuests(other.CompletedQuests),
      DeadUnits(other.DeadUnits),
      SpawnedUnits(other.SpawnedUnits),
      VisitedRooms(other.VisitedRooms),
      DialogueIndices(other.DialogueIndices),
      SavedUnitInfo(other.SavedUnitInfo) {}

FPlayerState& FPlayerState::operator=(const FPlayerState& other) {
    // The temporary is an rvalue, so this calls the move assignment and does not recurse. Without
    // the self test, a slot assigned to itself would lose its temporarily dead units.
    if (this != &other) *this = FPlayerState(other);
    return *this;
}

float FPlayerState::GetPercentComplete() const {
    const FProtoCollectibleManager* collectibles = FApp::ProtoCollectibleManager.get();
    // An empty table would otherwise mean a division by zero.
    if (!collectibles || collectibles->ProtoCollectibles().empty()) return 0;
    constexpr float cWhole = 100;
    return static_cast<float>(Collectibles.size()) / static_cast<float>(collectibles->ProtoCollectibles().size()) *
           cWhole;
}

namespace {

/// Removes every ".0" that is a whole fraction: a point and zeros not followed by another digit.
std::string WithoutZeroFractions(std::string text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digitBefore = i > 0 && std::isdigit(static_cast<unsigned char>(text[i - 1]));
        if (text[i] == '.' && digitBefore && i + 1 < text.size() && text[i + 1] == '0') {
            std::size_t end = i + 1;
            while (end < text.size() && text[end] == '0') ++end;
            // In "7.03" the zeros are followed by 3, so the point is kept; in "7.00%" they end at
            // the percent sign and go.
            const bool moreDigits = end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]));
            if (!moreDigits) {
                // Leaves i on the last zero, which the loop's own step then passes.
                i = end - 1;
                continue;
            }
        }
        result += text[i];
    }
    return result;
}

}  // namespace

std::string FPlayerState::GetPercentCompleteString(bool singleLine) const {
    const std::string format = singleLine ? "PercentCompleteFormatSingleLine" : "PercentCompleteFormat";
    return WithoutZeroFractions(text::FLoc::Format(format, GetPercentComplete()));
}

}  // namespace game
