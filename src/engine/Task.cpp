/*
 * Runs coroutines in steps tied to the frame count. A started task joins one shared list and runs
 * until its first wait; each co_await records in the task's state what it waits for, and the two
 * step calls go through the list and resume the tasks whose wait has passed. A stopped task, or
 * one whose owner has gone, keeps its frame until a later pass or a clear destroys it. The list
 * and the states have no lock, so all calls belong on one thread.
 */
#include "engine/Task.h"

#include <exception>

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {
namespace {

using detail::TaskState;
using detail::WaitKind;

std::vector<std::shared_ptr<TaskState>>& Scheduled() {
    static std::vector<std::shared_ptr<TaskState>> tasks;
    return tasks;
}

bool OwnerGone(const TaskState& state) {
    // A null owner counts as gone too: such a task runs its first step, and the next pass destroys
    // what is left.
    return !state.owner;
}

// A child that was stopped or lost its owner never reaches its end, so its waiter goes on once it has gone.
bool ChildGone(const TaskState& state) {
    const auto& child = state.child;
    return !child || child->done || child->stopped || OwnerGone(*child);
}

// The condition is the game's code: one that throws ends its task, as a throw inside the task would.
bool ConditionHolds(TaskState& state) {
    try {
        return state.condition();
    } catch (const std::exception& error) {
        Log::Exception(fmt::format("task condition: {}", error.what()));
    } catch (...) {
        Log::Exception("task condition: unknown exception");
    }
    // The mark lets a waiting parent go on; the next pass destroys the frame.
    state.stopped = true;
    return false;
}

bool WaitPassed(TaskState& state) {
    switch (state.wait) {
        case WaitKind::None: return true;
        case WaitKind::Frames: return Time::FrameCount() >= state.resumeFrame;
        // Every wait costs at least one frame.
        case WaitKind::ScaledSeconds:
            return Time::FrameCount() >= state.resumeFrame && Time::Seconds() >= state.resumeAt;
        case WaitKind::RealSeconds:
            return Time::FrameCount() >= state.resumeFrame && Time::RealSeconds() >= state.resumeAt;
        case WaitKind::Condition: return Time::FrameCount() >= state.resumeFrame && ConditionHolds(state);
        case WaitKind::Child: return ChildGone(state);
        // StepFrame must pass these by; StepEndOfFrame tests the kind itself.
        case WaitKind::EndOfFrame: return false;
    }
    return false;
}

/// Visits a snapshot of the scheduled tasks: tasks started meanwhile wait for the next pass.
template <class Visit>
void VisitScheduled(Visit visit) {
    // The copied pointers also keep each state alive while a visited task starts others, which can
    // reallocate the real list.
    auto snapshot = Scheduled();
    for (auto& state : snapshot) {
        if (state->done || state->running) continue;
        if (state->stopped || OwnerGone(*state)) {
            state->DestroyFrame();
            continue;
        }
        visit(*state);
    }
    // A parent resumed from its child's final step may end there, where no caller destroys its
    // frame, so the sweep does it.
    std::erase_if(Scheduled(), [](const auto& state) {
        if (state->done) state->DestroyFrame();
        return state->done;
    });
}

}  // namespace

namespace detail {

TaskState::~TaskState() {
    DestroyFrame();
}

void TaskState::Resume() {
    // Cleared before the resume, because the coroutine records its next wait while it runs. The
    // suspension it reaches sets running back to false.
    wait = WaitKind::None;
    condition = nullptr;
    child.reset();
    running = true;
    coroutine.resume();
}

// The promise inside the frame shares ownership of this state, so dropping the list's pointer
// alone would free neither. The handle is emptied before the destroy, so a local's destructor that
// leads back here finds nothing to destroy again.
void TaskState::DestroyFrame() {
    done = true;
    if (coroutine && !running) {
        auto frame = std::exchange(coroutine, nullptr);
        frame.destroy();
    }
}

}  // namespace detail

std::coroutine_handle<> Task::promise_type::Final::await_suspend(std::coroutine_handle<promise_type> self) noexcept {
    auto state = self.promise().state;
    state->done = true;
    state->running = false;
    // A parent that waits for this task goes on at once, inside this step.
    if (auto parent = state->parent.lock()) {
        // A task awaited by several parents remembers only the latest; the others go on through
        // ChildGone.
        const bool parentWaits = parent->wait == WaitKind::Child && parent->child == state;
        if (parentWaits && !parent->stopped && !OwnerGone(*parent) && !parent->done) {
            parent->wait = WaitKind::None;
            parent->child.reset();
            parent->running = true;
            // Returning the handle transfers control without a nested resume call.
            return parent->coroutine;
        }
    }
    return std::noop_coroutine();
}

// Once this returns, the coroutine goes to its final suspend, so a task that threw still wakes its
// parent.
void Task::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& error) {
        Log::Exception(error.what());
    } catch (...) {
        Log::Exception("unknown exception in a task");
    }
}

