#pragma once

#include <string>

#include "engine/Math.h"
#include "text/FLabel.h"

namespace game {

/// The small text in a corner of the menus that tells which build is running.
class FVersionLabel final : public text::FLabel {
public:
    static constexpr engine::Vector2 cVersionLabelSize{500.0f, 48.0f};
    static constexpr float cPointSize = 16.0f;

    std::string_view ClassName() const override { return "FVersionLabel"; }
    /// The localised "Version" text with the build's version string.
    static std::string GetVersionString();
    void HandleAddedToStage() override;

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FVersionLabel() : FLabel(text::FFont::DefaultStyle, "", cPointSize, true, true, false) {}
};

}  // namespace game
