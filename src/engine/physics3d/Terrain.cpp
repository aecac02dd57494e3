/*
 * Holds a square grid of ground heights and offers it as samples, as surface normals and as a mesh
 * to draw. New heights only mark the mesh as out of date; it is built when SurfaceMesh is next
 * asked for it, which AddDraws does. The mesh takes its normals from the same function that
 * outside callers use, so effects and drawing agree on the slope. Enabled terrains stand in one
 * shared list of weak references, which ActiveTerrain searches in order.
 */
#include "engine/physics3d/Terrain.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"
#include "engine/scene/JsonValues.h"

namespace engine {
namespace {

// Weak references, so being listed keeps no terrain alive; the list stands in the order of
// enabling.
std::vector<Weak<Terrain>>& Active() {
    static std::vector<Weak<Terrain>> terrains;
    return terrains;
}

// Entries whose terrain has gone are dropped on the same pass, so dead ones do not pile up.
void Forget(Terrain* terrain) {
    std::erase_if(Active(), [terrain](const Weak<Terrain>& held) { return !held || held.Get() == terrain; });
}

constexpr std::string_view cDefaultShader = "Engine/UnlitTexture";

}  // namespace

Terrain::Terrain() {
    Ref<Material> own = Material::Create(cDefaultShader);
    if (own) own->SetName("Terrain");
    SetMaterial(own.Get());
}

void Terrain::RegisterFactory() {
    // {"resolution": n, "size": [x, y, z], "heights": [n x n numbers, row by row of z]}
    ComponentFactories::Add("Terrain", [](const ComponentFields& fields) -> Ref<Component> {
        auto terrain = Make<Terrain>();
        std::vector<float> heights;
        if (fields.Has("heights"))
            for (const auto& height : fields.Json().at("heights"))
                heights.push_back(json_values::ReadFloat(height, "heights"));
        terrain->SetHeights(fields.Int("resolution", 0), fields.Vector("size", Vector3(0.0f)), std::move(heights));
        return terrain;
    });
}

void Terrain::SetHeights(int resolution, Vector3 size, std::vector<float> heights) {
    mResolution = std::max(resolution, 0);
    mSize = size;
    // After the resize the list holds exactly resolution times resolution numbers, which
    // GetHeight's indexing relies on. A long list is cut: at resolution 3 a tenth number is
    // dropped.
    mHeights = std::move(heights);
    // A short list reads as flat ground where it ends.
    mHeights.resize(static_cast<std::size_t>(mResolution) * static_cast<std::size_t>(mResolution), 0.0f);
    mMeshBuilt = false;
}

void Terrain::BuildMesh() {
    if (!mMesh) mMesh = Mesh::Create();
    mMesh->Clear();
    // Set before the early return, so that a grid too small for a single cell gets its empty mesh
    // once and not on every draw.
    mMeshBuilt = true;
    if (mResolution < 2) return;
    const Vector3 step = HeightmapScale();
    const auto side = static_cast<std::size_t>(mResolution);
    const float last = static_cast<float>(mResolution - 1);
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    positions.reserve(side * side);
    normals.reserve(side * side);
    uvs.reserve(side * side);
    for (int z = 0; z < mResolution; ++z)
        for (int x = 0; x < mResolution; ++x) {
            // Divided by the last index rather than the sample count, so the far edge lands on
            // exactly 1: at resolution 5, x = 2 gives 0.5 and x = 4 gives 1.
            const Vector2 along(static_cast<float>(x) / last, static_cast<float>(z) / last);
            positions.emplace_back(step.x * static_cast<float>(x), GetHeight(x, z), step.z * static_cast<float>(z));
            normals.push_back(GetInterpolatedNormal(along.x, along.y));
            uvs.push_back(along);
        }
    std::vector<std::uint32_t> triangles;
    triangles.reserve((side - 1) * (side - 1) * 6);
    for (std::size_t z = 0; z + 1 < side; ++z)
        for (std::size_t x = 0; x + 1 < side; ++x) {
            const auto a = static_cast<std::uint32_t>(z * side + x);
            const auto b = static_cast<std::uint32_t>(a + side);
            // Each cell is split along the diagonal from a to b + 1. With 3 samples a side, the
            // cell at x = 1, z = 0 has a = 1 and b = 4, giving the triangles 1, 4, 5 and 1, 5, 2.
            triangles.insert(triangles.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    mMesh->SetVertices(std::move(positions));
    mMesh->SetNormals(std::move(normals));
    mMesh->SetUV(0, std::move(uvs));
    mMesh->SetTriangles(std::move(triangles));
}

Mesh* Terrain::SurfaceMesh() {
    if (!mMeshBuilt) BuildMesh();
    return mMesh.Get();
}

void Terrain::AddDraws(DrawList& list) {
    if (Mesh* mesh = SurfaceMesh())
        list.AddMesh(GetMaterial(), mesh, Go().LocalToWorld(), SortingLayer(), SortingOrder());
}

float Terrain::GetHeight(int x, int z) const {
    if (mResolution == 0) return 0.0f;
    x = std::clamp(x, 0, mResolution - 1);
    z = std::clamp(z, 0, mResolution - 1);
    return mHeights[static_cast<std::size_t>(z) * static_cast<std::size_t>(mResolution) + static_cast<std::size_t>(x)];
}

Vector3 Terrain::HeightmapScale() const {
    // There is one cell fewer than samples: a width of 100 at resolution 5 gives steps of 25. The
    // fallback of 1 avoids dividing by zero.
    const float cells = mResolution > 1 ? static_cast<float>(mResolution - 1) : 1.0f;
    return {mSize.x / cells, mSize.y, mSize.z / cells};
}

float Terrain::HeightAt(float x, float z) const {
    // Floor, not a plain cast, which would round towards zero: -0.25 must fall in the cell from -1
    // to 0, with a fraction of 0.75. GetHeight clamps the indices, so positions past the edge are
    // allowed here.
    const int x0 = static_cast<int>(std::floor(x));
    const int z0 = static_cast<int>(std::floor(z));
    const float fx = x - static_cast<float>(x0);
    const float fz = z - static_cast<float>(z0);
    const float low = GetHeight(x0, z0) * (1.0f - fx) + GetHeight(x0 + 1, z0) * fx;
    const float high = GetHeight(x0, z0 + 1) * (1.0f - fx) + GetHeight(x0 + 1, z0 + 1) * fx;
    return low * (1.0f - fz) + high * fz;
}

Vector3 Terrain::GetInterpolatedNormal(float u, float v) const {
    if (mResolution < 2) return {0.0f, 1.0f, 0.0f};
    const Vector3 scale = HeightmapScale();
    const float x = u * static_cast<float>(mResolution - 1);
    const float z = v * static_cast<float>(mResolution - 1);
    // Central differences over one sample each way.
    const float dx = (HeightAt(x + 1.0f, z) - HeightAt(x - 1.0f, z)) / (2.0f * scale.x);
    const float dz = (HeightAt(x, z + 1.0f) - HeightAt(x, z - 1.0f)) / (2.0f * scale.z);
    // The normal leans away from the climb: ground rising one unit per unit of x gives (-1, 1, 0)
    // before normalizing.
    return glm::normalize(Vector3(-dx, 1.0f, -dz));
}

Terrain* Terrain::ActiveTerrain() {
    for (const Weak<Terrain>& terrain : Active())
        if (terrain && terrain->IsActiveAndEnabled()) return terrain.Get();
    return nullptr;
}

void Terrain::OnEnable() {
    // Removed first so that it is listed once; a terrain enabled again goes to the back of the
    // list.
    Forget(this);
    Active().emplace_back(this);
}

void Terrain::OnDisable() {
    Forget(this);
}

}  // namespace engine
