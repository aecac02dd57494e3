#pragma once

#include <functional>
#include <string>

#include "math/Fix64.h"
#include "text/FLabel.h"
#include "ui2d/FNode.h"
#include "ui2d/FRadialWipeSprite.h"
#include "ui2d/FSprite.h"

namespace game {

/// A round countdown: a disc that empties like a clock face as the time runs out, with the whole seconds left
/// written over it when asked for.
class FNodeCircleTimer final : public ui2d::FNode {
public:
    using RemainingFunction = std::function<math::Fix64()>;

    std::string_view ClassName() const override { return "FNodeCircleTimer"; }

    /// False, and nothing kept, without a function or for a duration below the smallest step.
    bool Setup(math::Fix64 duration, RemainingFunction getRemaining);
    /// What the function reports; zero, with an assertion, without one.
    math::Fix64 GetRemaining();

    void HandleAddedToStage() override;
    void HandleRemovedFromStage() override;
    void HandleUpdate() override;

    ui2d::FRadialWipeSprite* Foreground() const { return mForeground.Get(); }
    text::FLabel* Text() const { return mText.Get(); }

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    FNodeCircleTimer(std::string name, engine::Vector2 size, std::string backgroundSprite, std::string foregroundSprite,
                     std::string font, float pointSize, bool showTimerText);
    void OnMade() override;

private:
    engine::Vector2 mSize;
    std::string mBackgroundSprite;
    std::string mForegroundSprite;
    std::string mFont;
    float mPointSize;
    bool mShowTimerText;
    engine::Ref<ui2d::FSprite> mBackground;
    engine::Ref<ui2d::FRadialWipeSprite> mForeground;
    engine::Ref<text::FLabel> mText;
    math::Fix64 mDuration = math::Fix64::Zero;
    RemainingFunction mGetRemaining;
};

}  // namespace game
