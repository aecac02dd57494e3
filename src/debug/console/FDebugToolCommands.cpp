#include "debug/console/FDebugToolCommands.h"

#include "app/FApp.h"
#include "debug/pages/FFPSGraph.h"
#include "debug/pages/FPageDebug.h"
#include "debug/pages/FPageDebugWidgets.h"
#include "debug/panels/FPageDebugDockInside.h"
#include "debug/panels/FPageDebugDockOutside.h"
#include "debug/panels/FPanelHistoryLog.h"
#include "debug/panels/FPanelRecordGameControl.h"
#include "debug/panels/FPanelTextEntry.h"
#include "debug/tools/FDebugLineRenderer.h"
#include "debug/tools/FFileWatcher.h"
#include "debug/tools/FKilnObjectTracker.h"
#include "hud/FHUD.h"
#include "hud/pages/FPageConversationDialog.h"
#include "menus/pages/FPageGenericError.h"
#include "menus/pages/FPageStringPicker.h"
#include "ui2d/Tessera.h"

namespace game {

namespace {

constexpr std::string_view cOwnerKey = "DebugToolCommands";
constexpr engine::Vector2 cRecordPanelOffset{16.0f, 16.0f};
constexpr engine::Color cPointColor{1.0f, 1.0f, 0.0f, 1.0f};
constexpr const char* cTextEntryInstruction = "Type a line and press Enter, or Escape to dismiss it.";
/// A timed conversation bubble stays this long.
constexpr float cBubbleSeconds = 4.0f;
const engine::Color cSpeakerColor{1.0f, 0.78f, 0.35f, 1.0f};

FPageDebug* DebugPage() {
    FHUD* hud = FApp::HUD.Get();
    return hud ? hud->PageDebug.Get() : nullptr;
}

/// The debug page's panel of that name, made by `make` the first time.
template <class T, class Maker>
T* Panel(FPageDebug& page, const char* name, Maker make) {
    if (auto* panel = dynamic_cast<T*>(page.ToolPanel(name))) return panel;
    engine::Ref<T> panel = make();
    page.KeepToolPanel(name, panel);
    return panel.Get();
}

template <class T>
void PushDockPage(const char* name) {
    FHUD* hud = FApp::HUD.Get();
    FPageDebug* page = DebugPage();
    if (!hud || !page) return;
    T* dock = Panel<T>(*page, name, [name] { return engine::Make<T>(name); });
    if (!hud->PageOpen(dock)) hud->PushPage(dock, true, false);
}

/// The history log's owner: an Enter on its empty chat line closes it, and its chat line has the keyboard while it
/// is shown.
void WatchHistoryLog(FPanelHistoryLog& log) {
    ui2d::Tessera* driver = ui2d::Tessera::Instance();
    if (!driver) return;
    driver->SignalUpdate().Add(&log, cOwnerKey,
                               [panel = engine::Weak<FPanelHistoryLog>(&log), hadChat = false]() mutable {
                                   FPanelHistoryLog* self = panel.Get();
                                   ui2d::Tessera* tessera = ui2d::Tessera::Instance();
                                   if (!self || !tessera) return;
                                   self->HackEnterHandled = false;
                                   if (self->IsTurningOff()) self->TurnOff();
                                   const bool chat = self->OnStage() && self->IsChatOn();
                                   if (chat && !hadChat) tessera->AddFocusNode(self->CommandLineEntry());
                                   if (!chat && hadChat) tessera->RemoveFocusNode(self->CommandLineEntry());
                                   hadChat = chat;
                               });
}

}  // namespace

std::vector<core::FConsoleCommandEntry> FDebugToolCommands::Commands() {
    using E = core::FConsoleCommandEntry;
    using P = core::FConsoleParameter;
    const std::string type = "FDebugToolCommands";
    return {
        E::Make(type, "DockInside", "Show the page that tests docking inside a node.", &DockInside),
        E::Make(type, "DockOutside", "Show the page that tests docking outside a node.", &DockOutside),
        E::Make(type, "HistoryLog", "Add a line to the history log and show it.", &HistoryLog,
                {P::WithDefault("text", "")}),
        E::Make(type, "RecordPanel", "Show or hide the recording panel.", &RecordPanel),
        E::Make(type, "TextEntry", "Ask for a line of text.", &TextEntry, {P::WithDefault("title", "Text entry")}),
        E::Make(type, "WatchFile", "Report each change of a file.", &WatchFile, {P::Required("filename")}),
        E::Make(type, "ObjectSample", "Count the loaded engine objects and what is new since the last count.",
                &ObjectSample, {P::WithDefault("comment", "")}),
        E::Make(type, "DebugPoint", "Draw a cross of debug lines at a point of the world.", &DebugPoint,
                {P::Required("x"), P::Required("y"), P::Required("z"), P::WithDefault("size", 1.0f)}),
        E::Make(type, "DebugLinesClear", "Clear the debug lines.", &DebugLinesClear),
        E::Make(type, "FPSGraph", "Show or hide the frame-time graph.", &FPSGraph, {P::WithDefault("show", true)}),
        E::Make(type, "Widgets", "Show the page of widgets that no game page uses yet.", &Widgets),
        E::Make(type, "ErrorBanner", "Show the error banner.", &ErrorBanner,
                {P::WithDefault("text", "Something went wrong.")}),
        E::Make(type, "Conversation", "Show a conversation panel, or a timed bubble when not modal.", &Conversation,
                {P::WithDefault("text", "The harbour lamps went out at dusk."), P::WithDefault("modal", true)}),
        E::Make(type, "StringPicker", "Offer a choice of places.", &StringPicker),
    };
}

void FDebugToolCommands::Register() {
    if (core::FConsoleCore::FindCommand("dockinside")) return;
    core::FConsoleCore::Add(&FDebugToolCommands::Commands);
}

void FDebugToolCommands::DockInside() {
    PushDockPage<FPageDebugDockInside>(cDockInsidePage);
}

void FDebugToolCommands::DockOutside() {
    PushDockPage<FPageDebugDockOutside>(cDockOutsidePage);
}

void FDebugToolCommands::HistoryLog(std::string text) {
    FPageDebug* page = DebugPage();
    if (!page) return;
    FPanelHistoryLog* log = Panel<FPanelHistoryLog>(*page, cHistoryLogPanel, [page] {
        auto made = engine::Make<FPanelHistoryLog>(page);
        WatchHistoryLog(*made);
        return made;
    });
    if (!text.empty()) log->AddOutput(text);
    log->TurnOn(true, true);
}

void FDebugToolCommands::RecordPanel() {
    FPageDebug* page = DebugPage();
    if (!page) return;
    auto* panel =
        Panel<FPanelRecordGameControl>(*page, cRecordPanel, [] { return engine::Make<FPanelRecordGameControl>(); });
    if (panel->HasParent()) {
        panel->Unparent();
        return;
    }
    panel->SetParent(page);
    panel->DockInside(page, ui2d::InnerDock::BottomLeft, FPanelRecordGameControl::cSize, cRecordPanelOffset);
    panel->MarkDirtyRecursive();
}

void FDebugToolCommands::TextEntry(std::string title) {
    FPageDebug* page = DebugPage();
    ui2d::Tessera* driver = ui2d::Tessera::Instance();
    if (!page || !driver) return;
    // A new panel each time, so that the title and the default are the ones asked for now.
    auto panel = engine::Make<FPanelTextEntry>(title, std::string(), cTextEntryInstruction, false);
    page->KeepToolPanel(cTextEntryPanel, panel);
    panel->SetParent(page);
    panel->Layout();
    panel->MarkDirtyRecursive();
    panel->AddHandleDone(panel.Get(), cOwnerKey,
                         [entry = engine::Weak<FPanelTextEntry>(panel.Get())](std::string text, bool dismissed) {
                             FPanelTextEntry* self = entry.Get();
                             if (!self) return;
                             if (dismissed)
                                 core::FConsoleCore::Output("Text entry dismissed");
                             else
                                 core::FConsoleCore::Output("Text entry: " + text);
                             if (ui2d::Tessera* tessera = ui2d::Tessera::Instance())
                                 tessera->RemoveFocusNode(self->Field());
                             self->Close();
                         });
    driver->AddFocusNode(panel->Field());
}

void FDebugToolCommands::WatchFile(std::string filename) {
    if (!FFileWatcher::Started()) FFileWatcher::Init();
    // The console owns these reports for the whole run.
    static const char cReports = 0;
    FFileWatcher::Add(filename, &cReports, cOwnerKey,
                      [filename] { core::FConsoleCore::Output("File changed: " + filename); });
    core::FConsoleCore::Output("Watching " + filename);
}

void FDebugToolCommands::ObjectSample(std::string comment) {
    FKilnObjectTracker* tracker = FApp::KilnObjectTracker.get();
    if (!tracker) {
        core::FConsoleCore::Error("No object tracker: it is made with the profile.");
        return;
    }
    tracker->CreateSample(comment);
    core::FConsoleCore::Output(tracker->CurrentSampleString());
    tracker->DiffSamples();
    core::FConsoleCore::Output(tracker->DiffSampleString());
}

void FDebugToolCommands::DebugPoint(float x, float y, float z, float size) {
    FDebugLineRenderer::Temp()->AddPoint({x, y, z}, size, cPointColor, false);
}

void FDebugToolCommands::DebugLinesClear() {
    FDebugLineRenderer::Temp()->Clear();
}

void FDebugToolCommands::FPSGraph(bool show) {
    // The graph is made only once start-up has marked itself complete; say so rather than do nothing.
    if (!FApp::InitComplete) {
        core::FConsoleCore::Error("The frame-time graph waits for the end of start-up, which has not been marked.");
        return;
    }
    FFPSGraph::Enable(show);
}

void FDebugToolCommands::Widgets() {
    PushDockPage<FPageDebugWidgets>(cWidgetsPage);
}

void FDebugToolCommands::ErrorBanner(std::string text) {
    FPageDebug* page = DebugPage();
    if (!page) return;
    Panel<FPageGenericError>(*page, cErrorBanner, [] { return engine::Make<FPageGenericError>(); })->TurnOnError(text);
}

void FDebugToolCommands::Conversation(std::string text, bool modal) {
    FHUD* hud = FApp::HUD.Get();
    FPageDebug* page = DebugPage();
    if (!hud || !page) return;
    auto* conversation = Panel<FPageConversationDialog>(
        *page, cConversationPage, [] { return engine::Make<FPageConversationDialog>(cConversationPage); });
    if (hud->PageOpen(conversation)) return;
    const auto placement = modal ? FPageConversationDialog::ConversationPlacements::Left
                                 : FPageConversationDialog::ConversationPlacements::Center;
    conversation->SetupData(modal, cBubbleSeconds, "Garrick_Icon_Full.png", "Garrick", cSpeakerColor, text, placement,
                            [] { core::FConsoleCore::Output("Conversation continued"); });
    hud->PushPage(conversation, true, false);
}

void FDebugToolCommands::StringPicker() {
    FHUD* hud = FApp::HUD.Get();
    FPageDebug* page = DebugPage();
    if (!hud || !page) return;
    engine::Ref<FPageStringPicker> picker = FHUD::StartStringPicker();
    page->KeepToolPanel(cStringPickerPage, picker);
    picker->AddChoice("Town", "Vesper", "Where the lamps are lit first.", "Garrick_Icon_Full.png");
    picker->AddChoice("Cistern", "The Cistern", "Below the square, where the water runs.", "Tamsin_Icon_Full.png");
    picker->AddChoice("Cave", "The Under-Wick", "Dark, and not yet open.", "", false);
    picker->SetCurrentChoice("Town");
    picker->AddChoiceChangedEvent([](const std::string& choice) { core::FConsoleCore::Output("Picked " + choice); });
    hud->FinishStringPicker(*picker);
}

}  // namespace game
