#pragma once

#include <string>
#include <string_view>

#include "engine/platform/Key.h"

namespace engine {

/// How a text field asks for the on-screen keyboard; a desktop shows no layout, but the request is kept for callers.
struct KeyboardRequest {
    int type = 0;
    bool autocorrect = false;
    bool multiline = false;
    bool secure = false;
    bool alert = false;
    std::string placeholder;
};

/// The stand-in for a phone's on-screen keyboard. While it is open it takes every key, press and release, and the
/// game sees none of them: typed text and Backspace edit its text, Return finishes it, Escape cancels it.
class ScreenKeyboard {
public:
    enum class Status { Visible, Done, Canceled, LostFocus };

    using Request = KeyboardRequest;

    static void Open(std::string text, Request request = {});
    /// Closes the keyboard without the user finishing or cancelling it.
    static void Hide();
    static bool IsVisible() { return sStatus == Status::Visible; }
    /// Done and Canceled stay readable after the keyboard has closed, until the next Open.
    static Status GetStatus() { return sStatus; }
    static const std::string& Text() { return sText; }
    static void SetText(std::string text) { sText = std::move(text); }
    static const Request& CurrentRequest() { return sRequest; }

    /// The input pump hands over what the keyboard takes while it is visible.
    static void TakeText(std::string_view utf8);
    static void TakeKeyPress(Key key);
    static void Reset();

private:
    static void EraseLastCharacter();

    static inline Status sStatus = Status::LostFocus;
    static inline std::string sText;
    static inline Request sRequest;
};

}  // namespace engine
