#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct Transfer;
}

/// Takes a response body as it arrives. The engine calls it on the thread that polls the request (the main
/// thread, once a frame), never on its network thread.
class DownloadSink {
public:
    virtual ~DownloadSink() = default;
    /// False stops the transfer, which then fails.
    virtual bool ReceiveData(std::span<const std::uint8_t> data) = 0;
    virtual void ReceiveContentLength(std::int64_t /*length*/) {}
    /// The whole body has arrived.
    virtual void CompleteContent() {}
};

/// How the engine talks to servers: one network thread for every transfer, certificates always verified.
class Net {
public:
    /// Long enough that a caller's own time limit always comes first.
    static constexpr double cDefaultStallSeconds = 120.0;

    /// Far above any reply the game asks for, and far below what a machine can hold.
    static constexpr std::int64_t cDefaultMaxReplyBytes = 64LL * 1024 * 1024;
    /// Long enough for a large file on a slow line.
    static constexpr double cDefaultDeadlineSeconds = 600.0;

    /// A transfer that receives nothing for this long fails; so does a connection that takes this long.
    static void SetStallSeconds(double seconds);
    static double StallSeconds();
    /// The most a request that keeps its body in memory takes in; a longer reply fails it. Negative: no bound.
    static void SetMaxReplyBytes(std::int64_t bytes);
    static std::int64_t MaxReplyBytes();
    /// Every transfer fails once it has run this long, however steadily its bytes come. 0 or less: no deadline.
    static void SetDeadlineSeconds(double seconds);
    static double DeadlineSeconds();
    /// Certificates are checked against the system's roots unless a file of roots is given (for tests).
    static void SetTrustedRoots(std::filesystem::path rootsFile);
    static const std::filesystem::path& TrustedRoots();
    /// Stops every transfer and the network thread; the next transfer starts it again.
    static void Shutdown();
};

/// One HTTP or HTTPS request: a GET, or a POST of a form. It runs on the network thread and never blocks the
/// caller; the caller polls it. A status of 400 or more fails it. Redirects are followed to HTTPS addresses only.
/// The body is bounded (by `Net::MaxReplyBytes` when kept in memory, by `SetMaxBytes` for a sink) and the whole
/// request by `Net::DeadlineSeconds`.
class WebRequest {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    /// A GET; its body goes to `sink` when one is given, else it is kept for `Body`.
    static std::shared_ptr<WebRequest> Get(std::string url, std::shared_ptr<DownloadSink> sink = nullptr);
    /// A POST of the fields as an HTML form.
    static std::shared_ptr<WebRequest> PostForm(std::string url, const Fields& fields);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& Url() const { return mUrl; }
    /// The most body bytes this request takes in, before it is sent; a longer body, or a longer announced length,
    /// fails it. Negative: no bound.
    void SetMaxBytes(std::int64_t bytes);
    void Send();
    /// Stops the transfer; it then counts as failed with "Request aborted".
    void Abort();
    bool IsSent() const { return mSent; }

    /// Each of these first takes in what has arrived since the last call.
    bool IsDone();
    /// Empty while it goes well.
    std::string Error();
    /// Failed without a complete exchange with the server (no answer, a cut, a stall, a bad certificate, a limit).
    bool IsNetworkError();
    /// Failed because its body went past its bound or it ran past its deadline.
    bool IsOverLimit();
    /// The response's status; 0 before one arrived.
    long ResponseCode();
    /// The body so far, when no sink takes it.
    const std::string& Body();
    std::int64_t ReceivedBytes();

    /// Form escaping: letters, digits and "-_.~" stay, a space becomes "+", every other byte "%XX".
    static std::string Escape(std::string_view text);

private:
    WebRequest(std::string url, std::shared_ptr<DownloadSink> sink);
    void Poll();

    std::string mUrl;
    std::shared_ptr<DownloadSink> mSink;
    std::shared_ptr<detail::Transfer> mTransfer;
    std::string mBody;
    std::string mError;
    std::int64_t mReceived = 0;
    long mStatus = 0;
    bool mSent = false;
    bool mDone = false;
    bool mNetworkError = false;
    bool mOverLimit = false;
    bool mLengthGiven = false;
};

}  // namespace engine
