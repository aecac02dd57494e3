/*
 * Shows one text through two labels that are kept alike: the setters forward text, wrapping,
 * justification and shrinking to both, so that the two differ in colour and offset alone. The
 * labels are made in OnMade, not in the constructor, so the setters, Text and Layout may be called
 * only after it has run. Layout, which a resize also reaches, docks both labels to the node's
 * cached extents.
 */
#include "text/FLabelDropshadow.h"

namespace text {

FLabelDropshadow::FLabelDropshadow(std::string name, std::string fontStyleName, std::string text, float pointSize,
                                   bool shrinkToFitContainer, bool usesMarkup, bool convertToEllipses)
    : FNode(std::move(name)),
      mFontStyleName(std::move(fontStyleName)),
      mInitialText(std::move(text)),
      mPointSize(pointSize),
      mShrinkToFitContainer(shrinkToFitContainer),
      mUsesMarkup(usesMarkup),
      mConvertToEllipses(convertToEllipses) {}

void FLabelDropshadow::OnMade() {
    FNode::OnMade();
    // Both carry the same name; the shadow comes first, so the text is drawn over it.
    const std::string childName = Name + ".DropShadow";
    mDropShadow = engine::Make<FLabel>(childName, mFontStyleName, mInitialText, mPointSize, mShrinkToFitContainer,
                                       mUsesMarkup, mConvertToEllipses);
    mDropShadow->SetColor({0.0f, 0.0f, 1.0f, 1.0f});
    AddChild(mDropShadow.Get());
    mLabel = engine::Make<FLabel>(childName, mFontStyleName, mInitialText, mPointSize, mShrinkToFitContainer,
                                  mUsesMarkup, mConvertToEllipses);
    AddChild(mLabel.Get());
    // From here on the labels hold the text, and Text() reads it from the front one.
    mInitialText.clear();
}

void FLabelDropshadow::SetText(const std::string& text) {
    mLabel->SetText(text);
    mDropShadow->SetText(text);
}

void FLabelDropshadow::SetTextColor(engine::Color color, engine::Color dropShadowColor) {
    mLabel->SetColor(color);
    mDropShadow->SetColor(dropShadowColor);
}

void FLabelDropshadow::Wrap(bool wrap) {
    mLabel->SetWrap(wrap);
    mDropShadow->SetWrap(wrap);
}

void FLabelDropshadow::Justify(Sides jx, Sides jy) {
    mDropShadow->Justify(jx, jy);
    mLabel->Justify(jx, jy);
}

void FLabelDropshadow::ShrinkToFitContainer(bool which) {
    mDropShadow->ShrinkToFitContainer(which);
    mLabel->ShrinkToFitContainer(which);
}

void FLabelDropshadow::SelfResizeExtents() {
    // The base call comes first, so that Layout reads the extents as they stand after it.
    FNode::SelfResizeExtents();
    Layout();
}

void FLabelDropshadow::Layout() {
    const engine::Vector2 size{CachedExtents().width, CachedExtents().height};
    // Both labels get the same size, so wrapping and shrinking work on equal boxes and the glyphs
    // stay in step.
    mDropShadow->DockInside(this, ui2d::InnerDock::Center, size, {cShadowOffsetX, cShadowOffsetY});
    mLabel->DockInside(this, ui2d::InnerDock::Center, size, {0.0f, 0.0f});
}

}  // namespace text
