#pragma once

#include <string>
#include <string_view>

#include "text/FLabel.h"
#include "ui2d/FNode.h"
#include "ui2d/FStage.h"
#include "ui2d/Tessera.h"

namespace game {

/// The first node of type T and that name under the node, itself included. A button's touch area carries the
/// button's node name, so the type decides.
template <class T>
T* FindSampleNodeUnder(ui2d::FNode& node, std::string_view name) {
    if (auto* found = dynamic_cast<T*>(&node); found && node.Name == name) return found;
    for (const auto& child : node.Children())
        if (T* found = child ? FindSampleNodeUnder<T>(*child, name) : nullptr) return found;
    return nullptr;
}

/// The interface node of that type and name on any of the driver's stages, as the SDK's sample screens name their
/// buttons and texts; null without a driver or such a node.
template <class T>
T* FindSampleNode(std::string_view name) {
    ui2d::Tessera* driver = ui2d::Tessera::Instance();
    if (!driver) return nullptr;
    for (int i = 0; i < driver->GetStageCount(); ++i)
        if (T* found = FindSampleNodeUnder<T>(*driver->GetStageAt(i), name)) return found;
    return nullptr;
}

/// Shows the text in the sample screen's label of that name, when there is one.
inline void ShowSampleText(std::string_view labelName, const std::string& text) {
    if (auto* label = FindSampleNode<text::FLabel>(labelName)) label->SetText(text);
}

}  // namespace game
