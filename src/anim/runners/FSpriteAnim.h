#pragma once

#include <string>
#include <vector>

namespace ui2d {
class FAtlasElement;
}

namespace game {

/// One picture of a flip-book.
struct FSpriteAnimFrame {
    ui2d::FAtlasElement* Element = nullptr;
};

/// A flip-book: atlas pictures shown one after another over a looping duration.
class FSpriteAnim {
public:
    static constexpr float cMinDuration = 0.01f;

    std::string Name;
    std::vector<FSpriteAnimFrame> Frames;

    float Duration() const { return mDuration; }
    float RecipDuration() const { return mRecipDuration; }
    /// Raised to cMinDuration when lower.
    void SetDuration(float seconds);

    /// The time within one pass (the remainder keeps the time's sign).
    float GetWrappedTime(float unwrappedTime) const;
    /// The frame shown at a time within a pass: the first at 0 and the last at the end, nearest in between
    /// (halves to the even frame).
    int GetFrameIndexForWrappedTime(float wrappedTime) const;
    /// The frame shown at any time; null for a flip-book without frames.
    const FSpriteAnimFrame* GetFrameForTime(float t) const;

private:
    float mDuration = cMinDuration;
    float mRecipDuration = 1.0f / cMinDuration;
};

}  // namespace game
