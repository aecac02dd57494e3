#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/GameObject.h"

namespace engine {
class WebRequest;
}

namespace game {

class FDownloadHandlerFile;
class FDownloadRequest;

/// The hidden object that runs file downloads: it numbers each started request, streams it into its file and
/// marks it done or failed when the transfer ends. Misuse is an assertion, answered with -1 or nothing.
class FDownloadRequestManager final : public engine::Component {
public:
    static constexpr const char* cObjectName = "zDownloadRequestManager";

    /// One running transfer.
    struct FKilnDownloadEntry {
        std::shared_ptr<engine::WebRequest> request;
        std::shared_ptr<FDownloadHandlerFile> handler;
        int instanceId = -1;
        engine::TaskHandle monitor;
    };

    /// Makes the hidden object; the first start makes it too when nothing has.
    static void Init();
    static FDownloadRequestManager* Instance();

    static int StartRequest(const std::shared_ptr<FDownloadRequest>& request);
    static void AbortRequest(const std::shared_ptr<FDownloadRequest>& request);
    static int GetDownloadedBytes(const FDownloadRequest* request);

    /// `maxBytes`: the most the body may have (negative: no bound).
    static int WFD_StartDownloadRequest(const std::string& url, const std::string& destFile,
                                        std::int64_t maxBytes = -1);
    static void WFD_DownloadRequestAbort(int instanceId);
    static int WFD_DownloadRequestGetDownloadedBytes(int instanceId);

    static void DownloadRequestSuccess(int instanceId);
    static void DownloadRequestError(int instanceId, std::optional<std::string> error);
    /// The message forms: a JSON object with "InstanceID" (and "Error").
    static void DownloadRequestSuccessMessage(std::string_view json);
    static void DownloadRequestErrorMessage(std::string_view json);

    /// Stops every transfer and forgets every request; ids start again from 0.
    static void Reset();

private:
    static engine::Task Monitor(int instanceId);
    static void EndTransfer(int instanceId);
};

}  // namespace game
