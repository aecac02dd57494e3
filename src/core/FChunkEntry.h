#pragma once

#include <cstdint>

namespace core {

/// One open chunk on a reader's or writer's stack. A writer records where the chunk's tag starts; a reader where
/// the chunk ends.
struct FChunkEntry {
    std::int64_t ChunkPosition = 0;
    std::uint32_t TagCrc = 0;
};

}  // namespace core
