#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "text/FFont.h"
#include "text/FTextHost.h"
#include "text/UnicodeClass.h"

namespace text {

/// One run of parsed label text: characters of one font and colour, or one inline image.
class FTextSpan {
public:
    virtual ~FTextSpan() = default;

    engine::Color Color = engine::Color::White();

    virtual int Length() const { return 0; }
    /// What the line breaker sees of the span, one character per position.
    virtual std::u16string WrapString() const { return {}; }
    virtual bool IsWhiteSpaceAtIndex(int /*index*/) const { return false; }
    virtual const ui2d::FAtlas* Atlas() const { return nullptr; }
};

class FTextSpanString final : public FTextSpan {
public:
    std::u16string Text;
    engine::Ref<FFont> Font;
    float PointSize = 0.0f;

    int Length() const override { return static_cast<int>(Text.size()); }
    std::u16string WrapString() const override { return Text; }
    bool IsWhiteSpaceAtIndex(int index) const override {
        return index < 0 || index >= Length() || UnicodeClass::IsWhiteSpace(Text[static_cast<std::size_t>(index)]);
    }
    const ui2d::FAtlas* Atlas() const override {
        if (!Font || !Font->element() || !FTextHost::AtlasOfElement) return nullptr;
        return FTextHost::AtlasOfElement(Font->element());
    }
};

class FTextSpanImage final : public FTextSpan {
public:
    FInlineImage AtlasElement;

    /// Takes the atlas manager's element of that name (its fallback element when the name is unknown).
    void SetElementByName(const std::string& name) {
        if (FTextHost::InlineImage) AtlasElement = FTextHost::InlineImage(name);
    }
    int Length() const override { return 1; }
    std::u16string WrapString() const override { return u" "; }
    const ui2d::FAtlas* Atlas() const override { return AtlasElement.atlas; }
};

using FTextSpans = std::vector<std::unique_ptr<FTextSpan>>;

/// A cursor over a span list by one character index that runs across all its spans.
class FTextSpanListHelper {
public:
    explicit FTextSpanListHelper(const FTextSpans& spans);

    /// Throws std::out_of_range past the last span.
    void SetIndex(int index);
    std::u16string GetWrapString() const;
    bool IsWhiteSpace() const { return !mSpan || mSpan->IsWhiteSpaceAtIndex(mIndexWithinSpan); }
    int TotalLength() const { return mTotalLength; }
    const FTextSpan* Span() const { return mSpan; }
    int IndexWithinSpan() const { return mIndexWithinSpan; }

private:
    const FTextSpans& mSpans;
    int mTotalLength = 0;
    int mIndex = 0;
    int mIndexWithinSpan = 0;
    const FTextSpan* mSpan = nullptr;
};

}  // namespace text
