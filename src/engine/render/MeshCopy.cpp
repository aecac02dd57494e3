/*
 * Copies one mesh into another stream by stream, after emptying the target.
 */
#include "engine/render/MeshCopy.h"

namespace engine {

void CopyMesh(const Mesh& from, Mesh& into) {
    // Clearing the target comes first, so a mesh copied onto itself would lose its data before it
    // was read.
    if (&from == &into) return;
    into.Clear();
    into.SetVertices(from.Vertices());
    into.SetColors(from.Colors());
    into.SetTints(from.Tints());
    constexpr int cTwoFloatSets = 3;
    for (int channel = 0; channel < cTwoFloatSets; ++channel) into.SetUV(channel, from.UV(channel));
    into.SetUV3(from.UV3());
    into.SetNormals(from.Normals());
    into.SetTangents(from.Tangents());
    into.SetBoneWeights(from.BoneWeights());
    into.SetBindPoses(from.BindPoses());
    into.SetIndices(from.Triangles(), from.Topology());
}

}  // namespace engine
