#pragma once

#include <string>

#include "text/FLabel.h"
#include "ui2d/FNode.h"

namespace text {

/// A text shown twice: a shadow label behind, two points right and two down, and the text in front, both filling
/// the node. Inventory items, the world map, the loading screen and the texts over units use it.
class FLabelDropshadow : public ui2d::FNode {
public:
    static constexpr float cShadowOffsetX = 2.0f;
    static constexpr float cShadowOffsetY = -2.0f;

    std::string_view ClassName() const override { return "FLabelDropshadow"; }

    const std::string& Text() const { return mLabel->Text(); }
    void SetText(const std::string& text);
    void SetTextColor(engine::Color color, engine::Color dropShadowColor);
    void Wrap(bool wrap);
    void Justify(Sides jx, Sides jy);
    void ShrinkToFitContainer(bool which);
    void SelfResizeExtents() override;
    void Layout();

    FLabel* Label() const { return mLabel.Get(); }
    FLabel* DropShadow() const { return mDropShadow.Get(); }

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    FLabelDropshadow(std::string name, std::string fontStyleName, std::string text, float pointSize,
                     bool shrinkToFitContainer = true, bool usesMarkup = false, bool convertToEllipses = false);
    void OnMade() override;

private:
    std::string mFontStyleName;
    std::string mInitialText;
    float mPointSize;
    bool mShrinkToFitContainer;
    bool mUsesMarkup;
    bool mConvertToEllipses;
    engine::Ref<FLabel> mLabel;
    engine::Ref<FLabel> mDropShadow;
};

}  // namespace text
