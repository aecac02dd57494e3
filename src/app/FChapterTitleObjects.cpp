#include "app/FChapterTitleObjects.h"

#include <string>

#include "text/FFontMesh.h"
#include "ui2d/FAtlasManager.h"

namespace game {

void FChapterTitleObjects::Find() {
    // A hidden object is not found by name, so the camera is looked up only while it has not been found.
    if (!Camera) Camera = engine::GameObject::FindGlobal(cCameraName);
    engine::GameObject* camera = Camera.Get();
    if (!camera) return;
    engine::GameObject* canvas = camera->Find(cCanvasName);
    engine::GameObject* title = canvas ? canvas->Find(cTitleName) : nullptr;
    engine::GameObject* subtitle = canvas ? canvas->Find(cSubTitleName) : nullptr;
    Title = title ? title->GetComponent<text::FFontMesh>() : nullptr;
    SubTitle = subtitle ? subtitle->GetComponent<text::FFontMesh>() : nullptr;
    const bool hasFont =
        ui2d::FAtlasManager::Shared().GetFontWithStyleAndSize(std::string(cFontStyle), cPointSize) != nullptr;
    for (text::FFontMesh* text : {Title.Get(), SubTitle.Get()}) {
        if (!text || !hasFont) continue;
        text->SetBaseFontStyle(std::string(cFontStyle));
        text->SetBasePointSize(static_cast<int>(cPointSize));
    }
    // Shown only while a chapter title plays.
    camera->SetActive(false);
}

void FChapterTitleObjects::Reset() {
    Camera = nullptr;
    Title = nullptr;
    SubTitle = nullptr;
}

}  // namespace game
