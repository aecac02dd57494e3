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
    return true;
}

std::string FDialogueLine::SpeakerName() const {
    const std::size_t dot = mSpeaker.rfind('.');
    return dot == std::string::npos ? mSpeaker : mSpeaker.substr(dot + 1);
}

std::string FDialogueLine::LocSpeaker() const {
    return mSpeaker.empty() ? std::string() : FDataText::Get(mSpeaker);
}

std::string FDialogueLine::LocLine() const {
    return mLine.empty() ? std::string() : FDataText::Get(mLine);
}

}  // namespace game
