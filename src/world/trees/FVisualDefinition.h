#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/FXmlElement.h"
#include "engine/Object.h"

namespace ui2d {
class FNode;
}

namespace game {

class FAnimDef;

/// How a data item shows on screen: a sprite of the atlases, a named image, or a 3D model built from an object
/// tree, with an optional animation definition. Data files embed it as an element; interface code turns it into
/// a display node when it shows the item.
class FVisualDefinition {
public:
    static constexpr std::string_view cSpriteExtension = ".png";

    virtual ~FVisualDefinition() = default;

    static std::unique_ptr<FVisualDefinition> CreateFromXmlNode(const core::FXmlElement& root);
    /// The kind of definition an element makes: always a plain one.
    static std::unique_ptr<FVisualDefinition> AllocateForXmlNode(const core::FXmlElement& root);
    /// Kinds are not registered by name: accepted and ignored.
    static void AddConstructorInfo(std::string_view /*name*/) {}

    /// Reads Sprite, GOTreeName, Image and AnimDef, each "" when absent; true.
    virtual bool LoadXml(const core::FXmlElement& root);
    bool SetData(std::string_view sprite, std::string_view goTree, std::string_view animDef,
                 std::string_view imageName);
    std::unique_ptr<FVisualDefinition> DeepCopy() const;

    /// A node for the object tree when one is named (null when the tree cannot be built), else a sprite of the
    /// sprite or image name, else null.
    engine::Ref<ui2d::FNode> AllocateNode() const;
    /// Stops a node made by AllocateNode, takes it off its stage and disposes of it; nothing for null.
    static void ReleaseNode(ui2d::FNode* node);

    /// Ends in ".png" unless empty.
    const std::string& Sprite() const { return mSprite; }
    const std::string& ImageName() const { return mImageName; }
    const std::string& GOTreeName() const { return mGOTreeName; }
    /// Null for an empty name or one without a definition.
    FAnimDef* AnimDef() const { return mAnimDef; }

private:
    void SetSprite(std::string_view sprite);
    engine::Ref<ui2d::FNode> AllocateTreeNode() const;

    std::string mSprite;
    std::string mImageName;
    std::string mGOTreeName;
    FAnimDef* mAnimDef = nullptr;
};

}  // namespace game
