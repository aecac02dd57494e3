#pragma once

#include <string_view>
#include <utility>

#include "engine/Signal.h"

namespace ui2d {

/// Subscribes a handler once, at the end of the calling order: one already subscribed is taken out first.
template <class... Args, class T, class M>
void Resubscribe(engine::Signal<Args...>& signal, T* owner, M method) {
    signal.Remove(owner, method);
    signal.Add(owner, method);
}

/// The same for a handler function identified by its owner and a key.
template <class... Args, class T, class F>
void Resubscribe(engine::Signal<Args...>& signal, T* owner, std::string_view key, F&& function) {
    signal.Remove(owner, key);
    signal.Add(owner, key, std::forward<F>(function));
}

}  // namespace ui2d
