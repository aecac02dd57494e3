#pragma once

#include <string>
#include <string_view>

#include "ui2d/ITesseraPlatform.h"

namespace ui2d {

/// The interface driver's view of the engine's own window and input: the desktop has no device orientation, so
/// the screen model guesses landscape from the window's shape.
class TesseraEnginePlatform final : public ITesseraPlatform {
public:
    engine::Vector2 PixelSize() const override;
    ScreenOrientation DeviceOrientation() const override { return ScreenOrientation::Unknown; }
    ScreenOrientation EngineOrientation() const override;
    bool IsFullScreen() const override;
    void SetWindowedResolution(int width, int height) override;
    std::u16string TypedText() const override;
    bool TabWentDown() const override;
    bool EscapeWentDown() const override;
    bool ShiftHeldWithTab() const override;
    engine::Vector2 MousePosition() const override;
    std::vector<engine::Touch> Touches() const override;
    void SetMultiTouchEnabled(bool enabled) override;
    bool MouseButtonHeld(int button) const override;
    bool MouseButtonWentDown(int button) const override;
    bool MouseButtonWentUp(int button) const override;
    std::vector<engine::PointerEvent> PointerEvents() const override;
    float MouseWheel() const override;

    /// UTF-8 to UTF-16; a malformed sequence becomes U+FFFD.
    static std::u16string ToUtf16(std::string_view utf8);
};

}  // namespace ui2d
