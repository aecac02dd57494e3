/*
 * Builds stacks of text lines whose sizes are summed from the inside out. FLineStackNode::AddLine
 * wraps a line in an entry of its own, lays that out and stacks it by its size.
 * FLineStackEntry::AddLine merely collects a line and grows the size; the line reaches the inner
 * stack in Layout, which must therefore follow the last AddLine.
 */
#include "text/FLineStackNode.h"

#include <algorithm>

namespace text {

FLineStackEntryLine::FLineStackEntryLine(std::string text, std::string font, float pointSize, Sides justify,
                                         engine::Vector2 size)
    : mSize(size), mText(std::move(text)), mFont(std::move(font)), mPointSize(pointSize), mJustify(justify) {}

void FLineStackEntryLine::OnMade() {
    FNode::OnMade();
    mLabel = engine::Make<FLabel>(mFont, mText, mPointSize, true, true, false);
    mLabel->Justify(mJustify, Sides::CenterY);
    AddChild(mLabel.Get());
}

void FLineStackEntryLine::Layout() {
    mLabel->DockInside(this, ui2d::InnerDock::Center, mSize);
}

void FLineStackEntry::OnMade() {
    FNode::OnMade();
    // The margin is zero, so the summed line heights in mSize are all the height this stack needs.
    mLineStack = engine::Make<ui2d::FNodeStack>(Name + ".LineStack", ui2d::FNodeStack::Modes::CenteredY, 0.0f);
    AddChild(mLineStack.Get());
}

void FLineStackEntry::AddLine(const std::string& text, const std::string& font, float pointSize, Sides justify,
                              engine::Vector2 size) {
    auto line = engine::Make<FLineStackEntryLine>(text, font, pointSize, justify, size);
    mEntries.push_back(line);
    // Width is the maximum and height the sum: slots of 100 by 20 and 60 by 30 give 100 by 50.
    mSize.x = std::max(mSize.x, line->Size().x);
    mSize.y += line->Size().y;
}

void FLineStackEntry::Layout() {
    mLineStack->DockInside(this, ui2d::InnerDock::Center, mSize);
    for (const engine::Ref<FLineStackEntryLine>& line : mEntries) {
        line->Layout();
        mLineStack->StackChild(line.Get(), line->Size(), {0.0f, 0.0f});
    }
}

void FLineStackNode::AddLine(const std::string& text, const std::string& font, float pointSize, Sides justify,
                             engine::Vector2 size) {
    auto entry = engine::Make<FLineStackEntry>(Name + ".Line");
    entry->AddLine(text, font, pointSize, justify, size);
    entry->Layout();
    StackChild(entry.Get(), entry->Size(), {0.0f, 0.0f});
    mSize.x = std::max(mSize.x, entry->Size().x);
    mSize.y += entry->Size().y;
}

}  // namespace text
