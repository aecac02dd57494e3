#pragma once

#include <filesystem>
#include <functional>

namespace engine {

/// Called with every packaged file a resource load is about to read (not for what comes from the cache), on the
/// main thread. For tools and tests that must know which files a run reads.
using ReadWatcher = std::function<void(const std::filesystem::path& file)>;

/// Puts the watcher in place; null for none.
void SetReadWatcher(ReadWatcher watcher);

}  // namespace engine
