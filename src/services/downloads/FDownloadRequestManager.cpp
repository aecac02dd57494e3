/*
 * Runs file downloads on two tables keyed by one number: requests whose outcome is still awaited,
 * and transfers still running. StartRequest launches a transfer together with a Monitor task,
 * which polls it from frame to frame, reports through DownloadRequestSuccess or
 * DownloadRequestError and then lets EndTransfer clean up. An abort reports an error by the same
 * route without waiting for the Monitor. The tables have no lock; what happens on the network
 * thread is picked up by polling.
 */
#include "services/downloads/FDownloadRequestManager.h"

#include <nlohmann/json.hpp>

#include "core/FAssert.h"
#include "engine/net/WebRequest.h"
#include "services/downloads/FDownloadHandlerFile.h"
#include "services/downloads/FDownloadRequest.h"

namespace game {
namespace {

// A number leaves pending when its outcome is reported, and leaves transfers just afterwards in
// EndTransfer, so the two tables differ for a moment.
struct Downloads {
    std::map<int, std::shared_ptr<FDownloadRequest>> pending;
    std::map<int, FDownloadRequestManager::FKilnDownloadEntry> transfers;
    // The last number given out. It is raised before use, so the first download gets 0 and a
    // negative number can mean "not started".
    int nextInstanceId = -1;
    // Held weakly because the engine owns the component and may destroy it; Instance() checks for
    // that.
    engine::Weak<FDownloadRequestManager> instance;
};

Downloads& State() {
    static Downloads downloads;
    return downloads;
}

// Parses with exceptions turned off, so bad text gives a discarded value instead of a throw. The
// callers index the result as a const object, where a missing key is not allowed, so "InstanceID"
// is checked here. It must be a whole number: 3 passes, while 3.0 and "3" give nullopt.
std::optional<nlohmann::json> ParseObject(std::string_view json) {
    auto parsed = nlohmann::json::parse(json, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("InstanceID") ||
        !parsed["InstanceID"].is_number_integer())
        return std::nullopt;
    return parsed;
}

}  // namespace

// Can be called again at no cost: a living component is kept, and a destroyed one is replaced.
void FDownloadRequestManager::Init() {
    FDownloadRequestManager* existing = State().instance.Get();
    if (existing && !existing->IsDestroyed()) return;
    engine::Ref<engine::GameObject> holder = engine::GameObject::Create(cObjectName);
    holder->DontDestroyOnLoad();
    State().instance = holder->AddComponent<FDownloadRequestManager>();
}

// Null before Init and after the object is destroyed, so code that needs the component calls Init
// first.
FDownloadRequestManager* FDownloadRequestManager::Instance() {
    FDownloadRequestManager* instance = State().instance.Get();
    return instance && !instance->IsDestroyed() ? instance : nullptr;
}

// Monitors are stopped before the tables are emptied, since a Monitor that resumed later would
// look up an entry that is gone. Requests still pending are marked neither failed nor successful.
void FDownloadRequestManager::Reset() {
    Downloads& state = State();
    for (auto& [id, transfer] : state.transfers) {
        transfer.monitor.Stop();
        if (transfer.request) transfer.request->Abort();
    }
    // This has to come before the state is replaced, because Instance() reads the weak handle kept
    // in it.
    if (FDownloadRequestManager* instance = Instance()) instance->Go().Destroy();
    state = Downloads{};
}

// ---- Starting and stopping ----

int FDownloadRequestManager::StartRequest(const std::shared_ptr<FDownloadRequest>& request) {
    if (!request) {
        core::FAssert::Fail("Trying to start null request");
        return -1;
    }
    // A number of 0 or more marks a request as started, so the same object cannot be started
    // twice.
    if (request->InstanceID >= 0) {
        core::FAssert::Fail("Trying to start a request that's already started");
        return -1;
    }
    const int id = WFD_StartDownloadRequest(request->Url, request->DestFilename, request->MaxBytes);
    if (State().pending.count(id)) {
        core::FAssert::Fail("Already tracking a request with this instance ID");
        return -1;
    }
    // From here the table shares ownership, so the request lives until its outcome even if the
    // caller lets go. The number is only returned, not written into the request; AbortRequest and
    // GetDownloadedBytes look it up through InstanceID.
    State().pending[id] = request;
    return id;
}

int FDownloadRequestManager::WFD_StartDownloadRequest(const std::string& url, const std::string& destFile,
                                                      std::int64_t maxBytes) {
    // Makes sure that the Instance() used below to start the task is not null.
    Init();
    FKilnDownloadEntry transfer;
    transfer.handler = FDownloadHandlerFile::Create(destFile);
    transfer.request = engine::WebRequest::Get(url, transfer.handler);
    transfer.request->SetMaxBytes(maxBytes);
    const int id = ++State().nextInstanceId;
    transfer.instanceId = id;
    // The entry must be in the table before the task starts, because Monitor fetches its request
    // from there. The handle is then stored in the table's copy, not in the local one.
    State().transfers[id] = transfer;
    State().transfers[id].monitor = Instance()->StartTask(Monitor(id));
    return id;
}

engine::Task FDownloadRequestManager::Monitor(int instanceId) {
    // Its own shared pointer keeps the web request alive across the waits, whatever happens to the
    // table entry.
    std::shared_ptr<engine::WebRequest> request = State().transfers[instanceId].request;
    request->Send();
    // The outcome is heard on a later frame, never inside the call that starts the transfer: a short transfer can
    // end on the network thread before this first step returns, and until the start has returned nobody tracks
    // the request under its number, nor does the transfer's entry hold its monitor.
    // The transfer ends on the network thread, so its outcome is read only once it is done: asked before, its error
    // text could be read empty and its failure seen a moment later, or a failure be taken for success.
    do {
        co_await engine::NextFrame();
    } while (!request->IsDone());
    const std::string error = request->Error();
    // What a bound or the deadline cut off is no file at all; it goes before anybody hears of the failure.
    if (request->IsOverLimit()) State().transfers.at(instanceId).handler->Discard();
    // Either sign is enough for a failure: a network error without any text still fails the
    // download, with an empty message.
    if (!error.empty() || request->IsNetworkError())
        DownloadRequestError(instanceId, error);
    else
        DownloadRequestSuccess(instanceId);
    // Comes after the report, so a byte count asked for by number during the report still finds
    // the transfer.
    EndTransfer(instanceId);
}

void FDownloadRequestManager::EndTransfer(int instanceId) {
    auto found = State().transfers.find(instanceId);
    if (found == State().transfers.end()) return;
    // Moved out and erased before the clean-up calls, so a look-up made during them finds nothing,
    // and a second call for the same number returns early.
    FKilnDownloadEntry transfer = std::move(found->second);
    State().transfers.erase(found);
    if (transfer.handler) transfer.handler->Dispose();
    if (transfer.request) transfer.request->Abort();
}

void FDownloadRequestManager::AbortRequest(const std::shared_ptr<FDownloadRequest>& request) {
    if (!request) {
        core::FAssert::Fail("Trying to abort null request");
        return;
    }
    if (!State().pending.count(request->InstanceID)) {
        core::FAssert::Fail("Trying to abort request with invalid instance ID");
        return;
    }
    WFD_DownloadRequestAbort(request->InstanceID);
    // Usually the error report has already removed this entry and the erase does nothing. It
    // matters when no transfer was found under the number.
    State().pending.erase(request->InstanceID);
}

void FDownloadRequestManager::WFD_DownloadRequestAbort(int instanceId) {
    auto found = State().transfers.find(instanceId);
    if (found == State().transfers.end()) return;
    // Copied out because EndTransfer erases the entry that holds it. Without the stop at the end,
    // the Monitor would wake on a later frame and report a second outcome.
    engine::TaskHandle monitor = found->second.monitor;
    found->second.request->Abort();
    DownloadRequestError(instanceId, "Request aborted");
    EndTransfer(instanceId);
    monitor.Stop();
}

// ---- Progress and completion ----

int FDownloadRequestManager::GetDownloadedBytes(const FDownloadRequest* request) {
    if (!request) {
        core::FAssert::Fail("Can't look up null request");
        return -1;
    }
    if (request->InstanceID < 0) {
        core::FAssert::Fail("Trying to get downloaded bytes for request with invalid instance ID");
        return -1;
    }
    return WFD_DownloadRequestGetDownloadedBytes(request->InstanceID);
}

// Gives 0 both when nothing has arrived and when the transfer has already ended, so 0 says nothing
// about the final size; misuse gives -1 in GetDownloadedBytes.
int FDownloadRequestManager::WFD_DownloadRequestGetDownloadedBytes(int instanceId) {
    auto found = State().transfers.find(instanceId);
    if (found == State().transfers.end() || !found->second.handler) return 0;
    // Takes in what has arrived, so that the count is as fresh as the network thread's.
    found->second.request->IsDone();
    return found->second.handler->DownloadedBytes();
}

void FDownloadRequestManager::DownloadRequestSuccess(int instanceId) {
    auto found = State().pending.find(instanceId);
    if (found == State().pending.end()) {
        core::FAssert::Fail("Could not find instance id: " + std::to_string(instanceId));
        return;
    }
    // Copied before the erase, as the table may hold the last reference. With the entry gone
    // first, a second report for this number ends in the assertion above.
    std::shared_ptr<FDownloadRequest> request = found->second;
    State().pending.erase(found);
    request->SetSuccess();
}

// Failures and aborts both arrive here. As with success, the entry is removed before the request
// is marked, so each number is reported once.
void FDownloadRequestManager::DownloadRequestError(int instanceId, std::optional<std::string> error) {
    auto found = State().pending.find(instanceId);
    if (found == State().pending.end()) {
        core::FAssert::Fail("Error reported for invalid instance ID: " + std::to_string(instanceId));
        return;
    }
    std::shared_ptr<FDownloadRequest> request = found->second;
    State().pending.erase(found);
    request->SetError(std::move(error));
}

void FDownloadRequestManager::DownloadRequestSuccessMessage(std::string_view json) {
    const auto parsed = ParseObject(json);
    if (!parsed) {
        core::FAssert::Fail("Could not parse DownloadRequestSuccess parameters");
        return;
    }
    DownloadRequestSuccess((*parsed)["InstanceID"].get<int>());
}

void FDownloadRequestManager::DownloadRequestErrorMessage(std::string_view json) {
    const auto parsed = ParseObject(json);
    if (!parsed) {
        core::FAssert::Fail("Could not parse DownloadRequestError parameters");
        return;
    }
    // Stays without a value when "Error" is absent or not a string; the request still fails, only
    // without a message.
    std::optional<std::string> error;
    if (parsed->contains("Error") && (*parsed)["Error"].is_string()) error = (*parsed)["Error"].get<std::string>();
    DownloadRequestError((*parsed)["InstanceID"].get<int>(), std::move(error));
}

}  // namespace game
