#pragma once

#include <string>
#include <vector>

#include "core/FConsoleCore.h"

namespace game {

/// The console's way into the debug tools that nothing else opens: the docking test pages, the history log,
/// recording and text-entry panels, the file watcher, the object census, the debug lines, the frame-time graph,
/// and the widgets and pages that no game page uses yet. The HUD registers
/// them with the debug page, so they exist only with the debug tools on.
class FDebugToolCommands {
public:
    static constexpr const char* cDockInsidePage = "PageDebugDockInside";
    static constexpr const char* cDockOutsidePage = "PageDebugDockOutside";
    static constexpr const char* cHistoryLogPanel = "PanelHistoryLog";
    static constexpr const char* cRecordPanel = "PanelRecordGameControl";
    static constexpr const char* cTextEntryPanel = "FPanelTextEntry";
    static constexpr const char* cWidgetsPage = "PageDebugWidgets";
    static constexpr const char* cErrorBanner = "GenericError";
    static constexpr const char* cConversationPage = "PageDebugConversation";
    static constexpr const char* cStringPickerPage = "PageDebugStringPicker";

    static std::vector<core::FConsoleCommandEntry> Commands();
    /// Adds the commands to the console once per run.
    static void Register();

    static void DockInside();
    static void DockOutside();
    /// Writes a line into the history log, when given, and shows the log with its chat line.
    static void HistoryLog(std::string text);
    /// Shows the recording panel when hidden and hides it when shown.
    static void RecordPanel();
    /// Asks for a line of text and writes the answer to the console.
    static void TextEntry(std::string title);
    /// Writes a line to the console whenever the file changes.
    static void WatchFile(std::string filename);
    /// Counts the loaded engine objects and writes the count and what is new since the last one.
    static void ObjectSample(std::string comment);
    /// A cross of debug lines at a point of the world.
    static void DebugPoint(float x, float y, float z, float size);
    static void DebugLinesClear();
    /// Shows or hides the frame-time graph in the bottom-left corner.
    static void FPSGraph(bool show);
    /// Shows the page of widgets that no game page uses yet.
    static void Widgets();
    /// Shows the error banner with a text for its two seconds.
    static void ErrorBanner(std::string text);
    /// Shows a conversation panel with a text, modal with a continue button or as a timed bubble.
    static void Conversation(std::string text, bool modal);
    /// Offers three places to choose from and writes the choice to the console.
    static void StringPicker();
};

}  // namespace game
