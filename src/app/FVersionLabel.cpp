/*
 * Fills the label with the localised version line whenever it is added to the stage.
 */
#include "app/FVersionLabel.h"

#include "app/FVersionInfo.h"
#include "text/FLoc.h"

namespace game {

std::string FVersionLabel::GetVersionString() {
    return text::FLoc::Format("Version", FVersionInfo::GetVersionString());
}

void FVersionLabel::HandleAddedToStage() {
    FLabel::HandleAddedToStage();
    SetText(GetVersionString());
}

}  // namespace game
