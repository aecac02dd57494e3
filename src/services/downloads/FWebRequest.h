#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <utility>

namespace engine {
class WebRequest;
}

namespace game {

/// A call to a web service: a GET or a form POST with key/value parameters, a time limit and a callback when it
/// ends. The runner checks it once a frame; it never blocks a frame.
class FWebRequest : public std::enable_shared_from_this<FWebRequest> {
public:
    enum class RequestTypes { GET = 0, POST = 1 };
    enum class Statuses { Unsent = 0, Waiting = 1, Success = 2, Canceled = 3, TimedOut = 4, Error = 5 };
    using Completion = std::function<void(FWebRequest& request)>;

    static inline std::int64_t DefaultTimeoutMS = 10000;

    /// `keysAndValues` alternates keys and values; an odd count is refused.
    FWebRequest(std::string baseUrl, const std::vector<std::string>& keysAndValues = {});
    static std::shared_ptr<FWebRequest> Get(std::string baseUrl, const std::vector<std::string>& keysAndValues = {});
    static std::shared_ptr<FWebRequest> Post(std::string baseUrl, const std::vector<std::string>& keysAndValues = {});

    void AddParameters(const std::vector<std::string>& keysAndValues);
    /// Setting a key again replaces its value where it stands.
    void AddParameter(const std::string& key, const std::string& value);

    void Send(Completion onComplete);
    void Send();
    /// One step of waiting; true while the request still waits.
    bool Update();
    /// Ends the waiting at the next step, unless the answer has come by then; the transfer runs on.
    void Cancel();

    std::int64_t ElapsedTimeMS() const;
    bool TimedOut() const { return ElapsedTimeMS() > TimeoutMS; }
    bool Success() const { return Status == Statuses::Success; }
    std::optional<std::string> ResponseString() const;
    std::string ErrorString() const;
    /// The address a GET fetches: the base, then the escaped pairs.
    std::string QueryUrl() const;

    static const char* StatusName(Statuses status);

    std::string BaseUrl;
    RequestTypes RequestType = RequestTypes::GET;
    std::int64_t TimeoutMS = DefaultTimeoutMS;
    Completion OnComplete;
    Statuses Status = Statuses::Unsent;

private:
    /// In insertion order.
    std::vector<std::pair<std::string, std::string>> mParameters;
    std::shared_ptr<engine::WebRequest> mLoader;
    std::optional<std::chrono::steady_clock::time_point> mSentAt;
};

/// A web service's error reply: its status and message.
struct FStorageServerResponseError {
    int Status = 0;
    std::string Message;
};

}  // namespace game
