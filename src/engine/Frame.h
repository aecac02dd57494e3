#pragma once

#include <functional>

namespace engine {

/// One frame, in the engine's order: input, fixed steps, updates, tweens, tasks, late updates, rendering, end-of-frame
/// tasks, showing what was drawn, destruction, freeing. The main loop and the headless harness both run frames through
/// here.
class Frame {
public:
    /// The places that other parts of the engine fill in; an empty one is skipped.
    struct Hooks {
        std::function<void()> pollInput;
        std::function<void()> render;
        /// Shows what render drew, after the end-of-frame tasks, which may still read it back.
        std::function<void()> present;
        /// After each fixed step's fixed updates: the 3D world steps here once it has started.
        std::function<void()> afterFixedStep;
        /// After the fixed steps and before the updates, for queries that read moved objects.
        std::function<void()> afterFixedSteps;
    };

    /// Runs one frame that took `measuredSeconds` of real time.
    static void Run(double measuredSeconds);
    static Hooks& GetHooks();
    /// Fixed steps run in the current frame so far.
    static int FixedStepsThisFrame() { return sFixedSteps; }
    /// Forgets the fixed-step remainder, as at launch.
    static void Reset();

private:
    static inline double sFixedAccumulator = 0.0;
    static inline int sFixedSteps = 0;
};

}  // namespace engine
