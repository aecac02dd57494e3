/*
 * Builds, places and recycles the quads of laid-out text, held as lines of groups of quads.
 * AddLetterQuad appends to a line's last group while atlas, colour and shader match and opens a
 * new group otherwise, so quads keep the order in which they were added. A quad's rect is the
 * source and its corners are derived from it: CalculateVectors places the corners and leaves the
 * rect, while ApplyOffset moves the rect itself. ReleaseData takes a finished line apart for the
 * pools, from which GetOrCreateGroup draws its groups.
 */
#include "text/FLetterQuad.h"

#include "core/FAssert.h"
#include "core/FConfigCore.h"
#include "text/FTextBuilderPools.h"

namespace text {
namespace {

constexpr float cSameColourTolerance = 1e-10f;

// Compares squared distances and so needs no root: two colours count as the same while they lie
// closer than 1e-5, the root of the tolerance.
bool SameColour(const engine::Color& a, const engine::Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < cSameColourTolerance;
}

}  // namespace

// Y grows upwards, so the top corners take YMax. The corners are set afresh from the rect, so
// repeated calls do not add up.
void FLetterQuad::CalculateVectors(float offsetX, float offsetY, float /*textScale*/) {
    const engine::Vector2 o{offsetX, offsetY};
    topLeft = engine::Vector2{rect.x, rect.YMax()} + o;
    topRight = engine::Vector2{rect.XMax(), rect.YMax()} + o;
    bottomRight = engine::Vector2{rect.XMax(), rect.y} + o;
    bottomLeft = engine::Vector2{rect.x, rect.y} + o;
}

void FLetterQuad::ApplyOffest(float offsetX, float offsetY) {
    rect.x += offsetX;
    rect.y += offsetY;
    // Rebuilds the corners with no offset, so one given to an earlier CalculateVectors is dropped.
    CalculateVectors();
}

// The rect, corners, texture coordinates and charInfo keep their old values, so whoever reuses a
// pooled quad must set them.
void FLetterQuad::ResetDefaults() {
    shader = FFontShader::Default;
    IsImage = false;
    rotation = 0.0f;
}

void FLetterQuadGroup::Init(const ui2d::FAtlas* atlas, engine::Color color, FFontShader shader) {
    Atlas = atlas;
    Color = color;
    Shader = shader;
}

void FLetterQuadGroup::CalculateVectors(float offsetX, float offsetY, float textScale) {
    for (auto& quad : Quads) {
        if (!quad) {
            core::FAssert::Fail("Null letter quad in letter quad group!");
            continue;
        }
        quad->CalculateVectors(offsetX, offsetY, textScale);
    }
}

void FLetterQuadGroup::ApplyOffset(float offsetX, float offsetY) {
    for (auto& quad : Quads) {
        if (!quad) {
            core::FAssert::Fail("Null letter quad in letter quad group!");
            continue;
        }
        quad->ApplyOffest(offsetX, offsetY);
    }
}

int FLetterQuadLine::GetTotalQuadCount() const {
    int count = 0;
    for (const auto& group : LetterQuadGroups) count += static_cast<int>(group->Quads.size());
    return count;
}

// Tests the last group alone, since joining an earlier one would change the order of the quads.
// Colours A, B, A therefore give three groups.
bool FLetterQuadLine::DoesMatchCurrent(const ui2d::FAtlas* atlas, engine::Color color, FFontShader shader) const {
    if (LetterQuadGroups.empty()) return false;
    const FLetterQuadGroup& last = *LetterQuadGroups.back();
    return last.Atlas == atlas && SameColour(last.Color, color) && last.Shader == shader;
}

FLetterQuadGroup& FLetterQuadLine::GetOrCreateGroup(const ui2d::FAtlas* atlas, engine::Color color,
                                                    FFontShader shader) {
    if (DoesMatchCurrent(atlas, color, shader)) return *LetterQuadGroups.back();
    auto group = FTextBuilderPools::FLetterQuadGroupPool.Get();
    group->Init(atlas, color, shader);
    LetterQuadGroups.push_back(std::move(group));
    return *LetterQuadGroups.back();
}

void FLetterQuadLine::AddLetterQuad(const ui2d::FAtlas* atlas, engine::Color color, FFontShader shader,
                                    std::unique_ptr<FLetterQuad> quad) {
    if (!quad) {
        core::FAssert::Fail("adding null letter quad -- this should never happen");
        return;
    }
    GetOrCreateGroup(atlas, color, shader).Quads.push_back(std::move(quad));
}

// Works backwards through the groups. With groups of 3 and 2 quads, a count of 4 empties and drops
// the last group, then takes 2 from the first and answers the right edge of its second quad.
float FLetterQuadLine::RemoveLast(int count) {
    if (count < 1 || LetterQuadGroups.empty()) {
        core::FAssert::Fail("Invalid FLetterQuadLine.RemoveLast");
        return 0.0f;
    }
    float result = 0.0f;
    while (count >= 1 && !LetterQuadGroups.empty()) {
        FLetterQuadGroup& group = *LetterQuadGroups.back();
        const int size = static_cast<int>(group.Quads.size());
        const int m = std::min(count, size);
        // An empty group leaves the result as it was and is dropped below, so the loop still moves
        // on.
        if (m > 0) result = group.Quads[static_cast<std::size_t>(size - m)]->rect.XMax();
        group.Quads.resize(static_cast<std::size_t>(size - m));
        if (group.Quads.empty()) LetterQuadGroups.pop_back();
        count -= m;
    }
    if (count >= 1) core::FAssert::Fail("Tried to remove too many quads");
    return result;
}

void FLetterQuadLine::CalculateVectors(float offsetX, float offsetY, float textScale) {
    Offset = {offsetX, offsetY};
    for (auto& group : LetterQuadGroups) group->CalculateVectors(offsetX, offsetY, textScale);
}

// Moves Bounds along with the rects, but leaves Offset at the last placement.
void FLetterQuadLine::ApplyOffset(float offsetX, float offsetY) {
    Bounds.x += offsetX;
    Bounds.y += offsetY;
    for (auto& group : LetterQuadGroups) group->ApplyOffset(offsetX, offsetY);
}

void FLetterQuadLine::ReleaseData(std::unique_ptr<FLetterQuadLine> line, bool isDynamic) {
    if (!line || !core::FConfigCore::PoolFLetterQuad) return;
    for (auto& group : line->LetterQuadGroups) {
        for (auto& quad : group->Quads) {
            if (!quad) {
                core::FAssert::Fail("Null letter quad in letter quad group!");
                continue;
            }
            // A later dynamic layout fills a pooled quad's own metrics record; the font's must not be it.
            if (!isDynamic) quad->charInfo = nullptr;
            quad->ResetDefaults();
            FTextBuilderPools::FLetterQuadPool.Free(std::move(quad));
        }
        // Only moved-from or null pointers are left by now. They must go before the group is
        // pooled, since Init does not empty Quads.
        group->Quads.clear();
        FTextBuilderPools::FLetterQuadGroupPool.Free(std::move(group));
    }
    line->LetterQuadGroups.clear();
    FTextBuilderPools::FLetterQuadLinePool.Free(std::move(line));
}

}  // namespace text
