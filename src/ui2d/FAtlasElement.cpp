/*
 * Makes and copies atlas elements, works out their four texture corners, and passes redraws and
 * use counts on to the atlas they belong to. An element may have no atlas; those calls then return
 * false, though the element's own count still changes.
 */
#include "ui2d/FAtlasElement.h"

#include <fmt/format.h>

#include "core/FLog.h"
#include "ui2d/FAtlas.h"

namespace ui2d {

engine::Ref<FAtlasElement> FAtlasElement::Create() {
    return engine::Make<FAtlasElement>();
}

// Fields are copied one by one, so a new field must be added here too. UseCount is left out, since
// users of the original do not use the copy. The copy points to the same atlas but is not added to
// its list, so FindElement does not return it.
engine::Ref<FAtlasElement> FAtlasElement::Clone() const {
    engine::Ref<FAtlasElement> copy = Create();
    copy->Name = Name;
    copy->IndexInAtlas = IndexInAtlas;
    copy->IndexInManager = IndexInManager;
    copy->Atlas = Atlas;
    copy->AtlasIndex = AtlasIndex;
    copy->uvRect = uvRect;
    copy->uvTopLeft = uvTopLeft;
    copy->uvTopRight = uvTopRight;
    copy->uvBottomRight = uvBottomRight;
    copy->uvBottomLeft = uvBottomLeft;
    copy->SourceRect = SourceRect;
    copy->SourceSize = SourceSize;
    copy->BorderSize = BorderSize;
    copy->IsTrimmed = IsTrimmed;
    copy->IsRotated = IsRotated;
    copy->ShowSlicedInterior = ShowSlicedInterior;
    copy->AtlasData = AtlasData;
    return copy;
}

std::string FAtlasElement::ToString() const {
    const FAtlas* atlas = Atlas.Get();
    return fmt::format("{} ({} {}x{})", Name, atlas ? atlas->Name() : std::string(), SourceSize.x, SourceSize.y);
}

bool FAtlasElement::Redraw() {
    FAtlas* atlas = Atlas.Get();
    return atlas && atlas->Redraw(*this);
}

bool FAtlasElement::IncrementUseCount(std::string_view /*nodeName*/) {
    ++UseCount;
    FAtlas* atlas = Atlas.Get();
    // Passes false, so uses counted through an element do not raise the atlas's 3D count.
    return atlas && atlas->IncrementUseCount(false);
}

bool FAtlasElement::DecrementUseCount(std::string_view /*nodeName*/) {
    --UseCount;
    FAtlas* atlas = Atlas.Get();
    if (UseCount < 0) {
        core::FLog::Error(fmt::format("FAtlasElement::DecUC: '{}' ({}) has UseCount of {}, ATLASLOADERROR.", Name,
                                      atlas ? atlas->Name() : std::string(), UseCount));
        UseCount = 0;
    }
    // True means the atlas has no users left and may be unloaded, which is up to the caller.
    return atlas && atlas->DecrementUseCount(false);
}

void FAtlasElement::SetCornersFromRect(bool rotated) {
    const engine::Vector2 min = uvRect.Min();
    const engine::Vector2 max = uvRect.Max();
    if (!rotated) {
        // The v coordinate grows upwards, so max.y is the top edge.
        uvTopLeft = {min.x, max.y};
        uvTopRight = {max.x, max.y};
        uvBottomRight = {max.x, min.y};
        uvBottomLeft = {min.x, min.y};
        return;
    }
    // Stored turned a quarter clockwise: the picture's bottom-left corner lies at the area's top-left.
    uvBottomLeft = {min.x, max.y};
    // The picture's left side runs along the area's top edge. For an area from (0.25, 0.625) to
    // (0.28125, 0.75), the top-left corner is (0.28125, 0.75) and the top-right (0.28125, 0.625).
    uvTopLeft = {max.x, max.y};
    uvTopRight = {max.x, min.y};
    uvBottomRight = {min.x, min.y};
}

}  // namespace ui2d
