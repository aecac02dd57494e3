/*
 * Reads one spoken line with its tags from XML and keeps only string ids; the texts are looked up
 * anew on each call instead of being stored.
 */
#include "data/FDialogueLine.h"

#include "core/FXmlElementExtensions.h"
#include "data/FDataText.h"

namespace game {

using core::FXmlElementExtensions;

bool FDialogueLine::LoadXml(const core::FXmlElement& element) {
    mLine = FXmlElementExtensions::GetAttrib(element, "Text", "");
    if (mLine.empty()) return false;
    mSpeaker = FXmlElementExtensions::GetAttrib(element, "Speaker", "");
    FXmlElementExtensions::TryGetAttrib(element, "RunTagsFirst", mRunTagsFirst);
    for (const core::FXmlElement& child : FXmlElementExtensions::Elements(element))
        if (std::unique_ptr<FAnimTag> tag = FAnimTag::CreateFromXml(child)) mTags.push_back(std::move(tag));
    return true;
}

void FDialogueLine::EvaluateTags(IAnimTagResponder& responder) const {
    for (const auto& tag : mTags) responder.FireTag(*tag, cNoAction);
}

std::string FDialogueLine::SpeakerName() const {
    // "Guide.Mira" gives "Mira"; an id without a dot comes back whole, and one that ends in a dot
    // gives "".
    const std::size_t dot = mSpeaker.rfind('.');
    return dot == std::string::npos ? mSpeaker : mSpeaker.substr(dot + 1);
}

std::string FDialogueLine::LocSpeaker() const {
    // An empty id never reaches the string tables, so a line without a speaker logs no warning.
    return mSpeaker.empty() ? std::string() : FDataText::GetOrWarn(mSpeaker);
}

std::string FDialogueLine::LocLine() const {
    return mLine.empty() ? std::string() : FDataText::GetOrWarn(mLine);
}

}  // namespace game
