#pragma once

#include "engine/render/Mesh.h"

namespace engine {

/// Makes `into` hold what `from` holds: every vertex stream, the skinning data and the indices with their topology.
void CopyMesh(const Mesh& from, Mesh& into);

}  // namespace engine
