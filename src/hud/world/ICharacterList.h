#pragma once

namespace game {

/// The character picker's list of the characters the player can switch to; the play page has it refilled at every
/// change of the player's values.
class ICharacterList {
public:
    virtual void InitCharacterList() = 0;

protected:
    ~ICharacterList() = default;
};

}  // namespace game
