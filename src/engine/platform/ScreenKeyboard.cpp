/*
 * Edits one shared text from typed bytes and key presses, and ignores both unless the status is
 * Visible.
 */
#include "engine/platform/ScreenKeyboard.h"

#include "engine/platform/Utf8.h"

namespace engine {

void ScreenKeyboard::Open(std::string text, Request request) {
    sText = std::move(text);
    sRequest = std::move(request);
    sStatus = Status::Visible;
}

void ScreenKeyboard::Hide() {
    // Done and Canceled are left alone, so the user's answer is not lost.
    if (sStatus == Status::Visible) sStatus = Status::LostFocus;
}

void ScreenKeyboard::TakeText(std::string_view utf8) {
    if (!IsVisible()) return;
    // Control characters are dropped here; Return and Escape act through `TakeKeyPress`.
    for (char c : utf8)
        if (c != '\t' && c != '\x1b' && c != '\r' && c != '\n') sText.push_back(c);
}

void ScreenKeyboard::TakeKeyPress(Key key) {
    if (!IsVisible()) return;
    switch (key) {
        case Key::Backspace: EraseLastCharacter(); break;
        case Key::Return: sStatus = Status::Done; break;
        case Key::Escape: sStatus = Status::Canceled; break;
        default: break;
    }
}

void ScreenKeyboard::EraseLastCharacter() {
    // One character, however many bytes it takes.
    while (!sText.empty() && IsUtf8Continuation(sText.back())) sText.pop_back();
    // The loop took the continuation bytes; this takes the starting byte. For a two-byte "é" each
    // removes one.
    if (!sText.empty()) sText.pop_back();
}

void ScreenKeyboard::Reset() {
    sStatus = Status::LostFocus;
    sText.clear();
    sRequest = {};
}

}  // namespace engine
