#pragma once

#include <memory>
#include <string>
#include <vector>

#include "anim/defs/FAnimTag.h"
#include "core/FXmlElement.h"

namespace game {

/// One line a character says: the string id of its text and of its speaker's name, and the animation tags that
/// fire on the talking unit with it.
class FDialogueLine {
public:
    /// False for a line without Text. Child elements that are no loadable tag are skipped.
    bool LoadXml(const core::FXmlElement& element);

    /// The string id of the text.
    const std::string& Line() const { return mLine; }
    /// The string id of the speaker's name ("Characters.Mira.Name" style).
    const std::string& Speaker() const { return mSpeaker; }
    /// Whether the line's tags fire when it starts rather than once it is shown in full.
    bool RunTagsFirst() const { return mRunTagsFirst; }

    /// The line's tags in document order.
    const std::vector<std::unique_ptr<FAnimTag>>& Tags() const { return mTags; }
    /// The action id of tags that fire with a line: no action of the world is behind them.
    static constexpr int cNoAction = -1;

    /// Fires every tag of the line at once and in order, whatever its frame.
    void EvaluateTags(IAnimTagResponder& responder) const;

    /// The last '.'-separated part of the speaker id, which names the head icon.
    std::string SpeakerName() const;
    /// The texts of the speaker and line ids in the current language; "" for an empty id. A missing id is "" with
    /// the string tables' warning, so that a line the data forgot shows up in the log.
    std::string LocSpeaker() const;
    std::string LocLine() const;

private:
    std::string mLine;
    std::string mSpeaker;
    bool mRunTagsFirst = false;
    std::vector<std::unique_ptr<FAnimTag>> mTags;
};

}  // namespace game
