#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Object.h"

namespace engine {

class Task;
class TaskHandle;

/// Waits a task can ask for. Each is a whole statement on its own: `co_await NextFrame();`,
/// `co_await WaitSeconds(0.5f);`. A condition must be a named local (see WaitUntil).
struct WaitFrames {
    int frames = 1;
};
inline WaitFrames NextFrame() {
    return WaitFrames{1};
}
/// Scaled seconds of the frame clock.
struct WaitSeconds {
    float seconds = 0.0f;
};
/// Real seconds, which a time scale does not slow.
struct WaitRealSeconds {
    float seconds = 0.0f;
};
/// The end of the current frame, after rendering.
struct WaitEndOfFrame {};

/// Resumes on the first later frame on which the condition holds. Build it as a named local:
/// `auto ready = WaitUntil([this] { return mDone; }); co_await ready;`.
class WaitUntil {
public:
    explicit WaitUntil(std::function<bool()> condition) : mCondition(std::move(condition)) {}

private:
    friend class Task;
    std::function<bool()> mCondition;
};

namespace detail {

enum class WaitKind { None, Frames, ScaledSeconds, RealSeconds, EndOfFrame, Condition, Child };

struct TaskState {
    std::coroutine_handle<> coroutine;
    Weak<Object> owner;
    bool stopped = false;
    bool done = false;
    bool running = false;

    WaitKind wait = WaitKind::None;
    std::int64_t resumeFrame = 0;
    double resumeAt = 0.0;
    std::function<bool()> condition;
    std::shared_ptr<TaskState> child;
    std::weak_ptr<TaskState> parent;

    ~TaskState();
    void Resume();
    void DestroyFrame();
};

}  // namespace detail

/// The handle of a started task. Copies share it; it never keeps the task alive.
class TaskHandle {
public:
    TaskHandle() = default;

    /// Marks the task stopped; it does not run again. A task may stop itself.
    void Stop() const;
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }

private:
    friend class Task;
    friend TaskHandle StartTask(Object* owner, Task task);
    explicit TaskHandle(std::weak_ptr<detail::TaskState> state) : mState(std::move(state)) {}
    std::weak_ptr<detail::TaskState> mState;
};

/// The one frame-stepped coroutine type. Its first step runs inside the call that starts it; it belongs to an
/// owner and dies with it. Parameters go by value, and a capturing lambda is never a Task.
class [[nodiscard]] Task {
public:
    struct promise_type {
        std::shared_ptr<detail::TaskState> state = std::make_shared<detail::TaskState>();

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        struct Final {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept;
            void await_resume() noexcept {}
        };

        std::suspend_always initial_suspend() noexcept { return {}; }
        Final final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // The waits. Temporaries of tasks, handles and conditions are refused: under g++ 12 they would be
        // destroyed twice.
        auto await_transform(WaitFrames wait) { return Suspend(detail::WaitKind::Frames, wait.frames, 0.0); }
        auto await_transform(WaitSeconds wait) {
            return Suspend(detail::WaitKind::ScaledSeconds, 0, static_cast<double>(wait.seconds));
        }
        auto await_transform(WaitRealSeconds wait) {
            return Suspend(detail::WaitKind::RealSeconds, 0, static_cast<double>(wait.seconds));
        }
        auto await_transform(WaitEndOfFrame) { return Suspend(detail::WaitKind::EndOfFrame, 0, 0.0); }
        auto await_transform(WaitUntil& wait) {
            state->condition = wait.mCondition;
            return Suspend(detail::WaitKind::Condition, 0, 0.0);
        }
        auto await_transform(Task& task) { return AwaitChild(task.StartAsChild(state->owner.Get())); }
        auto await_transform(TaskHandle& handle) { return AwaitChild(handle.mState.lock()); }
        void await_transform(WaitUntil&&) = delete;
        void await_transform(Task&&) = delete;
        void await_transform(TaskHandle&&) = delete;

    private:
        struct Suspender {
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) noexcept {}
            void await_resume() noexcept {}
        };
        Suspender Suspend(detail::WaitKind kind, int frames, double seconds);
        Suspender AwaitChild(std::shared_ptr<detail::TaskState> child);
    };

    Task(Task&& other) noexcept : mCoroutine(std::exchange(other.mCoroutine, nullptr)) {}
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

private:
    friend TaskHandle StartTask(Object* owner, Task task);
    explicit Task(std::coroutine_handle<promise_type> coroutine) : mCoroutine(coroutine) {}
    std::shared_ptr<detail::TaskState> StartAsChild(Object* owner);

    std::coroutine_handle<promise_type> mCoroutine;
};

/// Starts a task that belongs to `owner`: its first step runs now, and it dies with the owner.
TaskHandle StartTask(Object* owner, Task task);

/// The engine's stepping of tasks: the main loop calls these at their places in the frame.
class TaskScheduler {
public:
    /// Resumes every task whose wait has passed, after the frame's updates.
    static void StepFrame();
    /// Resumes the tasks that wait for the end of this frame.
    static void StepEndOfFrame();
    /// Destroys every task; for shut-down and between tests.
    static void Clear();
    /// Tasks started and not yet ended.
    static std::size_t Count();
};

}  // namespace engine
