#pragma once

#include <array>
#include <string>

#include "engine/Math.h"
#include "ui2d/FNode.h"

namespace ui2d {
class FNodeStack;
class FSprite;
}  // namespace ui2d

namespace game {

/// Three lamps on the play HUD that tell how near the closest hidden find of the world is: red within reach of
/// the search, yellow as well about half way, green as well when it is almost underfoot. The HUD shows it only to
/// a player who holds the finder.
class FProximityLightsNode final : public ui2d::FNode {
public:
    static constexpr int cLightCount = 3;
    static constexpr float cTimeBetweenUpdates = 1.0f;
    /// Tiles: no lamp lights for a find this far away or farther.
    static constexpr float cMaxSecretDistance = 15.0f;
    /// Tiles: every lamp lights this near.
    static constexpr float cAllLitDistance = 2.0f;
    static constexpr float cLightMargin = 16.0f;
    static inline const std::array<engine::Color, cLightCount> cLightColors{engine::Color{1.0f, 0.0f, 0.0f, 1.0f},
                                                                            engine::Color{1.0f, 0.92f, 0.016f, 1.0f},
                                                                            engine::Color{0.0f, 1.0f, 0.0f, 1.0f}};
    static constexpr engine::Color cUnlitColor{0.5f, 0.5f, 0.5f, 1.0f};

    std::string_view ClassName() const override { return "FProximityLightsNode"; }

    /// Colours the lamps from the world's secrets now; nothing without a world.
    void UpdateColors();
    ui2d::FSprite* Light(int index) const;

    void HandleAddedToStage() override;
    void HandleRemovedFromStage() override;
    void HandleUpdate() override;
    void SelfResizeExtents() override;

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit FProximityLightsNode(std::string name);
    void OnMade() override;

private:
    void LayoutLights();

    std::array<engine::Ref<ui2d::FSprite>, cLightCount> mLights;
    engine::Ref<ui2d::FNodeStack> mLightStack;
    engine::Ref<ui2d::FSprite> mBG;
    /// A column on a wide screen, where the panel stands beside the HUD; a row under the HUD bar otherwise.
    bool mVertical = false;
    /// Engine seconds of the last colour update.
    float mLastUpdate = 0.0f;
};

}  // namespace game
