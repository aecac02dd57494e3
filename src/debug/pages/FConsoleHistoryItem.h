#pragma once

#include <string>

#include "core/FConsoleCore.h"
#include "engine/Math.h"
#include "menus/widgets/FUIScrollListItem.h"
#include "text/FLabel.h"

namespace game {

/// One line of the console's history as the console panel shows it: a wrapped label coloured by its kind, indented
/// further for what the commands printed than for the commands themselves, as tall as its text.
class FConsoleHistoryItem final : public FUIScrollListItem {
public:
    static constexpr float cDefaultMargin = 8.0f;
    /// Output, warnings and errors stand this much further in than the commands that wrote them.
    static constexpr float cOutputIndent = 20.0f;
    static constexpr float cPointSize = 20.0f;
    static constexpr const char* cFontStyle = "FixedWidthStroke";

    std::string_view ClassName() const override { return "FConsoleHistoryItem"; }

    static engine::Color GetItemTextColor(core::FConsoleHistoryType textType);
    static float Indent(core::FConsoleHistoryType textType);

    const std::string& Text() const { return mText; }
    core::FConsoleHistoryType Type() const { return mType; }
    bool IsCommand() const {
        return mType == core::FConsoleHistoryType::Command || mType == core::FConsoleHistoryType::SavedCommand;
    }
    text::FLabel* TextDisplay() const { return mTextDisplay.Get(); }

    /// Re-docks the label and makes the item as tall as its laid-out text.
    void RefreshItemSize();
    /// History lines take no touches: a drag on them scrolls the list.
    void SetParentContainerCollider(ui2d::FUICollider* /*parentCollider*/) override {}

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    FConsoleHistoryItem(engine::Vector2 size, std::string text, core::FConsoleHistoryType textType);
    void OnMade() override;

private:
    const float cItemWidth;
    engine::Vector2 mSize;
    std::string mText;
    core::FConsoleHistoryType mType;
    float mIndent;
    engine::Ref<text::FLabel> mTextDisplay;
};

}  // namespace game
