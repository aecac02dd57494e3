/*
 * Fills a dialogue set from its element in a single pass over the children, so lines and
 * conditions may be mixed freely and the lines keep document order.
 */
#include "data/FDialogSet.h"

#include "core/FXmlElementExtensions.h"

namespace game {

using core::FXmlElementExtensions;

bool FDialogSet::LoadXML(const core::FXmlElement& element) {
    if (!element) return false;
    mWorld = FXmlElementExtensions::GetAttrib(element, "World", "");
    mUnit = FXmlElementExtensions::GetAttrib(element, "Unit", "");
    for (const core::FXmlElement& child : FXmlElementExtensions::Elements(element)) {
        if (child.Name() == "Dialogue") {
            FDialogueLine line;
            // A line without Text is dropped, which does not fail the set.
            if (line.LoadXml(child)) mLines.push_back(std::move(line));
        } else if (child.Name() == "Require") {
            mRequirements.AddFromXml(child);
        }
    }
    return true;
}

}  // namespace game
