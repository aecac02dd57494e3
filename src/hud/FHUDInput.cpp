// The HUD's share of the frame's input: the page walk, the back key and the order in which touches are offered.

#include <algorithm>

#include "app/FApp.h"
#include "app/FConfig.h"
#include "app/FPlayerData.h"
#include "core/FLog.h"
#include "debug/pages/FPageDebug.h"
#include "engine/Time.h"
#include "engine/platform/Input.h"
#include "hud/FHUD.h"
#include "services/relay/FPluginRelay.h"
#include "ui2d/FInputHandlerInterface.h"
#include "ui2d/ITouchReceiver.h"

namespace game {

namespace {

using engine::Input;
using engine::Key;

/// Depth first from the page, each node before its children and the children in order, then reversed: the
/// receiver drawn last comes first, children before their parent.
template <class T>
void CollectReversed(FUIPage* page, std::vector<ui2d::FNode*>& stack, std::vector<T*>& list) {
    // Cleared before the null check, so a missing page gives an empty list and not the previous
    // page's entries.
    list.clear();
    if (!page) return;
    stack.clear();
    stack.push_back(page);
    while (!stack.empty()) {
        ui2d::FNode* node = stack.back();
        stack.pop_back();
        if (auto* receiver = dynamic_cast<T*>(node)) list.push_back(receiver);
        const auto& children = node->Children();
        // Children are pushed last to first so that the first one is popped next. For a page P
        // with children A and B, where A holds A1, the visit runs P, A, A1, B, and the reversal
        // below turns it into B, A1, A, P.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(it->Get());
    }
    std::reverse(list.begin(), list.end());
}

// Appends without clearing, each node before its children, so the results of several calls can be
// gathered in one list.
template <class T>
void CollectInOrder(ui2d::FNode* node, std::vector<T*>& list) {
    if (!node) return;
    if (auto* receiver = dynamic_cast<T*>(node)) list.push_back(receiver);
    for (const auto& child : node->Children()) CollectInOrder(child.Get(), list);
}

}  // namespace

// The back key comes last, so it acts on whatever page is on top after the frame's other input has
// been handled.
void FHUD::Update() {
    if (PageDebug && Input::KeyDown(Key::F1)) ToggleConsole();
    HandleInput(engine::Time::DeltaTime());
    HandleBackKey();
}

void FHUD::HandleInput(float deltaTime) {
    // The walk runs over a copy that holds references, so a page may push or pop pages from its
    // handler without upsetting the loop or being freed under it.
    const std::vector<engine::Ref<FUIPage>> stack = mPageStack;
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        FUIPage& page = **it;
        if (page.HandleInput(deltaTime)) break;
        // Checked after the page has had its turn: a modal page gets the input itself but keeps it
        // from the pages beneath. Either break ends only the page walk, and the handlers and
        // developer keys below still run.
        if (page.Modal) break;
    }
    RunInputHandlers(deltaTime);
    HandleDeveloperKeys();
}

bool FHUD::IsTextEntryOn() const {
    return PageBugReport && PageBugReport->IsTextEntryOn();
}

void FHUD::HandleDeveloperKeys() {
    // Keys typed into the bug report's text must not set off screenshots, reports or logging.
    if (IsTextEntryOn()) return;
    if (Input::KeyDown(Key::F10)) {
        const bool jpg = !FConfig::PNGScreenshots;
        // Shift as the key went down: a quick Shift+F10 can let Shift go within the same frame.
        const bool keepDialogs = Input::KeyDownWithShift(Key::F10);
        FPluginRelay::TakeScreenshot(FPluginRelay::GetScreenshotName(jpg), jpg, keepDialogs, keepDialogs);
    }
    if (Input::KeyDown(Key::F11)) FPluginRelay::ReportBug();
    if (Input::KeyDown(Key::KeypadPeriod)) LogNewThings();
}

// With no player data, only the heading is logged.
void FHUD::LogNewThings() {
    std::string text = "New Things :\n";
    if (FApp::PlayerData)
        for (const auto& [name, isNew] : FApp::PlayerData->NewThings()) text += name + "\n";
    core::FLog::KilnLog(text);
}

void FHUD::RunInputHandlers(float deltaTime) {
    mHandleInputAction.Raise(deltaTime);
}

