/*
 * Turns four names read from an XML element into a display node. CreateFromXmlNode, LoadXml and
 * SetData pass the names along; three are kept as strings and the animation name is looked up at
 * once, while trees and sprites are built only when AllocateNode is called. AllocateNode picks one
 * source by a fixed priority and keeps no reference to the result, so the caller holds the node
 * and hands it to ReleaseNode when done.
 */
#include "world/trees/FVisualDefinition.h"

#include "anim/defs/FAnimDefManager.h"
#include "core/FXmlElementExtensions.h"
#include "math/FRandom.h"
#include "ui2d/FGameObjectNode.h"
#include "ui2d/FSprite.h"
#include "world/trees/FGOTreeManager.h"

namespace game {

using core::FXmlElementExtensions;

namespace {

FAnimDef* AnimDefNamed(std::string_view name) {
    return name.empty() ? nullptr : FAnimDefManager::GetAnimDef(name);
}

}  // namespace

std::unique_ptr<FVisualDefinition> FVisualDefinition::CreateFromXmlNode(const core::FXmlElement& root) {
    auto definition = AllocateForXmlNode(root);
    definition->LoadXml(root);
    return definition;
}

std::unique_ptr<FVisualDefinition> FVisualDefinition::AllocateForXmlNode(const core::FXmlElement& /*root*/) {
    return std::make_unique<FVisualDefinition>();
}

bool FVisualDefinition::LoadXml(const core::FXmlElement& root) {
    return SetData(
        FXmlElementExtensions::GetAttrib(root, "Sprite", ""), FXmlElementExtensions::GetAttrib(root, "GOTreeName", ""),
        FXmlElementExtensions::GetAttrib(root, "AnimDef", ""), FXmlElementExtensions::GetAttrib(root, "Image", ""));
}

bool FVisualDefinition::SetData(std::string_view sprite, std::string_view goTree, std::string_view animDef,
                                std::string_view imageName) {
    SetSprite(sprite);
    mGOTreeName = std::string(goTree);
    mImageName = std::string(imageName);
    // Kept as a bare pointer that this class never deletes; DeepCopy shares it, so the definition
    // must outlive the copies too.
    mAnimDef = AnimDefNamed(animDef);
    return true;
}

void FVisualDefinition::SetSprite(std::string_view sprite) {
    mSprite = std::string(sprite);
    // The name "hero" becomes "hero.png" and "hero.png" stays as it is. An empty name stays empty,
    // because AllocateNode reads that as having no sprite.
    if (!mSprite.empty() && mSprite.find(cSpriteExtension) == std::string::npos) mSprite += cSpriteExtension;
}

std::unique_ptr<FVisualDefinition> FVisualDefinition::DeepCopy() const {
    auto copy = std::make_unique<FVisualDefinition>();
    copy->mSprite = mSprite;
    copy->mImageName = mImageName;
    copy->mGOTreeName = mGOTreeName;
    copy->mAnimDef = mAnimDef;
    return copy;
}

engine::Ref<ui2d::FNode> FVisualDefinition::AllocateNode() const {
    engine::Ref<ui2d::FNode> node;
    // The tree name wins over the sprite and the sprite over the image. A tree that cannot be
    // built gives null; it does not fall back to the sprite.
    if (!mGOTreeName.empty()) {
        node = AllocateTreeNode();
    } else if (!mSprite.empty()) {
        node = engine::Ref<ui2d::FNode>(engine::Make<ui2d::FSprite>(mSprite, mSprite).Get());
    } else if (!mImageName.empty()) {
        node = engine::Ref<ui2d::FNode>(engine::Make<ui2d::FSprite>(mImageName, mImageName).Get());
    }
    if (node) node->SetSortZ(0.0f);
    return node;
}

engine::Ref<ui2d::FNode> FVisualDefinition::AllocateTreeNode() const {
    constexpr int cIdleAnimType = 0;
    constexpr float cFromStart = 0.0f;
    const auto tree = FGOTreeManager::Build(mGOTreeName, nullptr, math::FRandom::Generic(), engine::Vector3(0.0f),
                                            cIdleAnimType, cFromStart);
    // A tree without a base object has nothing to show, so it counts as a failed build.
    if (!tree || !tree->Base) return nullptr;
    auto node = engine::Make<ui2d::FGameObjectNode>(mGOTreeName);
    node->SetGameObject(tree->Base.Get());
    node->SetBasePrefab(tree->BasePrefab.Get());
    node->SetAnimDef(mAnimDef);
    node->SetAnchor(tree->AnchorOffset);
    node->SetCanonicalSize(tree->CanonicalSize);
    return node;
}

void FVisualDefinition::ReleaseNode(ui2d::FNode* node) {
    if (!node) return;
    constexpr bool cRecursive = false;
    // Tweens are stopped before the node is detached and disposed of, so that none is still
    // driving it by then.
    node->KillTweens(cRecursive);
    if (node->OnStage()) node->Unparent();
    node->Dispose();
}

}  // namespace game
