#pragma once

#include <string>

#include "core/FXmlElement.h"

namespace game {

/// One line a character says: the string id of its text and of its speaker's name.
class FDialogueLine {
public:
    /// False for a line without Text.
    bool LoadXml(const core::FXmlElement& element);

    /// The string id of the text.
    const std::string& Line() const { return mLine; }
    /// The string id of the speaker's name ("Characters.Mira.Name" style).
    const std::string& Speaker() const { return mSpeaker; }
    /// Whether the line's tags fire when it starts rather than once it is shown in full.
    bool RunTagsFirst() const { return mRunTagsFirst; }

    /// The last '.'-separated part of the speaker id, which names the head icon.
    std::string SpeakerName() const;
    std::string LocSpeaker() const;
    std::string LocLine() const;

private:
    std::string mLine;
    std::string mSpeaker;
    bool mRunTagsFirst = false;
};

}  // namespace game