// Acts when Escape is released, not when it is pressed, and only for the top page.
void FHUD::HandleBackKey() {
    if (!Input::KeyUp(Key::Escape) || mPageStack.empty()) return;
    // The reference keeps the page alive through its own handler, which may well take it off the
    // stack.
    engine::Ref<FUIPage> top = mPageStack.back();
    top->HandleBackKey();
}

// Builds the touch order anew on each call, from the top page down and within a page by the
// reversed walk. A modal page does not cut this list short, unlike the list of input handlers.
void FHUD::GetOrderedList(ui2d::FTouchManager::ReceiverList& orderedList) {
    orderedList.clear();
    // The debug page lies above every page of the stack, so it hears touches first.
    if (PageDebug && PageDebug->OnStage()) {
        GetPriorityOrderListForPage(PageDebug.Get(), mScratchpadStack, mScratchpadListTouchableInterface);
        for (ui2d::ITouchReceiver* receiver : mScratchpadListTouchableInterface) orderedList.emplace_back(receiver);
    }
    const std::vector<engine::Ref<FUIPage>> stack = mPageStack;
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        GetPriorityOrderListForPage(it->Get(), mScratchpadStack, mScratchpadListTouchableInterface);
        for (ui2d::ITouchReceiver* receiver : mScratchpadListTouchableInterface) orderedList.emplace_back(receiver);
    }
    // The scratch lists are members, reused to spare allocations. They hold raw pointers, so they
    // are emptied here and not left pointing at nodes that may be gone by the next call.
    mScratchpadListTouchableInterface.clear();
    mScratchpadStack.clear();
}

void FHUD::GetPriorityOrderListForPage(FUIPage* page, std::vector<ui2d::FNode*>& stack,
                                       std::vector<ui2d::ITouchReceiver*>& list) const {
    CollectReversed(page, stack, list);
}

// The same walk for input handlers, without the debug page. Lists are joined page by page, top
// first.
void FHUD::GetOrderedList(std::vector<ui2d::FInputHandlerInterface*>& orderedList) {
    orderedList.clear();
    const std::vector<engine::Ref<FUIPage>> stack = mPageStack;
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        GetPriorityOrderListForPage(it->Get(), mScratchpadStack, mScratchpadListInputHandler);
        orderedList.insert(orderedList.end(), mScratchpadListInputHandler.begin(), mScratchpadListInputHandler.end());
        // The modal page's own handlers are already in the list by now, so only the pages beneath
        // it are left out.
        if ((*it)->Modal) break;
    }
    mScratchpadListInputHandler.clear();
    mScratchpadStack.clear();
}

void FHUD::GetPriorityOrderListForPage(FUIPage* page, std::vector<ui2d::FNode*>& stack,
                                       std::vector<ui2d::FInputHandlerInterface*>& list) const {
    CollectReversed(page, stack, list);
}

// Parents come before children here, the opposite of GetPriorityOrderListForPage, and the list is
// not cleared first.
void FHUD::RecursiveNodeDepthList(ui2d::FNode* node, std::vector<ui2d::ITouchReceiver*>& list) {
    CollectInOrder(node, list);
}

void FHUD::RecursiveNodeDepthList(ui2d::FNode* node, std::vector<ui2d::FInputHandlerInterface*>& list) {
    CollectInOrder(node, list);
}

// This and the other modifier checks read whether a key is held at the moment of the call, not
// whether it went down in this frame.
bool FHUD::IsLeftShiftDown() {
    return Input::KeyHeld(Key::LeftShift);
}
bool FHUD::IsRightShiftDown() {
    return Input::KeyHeld(Key::RightShift);
}
bool FHUD::IsShiftDown() {
    return IsLeftShiftDown() || IsRightShiftDown();
}
bool FHUD::IsLeftControlDown() {
    return Input::KeyHeld(Key::LeftControl);
}
bool FHUD::IsRightControlDown() {
    return Input::KeyHeld(Key::RightControl);
}
bool FHUD::IsControlDown() {
    return IsLeftControlDown() || IsRightControlDown();
}
bool FHUD::IsAltDown() {
    return Input::KeyHeld(Key::LeftAlt) || Input::KeyHeld(Key::RightAlt);
}
bool FHUD::IsCommandDown() {
    return Input::KeyHeld(Key::LeftCommand) || Input::KeyHeld(Key::RightCommand);
}
// Shift, Control or Command on either side will do, which covers the usual habits on different
// platforms. Alt does not count.
bool FHUD::IsMultiSelectModifierDown() {
    return IsShiftDown() || IsControlDown() || IsCommandDown();
}

}  // namespace game
