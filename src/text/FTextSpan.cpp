/*
 * Maps one index running across all spans to a span and an offset within it. When the spans hold
 * no characters, no span is selected.
 */
#include "text/FTextSpan.h"

#include <stdexcept>

namespace text {

FTextSpanListHelper::FTextSpanListHelper(const FTextSpans& spans) : mSpans(spans) {
    for (const auto& span : mSpans) mTotalLength += span->Length();
    if (mTotalLength > 0) SetIndex(0);
}

void FTextSpanListHelper::SetIndex(int index) {
    int before = 0;
    for (const auto& span : mSpans) {
        // Empty spans are passed over: with lengths 2, 0 and 3, index 2 selects the third span at
        // offset 0.
        if (index - before < span->Length()) {
            mSpan = span.get();
            mIndex = index;
            mIndexWithinSpan = index - before;
            return;
        }
        before += span->Length();
    }
    throw std::out_of_range("FTextSpanListHelper.SetIndex: index beyond the spans");
}

std::u16string FTextSpanListHelper::GetWrapString() const {
    std::u16string wrap;
    for (const auto& span : mSpans) wrap += span->WrapString();
    return wrap;
}

}  // namespace text
