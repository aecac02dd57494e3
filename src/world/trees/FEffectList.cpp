/*
 * Builds a list of effects from an element's children and applies them in document order.
 */
#include "world/trees/FEffectList.h"

namespace game {

std::unique_ptr<FEffectList> FEffectList::CreateFromXml(const core::FXmlElement& root) {
    auto list = std::make_unique<FEffectList>();
    list->LoadXml(root);
    return list;
}

bool FEffectList::LoadXml(const core::FXmlElement& root) {
    if (!root) return true;
    for (pugi::xml_node child : root.Node().children()) {
        if (child.type() != pugi::node_element) continue;
        // Skipped children leave no gap: if the second of three fails, index 1 holds the third.
        if (auto effect = FEffect::CreateFromXmlNode(root.Wrap(child))) mEffects.push_back(std::move(effect));
    }
    return true;
}

bool FEffectList::Apply() {
    // Results are ignored, so an effect returning false does not stop those after it.
    for (const auto& effect : mEffects) effect->Apply();
    return true;
}

FEffect* FEffectList::GetEffect(int index) const {
    if (index < 0 || index >= GetNumEffects()) return nullptr;
    return mEffects[static_cast<std::size_t>(index)].get();
}

}  // namespace game
