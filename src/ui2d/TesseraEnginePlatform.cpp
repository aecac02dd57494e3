/*
 * Answers the interface driver's questions about window and input by asking the engine's static
 * Screen and Input at the moment of the call, keeping no state in between. The real work is in
 * ToUtf16, which TypedText runs over the engine's UTF-8 text: it decodes one code point at a time,
 * checks it, and writes one or two UTF-16 units. The orientation is worked out from PixelSize
 * rather than asked for.
 */
#include "ui2d/TesseraEnginePlatform.h"

#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"

namespace ui2d {

namespace {
constexpr char16_t cReplacement = u'\uFFFD';
constexpr char32_t cLastCodePoint = 0x10FFFF;
constexpr char32_t cFirstSupplementary = 0x10000;
// These code points are reserved for the halves of UTF-16 pairs, so a UTF-8 sequence that decodes
// to one is malformed.
constexpr char32_t cSurrogateFirst = 0xD800, cSurrogateLast = 0xDFFF;
constexpr char32_t cHighSurrogateBase = 0xD800, cLowSurrogateBase = 0xDC00;
constexpr int cSurrogateShift = 10;
constexpr char32_t cLowSurrogateMask = 0x3FF;

/// Length of the sequence a lead byte starts, with the bits it carries; 0 for a byte that cannot lead.
int SequenceLength(unsigned char lead, char32_t& bits) {
    // The comma stores the payload bits and then returns the length: 0xC3 leaves 3 in bits and
    // returns 2.
    if (lead < 0x80) return bits = lead, 1;
    if ((lead & 0xE0) == 0xC0) return bits = lead & 0x1F, 2;
    if ((lead & 0xF0) == 0xE0) return bits = lead & 0x0F, 3;
    if ((lead & 0xF8) == 0xF0) return bits = lead & 0x07, 4;
    // Continuation bytes (0x80 to 0xBF) and bytes from 0xF8 up end here. 0xC0 and 0xC1 pass as
    // leads and are refused later by Overlong.
    return 0;
}

// Refuses a code point written in more bytes than it needs, such as C0 80 for zero, so that a
// character has a single accepted spelling.
bool Overlong(char32_t code, int length) {
    return (length == 2 && code < 0x80) || (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
}
}  // namespace

std::u16string TesseraEnginePlatform::ToUtf16(std::string_view utf8) {
    std::u16string out;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t code = 0;
        const int length = SequenceLength(static_cast<unsigned char>(utf8[i]), code);
        // The length is checked against the text's end first, so a sequence cut short is refused
        // before the loop could read past it.
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= utf8.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            // Each continuation byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
            code = (code << 6) | (next & 0x3F);
        }
        if (valid)
            valid =
                !Overlong(code, length) && code <= cLastCodePoint && (code < cSurrogateFirst || code > cSurrogateLast);
        if (!valid) {
            out.push_back(cReplacement);
            // Only one byte is skipped, so a good character right after a broken one is not lost:
            // E2 82 41 gives two replacements and then 'A'.
            ++i;
            continue;
        }
        i += static_cast<std::size_t>(length);
        if (code < cFirstSupplementary) {
            out.push_back(static_cast<char16_t>(code));
        } else {
            // Splits the remaining 20 bits into two halves: 0x1F600 becomes 0xF600, then the pair
            // D83D DE00.
            code -= cFirstSupplementary;
            out.push_back(static_cast<char16_t>(cHighSurrogateBase + (code >> cSurrogateShift)));
            out.push_back(static_cast<char16_t>(cLowSurrogateBase + (code & cLowSurrogateMask)));
        }
    }
    return out;
}

engine::Vector2 TesseraEnginePlatform::PixelSize() const {
    return {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
}

ScreenOrientation TesseraEnginePlatform::EngineOrientation() const {
    const engine::Vector2 size = PixelSize();
    // A square window counts as landscape.
    return size.y > size.x ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeRight;
}

bool TesseraEnginePlatform::IsFullScreen() const {
    return engine::Screen::FullScreen();
}

void TesseraEnginePlatform::SetWindowedResolution(int width, int height) {
    engine::Screen::SetResolution(width, height, false);
}

std::u16string TesseraEnginePlatform::TypedText() const {
    return ToUtf16(engine::Input::TypedText());
}

bool TesseraEnginePlatform::TabWentDown() const {
    return engine::Input::KeyDown(engine::Key::Tab);
}

bool TesseraEnginePlatform::EscapeWentDown() const {
    return engine::Input::KeyDown(engine::Key::Escape);
}

bool TesseraEnginePlatform::ShiftHeldWithTab() const {
    return engine::Input::KeyDownWithShift(engine::Key::Tab);
}

engine::Vector2 TesseraEnginePlatform::MousePosition() const {
    return engine::Input::MousePosition();
}

std::vector<engine::Touch> TesseraEnginePlatform::Touches() const {
    return engine::Input::Touches();
}

void TesseraEnginePlatform::SetMultiTouchEnabled(bool enabled) {
    engine::Input::SetMultiTouchEnabled(enabled);
}

bool TesseraEnginePlatform::MouseButtonHeld(int button) const {
    return engine::Input::MouseButton(button);
}

bool TesseraEnginePlatform::MouseButtonWentDown(int button) const {
    return engine::Input::MouseButtonDown(button);
}

bool TesseraEnginePlatform::MouseButtonWentUp(int button) const {
    return engine::Input::MouseButtonUp(button);
}

std::vector<engine::PointerEvent> TesseraEnginePlatform::PointerEvents() const {
    return engine::Input::PointerEvents();
}

float TesseraEnginePlatform::MouseWheel() const {
    return engine::Input::MouseWheel();
}

}  // namespace ui2d
