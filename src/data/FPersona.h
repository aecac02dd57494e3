#pragma once

#include <string>

#include "core/FCoreUtil.h"

namespace game {

/// An account persona of an online service: its IDs, display name, avatar address and creation date, as the
/// service sends them.
struct FPersona {
    /// The empty GUID's text, which a persona that stands for nobody carries.
    static constexpr const char* Empty = "00000000-0000-0000-0000-000000000000";

    std::string personaId;
    std::string profileId;
    std::string providerId;
    std::string providerTypeId;
    std::string name;
    std::string avatarUrl;
    std::string createDate;

    const std::string& PersonaId() const { return personaId; }
    const std::string& Username() const { return name; }

    /// The GUID that personaId writes as 32 hexadecimal digits in groups of 8-4-4-4-12, in the order of the text;
    /// any other text raises core::FArgumentError.
    core::FGuid GetGuid() const;
    bool IsEmpty() const { return personaId == Empty; }
};

}  // namespace game
