#pragma once

#include <string_view>

namespace game {

class FProtoRoom;
class FProtoWorld;

/// A room of the running world as the save slots see it: which map room it is, where the player came in, and
/// which of its units still stand. The world's rooms provide it when the game records them.
class FPersistentRoom {
public:
    virtual ~FPersistentRoom() = default;

    /// The room's world prototype and map room; both non-null while the room exists.
    virtual const FProtoWorld& ProtoWorld() const = 0;
    virtual const FProtoRoom& ProtoRoom() const = 0;
    /// Index of the entrance by which the player entered last.
    virtual int CurrentEntranceIndex() const = 0;
    /// The room holds a unit of that identifier that is alive and well.
    virtual bool HasUnitAliveAndWell(std::string_view unitIdentifier) const = 0;
    /// A boss room whose boss still lives.
    virtual bool IsBossRoomWithLivingBoss() const = 0;
};

}  // namespace game