Task::promise_type::Suspender Task::promise_type::Suspend(WaitKind kind, int frames, double seconds) {
    state->running = false;
    state->wait = kind;
    // At frame 10, a wait of 3 frames resumes at 13, and one of 0 at 11.
    state->resumeFrame = Time::FrameCount() + (kind == WaitKind::Frames ? std::max(frames, 1) : 1);
    if (kind == WaitKind::ScaledSeconds) state->resumeAt = Time::Seconds() + seconds;
    if (kind == WaitKind::RealSeconds) state->resumeAt = Time::RealSeconds() + seconds;
    return {};
}

Task::promise_type::Suspender Task::promise_type::AwaitChild(std::shared_ptr<TaskState> child) {
    // A task that has already ended (or never was) still costs one frame.
    if (!child || child->done) return Suspend(WaitKind::Frames, 1, 0.0);
    state->running = false;
    child->parent = state;
    state->wait = WaitKind::Child;
    state->child = std::move(child);
    return {};
}

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        // A handle is still held here only if the task never started; StartAsChild moves it into
        // the state.
        if (mCoroutine) mCoroutine.destroy();
        mCoroutine = std::exchange(other.mCoroutine, nullptr);
    }
    return *this;
}

Task::~Task() {
    if (mCoroutine) mCoroutine.destroy();  // never started
}

std::shared_ptr<TaskState> Task::StartAsChild(Object* owner) {
    if (!mCoroutine) return nullptr;
    auto state = mCoroutine.promise().state;
    state->coroutine = std::exchange(mCoroutine, nullptr);
    state->owner = owner;
    Scheduled().push_back(state);
    state->Resume();
    // The frame goes now, but the state stays listed until a pass sweeps it, which is why Count
    // skips ended tasks.
    if (state->done) state->DestroyFrame();
    return state;
}

TaskHandle StartTask(Object* owner, Task task) {
    auto state = task.StartAsChild(owner);
    return TaskHandle(state);
}

void TaskHandle::Stop() const {
    if (auto state = mState.lock()) state->stopped = true;
}

bool TaskHandle::IsRunning() const {
    auto state = mState.lock();
    return state && !state->done && !state->stopped;
}

void TaskScheduler::StepFrame() {
    VisitScheduled([](TaskState& state) {
        if (!WaitPassed(state)) return;
        state.Resume();
        if (state.done) state.DestroyFrame();
    });
}

void TaskScheduler::StepEndOfFrame() {
    VisitScheduled([](TaskState& state) {
        if (state.wait != WaitKind::EndOfFrame) return;
        state.Resume();
        if (state.done) state.DestroyFrame();
    });
}

void TaskScheduler::Clear() {
    // Taken out first, so that destructors in the frames can start tasks without disturbing this
    // loop.
    auto tasks = std::move(Scheduled());
    Scheduled().clear();
    for (auto& state : tasks) {
        state->running = false;
        state->DestroyFrame();
    }
}

std::size_t TaskScheduler::Count() {
    std::size_t count = 0;
    for (const auto& state : Scheduled())
        if (!state->done) ++count;
    return count;
}

}  // namespace engine
