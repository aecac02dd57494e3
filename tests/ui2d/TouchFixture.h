#pragma once

#include <string>
#include <vector>

#include "anim/actions/FDelayedDestroyQueue.h"
#include "support/TesseraFixture.h"
#include "ui2d/FNodeTweens.h"
#include "ui2d/FTouchManager.h"
#include "ui2d/FUICollider.h"
#include "ui2d/SpriteStageFixture.h"
#include "ui2d/Tessera.h"

namespace ui2d_tests {

/// Offers touches as the HUD does: the last stage first and, within a stage, the collider drawn last first.
inline void OfferCollidersTopFirst() {
    ui2d::Tessera::TouchManager()->OnGetPriorityList = [](ui2d::FTouchManager::ReceiverList& list) {
        list.clear();
        const auto walk = [&list](auto& self, ui2d::FNode& node) -> void {
            for (int i = node.GetChildCount() - 1; i >= 0; --i) self(self, *node.GetChildAt(i));
            if (auto* collider = dynamic_cast<ui2d::FUICollider*>(&node)) list.emplace_back(collider);
        };
        const auto& stages = ui2d::Tessera::Instance()->Stages();
        for (auto it = stages.rbegin(); it != stages.rend(); ++it) walk(walk, **it);
    };
}

/// Writes down what a collider or a button tells its listeners, as "press", "move", "release", "cancel" and
/// "extra <phase>", with the positions it was told.
class TouchLog final : public engine::Object {
public:
    std::vector<std::string> events;
    std::vector<engine::Vector2> positions;

    void Listen(ui2d::FUICollider& collider) {
        collider.AddSignalPress(this, &TouchLog::Press);
        collider.AddSignalMove(this, &TouchLog::Move);
        collider.AddSignalRelease(this, &TouchLog::Release, collider.ReleaseActivationDistance());
        collider.AddSignalCancel(this, &TouchLog::Cancel);
        collider.AddSignalAdditionalTouch(this, &TouchLog::Extra);
    }
    void Press(ui2d::FUICollider*, ui2d::FTouch touch) { Note("press", touch); }
    void Move(ui2d::FUICollider*, ui2d::FTouch touch) { Note("move", touch); }
    void Release(ui2d::FUICollider*, ui2d::FTouch touch) { Note("release", touch); }
    void Cancel(ui2d::FUICollider*, ui2d::FTouch touch) { Note("cancel", touch); }
    void Extra(ui2d::FUICollider*, ui2d::FTouch touch) {
        Note("extra " + std::string(ui2d::FTouch::PhaseName(touch.Phase)), touch);
    }
    void Note(std::string event, const ui2d::FTouch& touch) {
        events.push_back(std::move(event));
        positions.push_back(touch.Position);
    }
    std::string Joined() const {
        std::string text;
        for (const auto& event : events) text += (text.empty() ? "" : ", ") + event;
        return text;
    }
};

/// Fingers put down, moved and lifted at stage points, frame by frame, on a fixture whose driver reads the fake
/// platform. `StepOne` runs one whole interface frame.
template <class Base>
class FingerFixture : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        ui2d::RegisterNodeTweenProperties();
        OfferCollidersTopFirst();
    }

    virtual void StepOne() = 0;

    /// Queues a finger's phase at a stage point for the next frame.
    void Finger(int finger, ui2d::TouchPhase phase, engine::Vector2 point) {
        engine::Touch touch;
        touch.fingerId = finger;
        touch.phase = phase;
        touch.position = ui2d::Tessera::GlobalPosToScreen(point);
        mQueued.push_back(touch);
    }
    void Down(engine::Vector2 point, int finger = 0) { Finger(finger, ui2d::TouchPhase::Began, point); }
    void Move(engine::Vector2 point, int finger = 0) { Finger(finger, ui2d::TouchPhase::Moved, point); }
    void Rest(engine::Vector2 point, int finger = 0) { Finger(finger, ui2d::TouchPhase::Stationary, point); }
    void Up(engine::Vector2 point, int finger = 0) { Finger(finger, ui2d::TouchPhase::Ended, point); }

    /// One interface frame that delivers what was queued.
    void Deliver() {
        auto& platform = static_cast<testing_support::FakeTesseraPlatform&>(ui2d::Tessera::Instance()->Platform());
        platform.touches = std::exchange(mQueued, {});
        StepOne();
        platform.touches.clear();
    }
    void Tap(engine::Vector2 point) {
        Down(point);
        Deliver();
        Up(point);
        Deliver();
    }

    engine::Ref<ui2d::FUICollider> ColliderOnStage(std::string name, engine::Vector2 position, engine::Vector2 size,
                                                   ui2d::FNode* parent = nullptr) {
        auto collider = engine::Make<ui2d::FUICollider>(std::move(name));
        collider->SetSize(size);
        collider->SetPosition(position);
        (parent ? parent : &this->Stage())->AddChild(collider.Get());
        return collider;
    }

    ui2d::FTouchManager& Touches() { return *ui2d::Tessera::TouchManager(); }

private:
    std::vector<engine::Touch> mQueued;
};

/// The driver on its fake 1334 x 750 screen, drawing nothing.
class TouchFixture : public FingerFixture<testing_support::TesseraFixture> {
protected:
    void StepOne() override { StepInterface(); }
};

/// The driver drawing to the small test display, one point to the pixel, with disposal on the next frame.
class SpriteTouchFixture : public FingerFixture<SpriteStageFixture> {
protected:
    void SetUp() override {
        FingerFixture::SetUp();
        anim::FDelayedDestroyQueue::Reset();
        anim::FDelayedDestroyQueue::Init();
    }
    void TearDown() override {
        ui2d::FNode::SetActionListMaker({});
        anim::FDelayedDestroyQueue::Reset();
        FingerFixture::TearDown();
    }
    void StepOne() override { StepFrames(1); }
};

}  // namespace ui2d_tests
