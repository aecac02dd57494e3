#pragma once

#include <string>
#include <vector>

#include "text/FLabel.h"
#include "ui2d/FNodeStack.h"

namespace text {

/// One line of a line stack: a label in a slot of fixed size.
class FLineStackEntryLine : public ui2d::FNode {
public:
    static constexpr std::string_view cDefaultFont = "DefaultStyle";
    static constexpr float cDefaultPointSize = 20.0f;

    std::string_view ClassName() const override { return "FLineStackEntryLine"; }

    engine::Vector2 Size() const { return mSize; }
    FLabel* Label() const { return mLabel.Get(); }
    /// Docks the label across the whole slot.
    void Layout();

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    FLineStackEntryLine(std::string text, std::string font, float pointSize, Sides justify, engine::Vector2 size);
    void OnMade() override;

private:
    engine::Vector2 mSize;
    std::string mText;
    std::string mFont{cDefaultFont};
    float mPointSize = cDefaultPointSize;
    Sides mJustify = Sides::Left;
    engine::Ref<FLabel> mLabel;
};

/// A block of lines stacked in a column centred as a whole: as wide as its widest line, as tall as all of them.
class FLineStackEntry : public ui2d::FNode {
public:
    std::string_view ClassName() const override { return "FLineStackEntry"; }

    engine::Vector2 Size() const { return mSize; }
    void AddLine(const std::string& text, const std::string& font, float pointSize, Sides justify,
                 engine::Vector2 size);
    /// Lays out each line and stacks it in order.
    void Layout();
    const std::vector<engine::Ref<FLineStackEntryLine>>& Entries() const { return mEntries; }

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit FLineStackEntry(std::string name) : FNode(std::move(name)) {}
    void OnMade() override;

private:
    engine::Vector2 mSize{0.0f, 0.0f};
    engine::Ref<ui2d::FNodeStack> mLineStack;
    std::vector<engine::Ref<FLineStackEntryLine>> mEntries;
};

/// A node stack of text lines, each a label in a slot of its own size, added one by one with the defaults or with
/// a style, size, justification and slot of their own; it reports the size the lines take.
class FLineStackNode : public ui2d::FNodeStack {
public:
    std::string_view ClassName() const override { return "FLineStackNode"; }

    engine::Vector2 Size() const { return mSize; }
    std::string DefaultFont{FLineStackEntryLine::cDefaultFont};
    float DefaultPointSize = 24.0f;
    Sides DefaultJustify = Sides::Left;
    engine::Vector2 DefaultSize{0.0f, 0.0f};

    void AddLine(const std::string& text) { AddLine(text, DefaultFont, DefaultPointSize, DefaultJustify, DefaultSize); }
    void AddLine(const std::string& text, const std::string& font, float pointSize, Sides justify,
                 engine::Vector2 size);

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    FLineStackNode(std::string name, Modes mode, float margin) : FNodeStack(std::move(name), mode, margin) {}

private:
    engine::Vector2 mSize{0.0f, 0.0f};
};

}  // namespace text
