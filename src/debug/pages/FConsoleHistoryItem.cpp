#include "debug/pages/FConsoleHistoryItem.h"

namespace game {

using core::FConsoleHistoryType;

namespace {
constexpr engine::Color cSavedCommandGrey{0.5f, 0.5f, 0.5f, 1.0f};
constexpr engine::Color cOutputViolet{0.52f, 0.48f, 0.85f, 1.0f};
constexpr engine::Color cWarningYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
constexpr engine::Color cErrorRed{1.0f, 0.0f, 0.0f, 1.0f};
}  // namespace

engine::Color FConsoleHistoryItem::GetItemTextColor(FConsoleHistoryType textType) {
    switch (textType) {
        case FConsoleHistoryType::SavedCommand: return cSavedCommandGrey;
        case FConsoleHistoryType::Output: return cOutputViolet;
        case FConsoleHistoryType::Warning: return cWarningYellow;
        case FConsoleHistoryType::Error: return cErrorRed;
        default: return engine::Color::White();
    }
}

float FConsoleHistoryItem::Indent(FConsoleHistoryType textType) {
    switch (textType) {
        case FConsoleHistoryType::Output:
        case FConsoleHistoryType::Warning:
        case FConsoleHistoryType::Error: return cDefaultMargin + cOutputIndent;
        default: return cDefaultMargin;
    }
}

FConsoleHistoryItem::FConsoleHistoryItem(engine::Vector2 size, std::string text, FConsoleHistoryType textType)
    : cItemWidth(size.x), mSize(size), mText(std::move(text)), mType(textType), mIndent(Indent(textType)) {}

void FConsoleHistoryItem::OnMade() {
    FUIScrollListItem::OnMade();
    mTextDisplay = engine::Make<text::FLabel>(std::string(), std::string(cFontStyle), std::string(), cPointSize, false,
                                              false, false);
    mTextDisplay->SetParent(this);
    mTextDisplay->Justify(ui2d::Sides::Left, ui2d::Sides::Top);
    mTextDisplay->SetText(mText);
    mTextDisplay->SetColor(GetItemTextColor(mType));
    mTextDisplay->SetWrap(true);
    mTextDisplay->SetClipWidth(cItemWidth);
    mTextDisplay->DockInside(this, ui2d::InnerDock::TopLeft, mSize, {mIndent, 0.0f});
    RefreshItemSize();
}

void FConsoleHistoryItem::RefreshItemSize() {
    const float height = mText.empty() ? 0.0f : mTextDisplay->TextHeight();
    mTextDisplay->DockInside(this, ui2d::InnerDock::TopLeft, cItemWidth - mIndent - cDefaultMargin, height, mIndent,
                             0.0f);
    SetItemSize({cItemWidth, height});
}

}  // namespace game
