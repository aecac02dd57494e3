/*
 * Gathers the touches of a frame from the mouse and the device and hands them one by one to
 * receivers in the interface. Update drives the pass: it refills the candidates, sorts the
 * registered receivers when asked, builds the touch list and sends each touch through
 * ProcessSingleTouch, which branches on finger and phase. The holder of finger 0 links the phases:
 * ProcessBegan sets it, moves and other fingers go to it, and ProcessEnd clears it. Registrations
 * made during the pass wait in two side lists until it ends.
 */
#include "ui2d/FTouchManager.h"

#include <algorithm>

#include "core/FAssert.h"
#include "core/FConfigCore.h"
#include "engine/platform/Input.h"
#include "ui2d/FNode.h"
#include "ui2d/FUICollider.h"
#include "ui2d/ITesseraPlatform.h"
#include "ui2d/Tessera.h"

namespace ui2d {

namespace {
constexpr int cMouseButtons = engine::Input::cMouseButtons;

std::string_view PointerEventName(engine::PointerEvent::Type type) {
    using Type = engine::PointerEvent::Type;
    switch (type) {
        case Type::Press: return "Press";
        case Type::Release: return "Release";
        case Type::Drag: return "Drag";
        case Type::EnterWindow: return "EnterWindow";
        case Type::LeaveWindow: return "LeaveWindow";
    }
    return "Unknown";
}

bool Contains(const FTouchManager::ReceiverList& list, const ITouchReceiver* receiver) {
    return std::find(list.begin(), list.end(), receiver) != list.end();
}

// Keeps the order of the links that stay, which matters because list order is the order of offers.
void Erase(FTouchManager::ReceiverList& list, const ITouchReceiver* receiver) {
    std::erase_if(list, [receiver](const FTouchReceiverLink& link) { return link == receiver; });
}
}  // namespace

FTouchManager::FTouchManager(ITesseraPlatform& platform) : mPlatform(platform) {
    mPlatform.SetMultiTouchEnabled(true);
    // The flag is static, so making a manager resets it for the whole program; code that wants
    // mouse touches has to set it after construction.
    ShouldMouseEmulateTouch = false;
}

engine::Vector2 FTouchManager::ToPoints(engine::Vector2 rawPosition) {
    return Tessera::PixelsToPoints(rawPosition);
}

// ---- The per-frame pass ----

void FTouchManager::Update() {
    // From here AddSingleTouchTarget and RemoveSingleTouchTarget only queue their changes, so
    // handlers that call them leave mSingleTouchables as it is.
    mUpdating = true;
    // A receiver's handler may throw; the registrations it made still apply and the pass still ends.
    struct EndPass {
        FTouchManager* manager;
        ~EndPass() {
            manager->ApplyDeferredRegistrations();
            manager->mUpdating = false;
        }
    } endPass{this};

    RefillCandidates();
    if (mNeedsPrioritySort) UpdatePrioritySorting();

    // The list is local: a mouse event that arrives while a handler runs goes to mPendingTouches
    // and waits for the next pass.
    std::vector<FTouch> touches;
    if (ShouldMouseEmulateTouch)
        AppendMouseTouches(touches);
    else
        mPendingTouches.clear();  // left from before emulation was turned off: never dispatched
    AppendDeviceTouches(touches);
    for (const FTouch& touch : touches) ProcessSingleTouch(touch, nullptr, nullptr, true);
}

void FTouchManager::RefillCandidates() {
    if (!OnGetPriorityList) return;
    // The copy keeps the running function alive should it replace OnGetPriorityList itself.
    auto callback = OnGetPriorityList;
    callback(mSingleTouchablesNew);
}

void FTouchManager::AppendMouseTouches(std::vector<FTouch>& touches) {
    if (core::FConfigCore::EventBasedMouse) {
        touches.insert(touches.end(), mPendingTouches.begin(), mPendingTouches.end());
        mPendingTouches.clear();
    } else {
        AppendPolledMouseTouches(touches);
    }
}

// Gives at most three touches per call, one for each test, and none without a screen.
void FTouchManager::AppendPolledMouseTouches(std::vector<FTouch>& touches) const {
    const FScreen* screen = Tessera::Screen();
    if (!screen) return;
    // The offset moves the origin before the scale turns pixels into points: with OriginX 0.5,
    // PixelWidth 1920 and DisplayScale 2, a mouse x of 1200 gives (1200 - 960) * 0.5 = 120.
    const float offsetX = -screen->OriginX() * screen->PixelWidth;
    const float offsetY = -screen->OriginY() * screen->PixelHeight;
    const float scale = 1.0f / Tessera::DisplayScale;
    const auto addFirst = [&](bool (ITesseraPlatform::*test)(int) const, TouchPhase phase) {
        for (int button = 0; button < cMouseButtons; ++button) {
            if (!(mPlatform.*test)(button)) continue;
            if (!IsOverKilnGUI(button)) {
                FTouch touch = CreateMouseTouch(button, offsetX, offsetY, scale);
                touch.Phase = phase;
                touches.push_back(touch);
            }
            // The lowest button that passes the test ends the search: with buttons 0 and 2 both
            // held, a single Moved touch for button 0 results.
            return;
        }
    };
    // Began comes before Ended, so a click that goes down and up within one frame is still
    // dispatched as a start and then an end.
    addFirst(&ITesseraPlatform::MouseButtonWentDown, TouchPhase::Began);
    addFirst(&ITesseraPlatform::MouseButtonWentUp, TouchPhase::Ended);
    addFirst(&ITesseraPlatform::MouseButtonHeld, TouchPhase::Moved);
}

void FTouchManager::AppendDeviceTouches(std::vector<FTouch>& touches) const {
    for (const engine::Touch& device : mPlatform.Touches()) {
        FTouch touch;
        touch.FingerId = device.fingerId;
        touch.ButtonID = FTouch::cDeviceTouchButton;
        touch.RawPosition = device.position;
        touch.Position = ToPoints(device.position);
        touch.TapCount = device.tapCount;
        touch.Phase = device.phase;
        touches.push_back(touch);
    }
}

// A receiver waits in one of the two side lists at most, since queuing it in one erases it from
// the other; the last request wins. One removed and added again in the same pass is still in the
// main list and keeps its place there.
void FTouchManager::ApplyDeferredRegistrations() {
    for (const auto& removed : mSingleTouchablesToRemove) Erase(mSingleTouchables, removed.Get());
    for (const auto& added : mSingleTouchablesToAdd)
        if (added && !Contains(mSingleTouchables, added.Get())) mSingleTouchables.push_back(added);
    mSingleTouchablesToRemove.clear();
    mSingleTouchablesToAdd.clear();
}

// ---- Dispatch of one touch ----

ITouchReceiver* FTouchManager::ProcessSingleTouch(const FTouch& touch, ITouchReceiver* ignoreTouchable,
                                                  FNode* onlyForParent, bool setSingleTouchable) {
    // Other fingers leave here whatever their phase, so they can neither capture nor release the
    // holder.
    if (touch.FingerId != 0) return ProcessOtherFinger(touch);
    switch (touch.Phase) {
        case TouchPhase::Ended:
        case TouchPhase::Canceled: return ProcessEnd(touch, ignoreTouchable);
        case TouchPhase::Began: return ProcessBegan(touch, ignoreTouchable, onlyForParent, setSingleTouchable);
        case TouchPhase::Moved:
        case TouchPhase::Stationary: break;
    }
    ITouchReceiver* captor = TheSingleTouchable();
    if (captor && captor != ignoreTouchable) captor->HandleSingleTouchMoved(touch);
    // The captor may have gone meanwhile.
    return TheSingleTouchable();
}

// Without a holder that wants it, the touch is dropped and the result is null.
ITouchReceiver* FTouchManager::ProcessOtherFinger(const FTouch& touch) {
    ITouchReceiver* captor = TheSingleTouchable();
    if (!captor || !captor->WantAdditionalTouches()) return nullptr;
    captor->HandleAdditionalTouch(touch);
    return captor;
}

// Ended and Canceled share this path. With no holder, or an ignored one, nobody is told, but
// finger 0 is freed all the same.
ITouchReceiver* FTouchManager::ProcessEnd(const FTouch& touch, ITouchReceiver* ignoreTouchable) {
    ITouchReceiver* captor = TheSingleTouchable();
    if (captor && captor != ignoreTouchable) {
        if (touch.Phase == TouchPhase::Ended)
            captor->HandleSingleTouchEnded(touch);
        else
            captor->HandleSingleTouchCanceled(touch);
        mSingleTouchEndedAction.Raise(touch);
    }
    // Cleared last, so the handler and the ended actions can still read the holder; a capture they
    // make meanwhile is dropped here too.
    ClearSingleTouchable();
    return nullptr;
}

bool FTouchManager::OfferedTo(ITouchReceiver* candidate, ITouchReceiver* ignoreTouchable, FNode* onlyForParent) {
    if (candidate == ignoreTouchable) return false;
    if (!onlyForParent) return true;
    // With a parent given, a candidate that has no node is refused.
    FNode* node = candidate->SingleTouchableNode();
    return node && node->HasParentInHierarchy(onlyForParent);
}

ITouchReceiver* FTouchManager::ProcessBegan(const FTouch& touch, ITouchReceiver* ignoreTouchable, FNode* onlyForParent,
                                            bool setSingleTouchable) {
    const bool byPriority = core::FConfigCore::OldTouchManager;
    // Refilled for each touch-began, because an earlier one in the same pass has emptied the list.
    if (!byPriority) RefillCandidates();
    // A copy: a taker may dispatch again inside itself, which refills and empties the candidate list.
    const ReceiverList candidates = byPriority ? mSingleTouchables : mSingleTouchablesNew;
    ITouchReceiver* winner = nullptr;
    for (const FTouchReceiverLink& link : candidates) {
        // Read from the link at each step, since an earlier candidate's handler may have destroyed
        // this one.
        ITouchReceiver* candidate = link.Get();
        if (!candidate || !OfferedTo(candidate, ignoreTouchable, onlyForParent)) continue;
        if (!candidate->HandleSingleTouchBegan(touch, ignoreTouchable)) continue;
        winner = candidate;
        // Set only after the candidate has accepted, so inside its handler TheSingleTouchable
        // still gives the previous holder.
        if (setSingleTouchable) SetTheSingleTouchable(candidate);
        break;
    }
    if (!byPriority) mSingleTouchablesNew.clear();
    // When nobody takes the touch the current holder is returned, so a result other than null does
    // not prove that this touch was accepted.
    return winner ? winner : TheSingleTouchable();
}

// ---- Registration ----

void FTouchManager::AddSingleTouchTarget(ITouchReceiver* touchable) {
    if (!touchable) return;
    if (mUpdating) {
        if (!Contains(mSingleTouchablesToAdd, touchable)) {
            Erase(mSingleTouchablesToRemove, touchable);
            mSingleTouchablesToAdd.emplace_back(touchable);
        }
    } else if (!Contains(mSingleTouchables, touchable)) {
        mSingleTouchables.emplace_back(touchable);
    }
    // Set during a pass as well: the receiver is appended when the pass ends, and the next sort
    // moves it to its place.
    mNeedsPrioritySort = true;
}

void FTouchManager::RemoveSingleTouchTarget(ITouchReceiver* touchable) {
    if (!touchable) return;
    if (mUpdating) {
        if (!Contains(mSingleTouchablesToRemove, touchable)) {
            Erase(mSingleTouchablesToAdd, touchable);
            // The receiver stays registered until the pass ends. Neither branch touches the holder
            // of finger 0, so a removed receiver that holds it keeps it.
            mSingleTouchablesToRemove.emplace_back(touchable);
        }
    } else {
        Erase(mSingleTouchables, touchable);
    }
}

// Negative when a goes first: priorities 10 and 3 give 3 - 10 = -7, so the higher number leads.
int FTouchManager::PriorityComparison(const ITouchReceiver* a, const ITouchReceiver* b) {
    return b->TouchPriority() - a->TouchPriority();
}

void FTouchManager::UpdatePrioritySorting() {
    mNeedsPrioritySort = false;
    // Receivers that have gone meanwhile leave the list rather than be compared.
    std::erase_if(mSingleTouchables, [](const FTouchReceiverLink& link) { return !link; });
    // Stable, so receivers of equal priority keep their relative order. The comparison
    // dereferences both links, which is why the empty ones were erased first.
    std::stable_sort(mSingleTouchables.begin(), mSingleTouchables.end(),
                     [](const FTouchReceiverLink& a, const FTouchReceiverLink& b) {
                         return PriorityComparison(a.Get(), b.Get()) < 0;
                     });
}

// ---- The mouse ----

void FTouchManager::ProcessEvent(const engine::PointerEvent& event) {
    using Type = engine::PointerEvent::Type;
    // Queued only while something takes the queue out again.
    if (!ShouldMouseEmulateTouch || !core::FConfigCore::EventBasedMouse) return;
    // These events make no touch, and leaving here keeps them out of the failing default case
    // below.
    if (event.type == Type::EnterWindow || event.type == Type::LeaveWindow) return;
    const FScreen* screen = Tessera::Screen();
    const float pixelHeight = screen ? screen->PixelHeight : mPlatform.PixelSize().y;
    FTouch touch;
    touch.FingerId = 0;
    touch.ButtonID = event.button;
    // Event positions count y down from the top while RawPosition counts up from the bottom: at a
    // height of 1080, y 100 becomes 980. ToPoints must get the flipped value.
    touch.RawPosition = {event.position.x, pixelHeight - event.position.y};
    touch.Position = ToPoints(touch.RawPosition);
    touch.TapCount = 1;
    switch (event.type) {
        case Type::Press: touch.Phase = TouchPhase::Began; break;
        case Type::Release: touch.Phase = TouchPhase::Ended; break;
        case Type::Drag: touch.Phase = TouchPhase::Moved; break;
        default:
            core::FAssert::Fail("unexpected mouse event type: " + std::string(PointerEventName(event.type)));
            touch.Phase = TouchPhase::Moved;
            break;
    }
    // Events keep their arrival order until AppendMouseTouches empties the queue.
    mPendingTouches.push_back(touch);
}

FTouch FTouchManager::CreateMouseTouch(int buttonID, float offsetX, float offsetY, float touchScale) const {
    const engine::Vector2 mouse = mPlatform.MousePosition();
    FTouch touch;
    touch.FingerId = 0;
    touch.ButtonID = buttonID;
    touch.Position = (mouse + engine::Vector2(offsetX, offsetY)) * touchScale;
    touch.RawPosition = mouse;
    touch.TapCount = 1;
    // A placeholder for the polled path, which overwrites the phase after the call.
    touch.Phase = TouchPhase::Began;
    return touch;
}

bool FTouchManager::IsOverKilnGUI(int /*buttonID*/) const {
    return false;
}

// The walk follows candidate order, so the first solid hit decides. With a pass-through A, then B
// and C all under the point, B is touchable and C is not.
bool FTouchManager::IsColliderTouchable(FUICollider* collider, engine::Vector2 mousePos) const {
    if (!collider || !collider->Enabled || !collider->ContainsPoint(mousePos, nullptr)) return false;
    // ProcessBegan empties this list when it works from the callback's candidates; from then until
    // the next refill the answer is false.
    for (const FTouchReceiverLink& link : mSingleTouchablesNew) {
        ITouchReceiver* entry = link.Get();
        if (entry == collider) return true;
        // Receivers that are not colliders, and links whose receiver has gone, give null here and
        // block nothing.
        auto* other = dynamic_cast<FUICollider*>(entry);
        if (other && other->Enabled && !other->PassThrough && other->ContainsPoint(mousePos, nullptr)) return false;
    }
    return false;
}

}  // namespace ui2d
