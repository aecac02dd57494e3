/*
 * Builds the frame and fill once in OnMade, then places them in LayoutBar, which runs from
 * SelfResizeExtents. SetPercentage only stores the share and marks the bar dirty, so the sprites
 * move at the next resize pass. The frame is placed at every share, while the fill's three parts
 * leave the bar at 0 and return above it. FlashForeground stays apart from this path and animates
 * only the bar's additive tint.
 */
#include "hud/world/FHealthBar.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/TweenEngine.h"
#include "math/FRandom.h"
#include "ui2d/FNodeStack.h"
#include "ui2d/FSlicedSprite.h"
#include "ui2d/FSprite.h"

namespace game {

namespace {

constexpr std::string_view cLeftFrameCap = "HealthFrame_Left.png";
constexpr std::string_view cRightFrameCap = "HealthFrame_Middle03.png";
constexpr std::string_view cMiddlePiecePrefix = "HealthFrame_Middle0";
constexpr int cMiddlePieceKinds = 2;
constexpr std::string_view cLeftFillCap = "Healthbar_Left.png";
constexpr std::string_view cFullFillCap = "Healthbar_Right.png";
constexpr std::string_view cPartialFillCap = "Healthbar_Cap.png";
constexpr std::string_view cFill = "Healthbar_Middle.png";
constexpr float cAtlasBorder = -1.0f;
constexpr engine::Color cNoTint{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace

FHealthBar::FHealthBar(std::string name) : FNode(std::move(name)) {}

void FHealthBar::OnMade() {
    FNode::OnMade();
    mBackground = engine::Make<ui2d::FNodeStack>(Name + ".BGStack", ui2d::FNodeStack::Modes::FromLeft, 0.0f);
    mBackground->SetParent(this);
    mBackground->ExpandToFill(this);
    mLeftFrameCap = engine::Make<ui2d::FSprite>(Name + ".LeftFrameCap", cLeftFrameCap);
    mLeftFrameCap->SetParent(this);
    mRightFrameCap = engine::Make<ui2d::FSprite>(Name + ".RightFrameCap", cRightFrameCap);
    mRightFrameCap->SetParent(this);
    mLeftFillCap = engine::Make<ui2d::FSprite>(Name + ".LeftFillCap", cLeftFillCap);
    mLeftFillCap->SetParent(this);
    mRightFillCap = engine::Make<ui2d::FSprite>(Name + ".RightFillCap", cFullFillCap);
    mRightFillCap->SetParent(this);
    // The fill's middle gets no parent here; AttachFill gives it one at the first layout with a
    // share above 0.
    mForeground = engine::Make<ui2d::FSlicedSprite>(Name + ".Foreground", cFill, cAtlasBorder);
}

void FHealthBar::SetPercentage(float value, bool force, bool /*skipTween*/) {
    // The value is compared before it is clamped: with 1 stored, another 1 is dropped, but 1.5
    // passes, is clamped to 1 and marks the bar dirty again.
    if (!force && std::fabs(value - mPercentage) < cPercentageEpsilon) return;
    mPercentage = std::clamp(value, 0.0f, 1.0f);
    MarkDirtyRecursive();
}

void FHealthBar::SetBackgroundColor(engine::Color color) {
    mBackground->SetColor(color);
}

void FHealthBar::FlashForeground(float duration) {
    // The ping-pong returns to the tint it began with, so a flash that interrupts another must
    // start from no tint or the bar would stay partly bright. With a duration of 0.4, the tint
    // rises for 0.2 and falls for 0.2.
    SetAdditiveTintColor(cNoTint);
    engine::TweenEngine::KillTweensOf(this);
    engine::TweenEngine::To(this, "AdditiveTintColor", engine::Color{1.0f, 1.0f, 1.0f, cFlashPeak}, duration / 2.0f)
        ->SetLoops(2, engine::LoopType::PingPong);
}

void FHealthBar::SelfResizeExtents() {
    FNode::SelfResizeExtents();
    LayoutBar();
}

void FHealthBar::DetachFill() {
    for (ui2d::FNode* node :
         {static_cast<ui2d::FNode*>(mForeground.Get()), static_cast<ui2d::FNode*>(mLeftFillCap.Get()),
          static_cast<ui2d::FNode*>(mRightFillCap.Get())})
        if (node->Parent() == this) node->Unparent();
}

void FHealthBar::AttachFill() {
    // In this order, so that the caps are drawn over the fill's ends.
    for (ui2d::FNode* node :
         {static_cast<ui2d::FNode*>(mForeground.Get()), static_cast<ui2d::FNode*>(mLeftFillCap.Get()),
          static_cast<ui2d::FNode*>(mRightFillCap.Get())})
        if (node->Parent() != this) node->SetParent(this);
}

void FHealthBar::AddMissingPieces(float height) {
    const float width = CachedExtents().width;
    // A 512 by 64 bar wants 512 / 64 - 1 = 7 square pieces, since the right cap takes the last
    // square. A height of 0 must not reach the division. A bar narrower than it is high gives -1,
    // which the signed comparison below treats as none.
    const int wanted = height > 0.0f ? static_cast<int>(width / height) - 1 : 0;
    // Pieces stay once made, so that the frame keeps its pattern when the bar is laid out again.
    while (static_cast<int>(mBackground->StackEntries().size()) < wanted) {
        const bool first = mBackground->StackEntries().empty();
        const int kind = math::FRandom::Generic().RangeInt(1, cMiddlePieceKinds);
        const std::string element = std::string(cMiddlePiecePrefix) + std::to_string(kind) + ".png";
        auto piece = engine::Make<ui2d::FSprite>(element, element);
        mBackground->StackChild(piece.Get(), {height, height}, {first ? cFirstPieceOffset : 0.0f, 0.0f});
    }
}

void FHealthBar::LayoutBar() {
    const float w = CachedExtents().width;
    const float h = CachedExtents().height;
    // The frame shows at every percentage, an empty bar included.
    AddMissingPieces(h);
    mLeftFrameCap->DockInside(this, ui2d::InnerDock::Left, h, h);
    mRightFrameCap->DockInside(this, ui2d::InnerDock::Right, h, h);
    if (mPercentage <= 0.0f) {
        DetachFill();
        return;
    }
    AttachFill();
    // At half health a bar 512 wide gets a fill of (512 - 32) * 0.5 = 240 points, running from 16
    // to 256.
    mForeground->DockInside(this, ui2d::InnerDock::Left, (w - cFillInset) * mPercentage, h, cFillInset / 2.0f, 0.0f);
    mLeftFillCap->DockInside(this, ui2d::InnerDock::Left, h, h);
    if (mPercentage >= 1.0f) {
        mRightFillCap->SetSprite(cFullFillCap);
        mRightFillCap->DockInside(this, ui2d::InnerDock::Right, h, h);
    } else {
        mRightFillCap->SetSprite(cPartialFillCap);
        // This cap hangs on the fill's right end, so the fill has to be docked first. On a bar 64
        // high it is 16 wide.
        mRightFillCap->DockOutside(mForeground.Get(), ui2d::OuterDock::Right, h * cFillCapWidthPerHeight, h);
    }
}

}  // namespace game
