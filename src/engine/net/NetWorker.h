#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace engine::detail {

/// One transfer on the network thread. What the network thread learns is kept here under the lock until the
/// owner takes it in.
struct Transfer {
    Transfer();
    ~Transfer();
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    /// The library's handle, set up by the maker before the transfer is started.
    void* easy = nullptr;
    /// Called on the network thread once the transfer has ended.
    std::function<void(Transfer&)> onEnded;

    std::mutex lock;
    std::string incoming;
    std::int64_t contentLength = -1;
    long status = 0;
    bool ended = false;
    bool aborted = false;
    bool networkError = false;
    std::string error;
    /// Ended by a bound on its body or by its deadline, not by the server or the network.
    bool overLimit = false;

    /// The most body bytes it takes in (negative: no bound), and how many came so far.
    std::int64_t maxBodyBytes = -1;
    std::int64_t bodyBytes = 0;
    /// What the receiving side found wrong with the body; the transfer then ends with this as its error.
    std::string refusal;
    /// How long it may run from its start, however steadily bytes come; 0 or less: as long as it likes.
    double deadlineSeconds = 0.0;
    /// Set by whoever runs the transfer (the network thread, or the caller of a blocking one) when it starts it.
    std::chrono::steady_clock::time_point startedAt;

    /// Filled by the network thread; the library writes its own wording of a failure here.
    char errorBuffer[256] = {};
    /// What an upload reads (a mail), and how far it has got.
    std::string upload;
    std::size_t uploadOffset = 0;
    /// The library's lists and forms, freed with the transfer.
    void* headers = nullptr;
    void* recipients = nullptr;
    void* mime = nullptr;
};

/// Sets up a handle with what every transfer shares: certificates verified, the stall and connection limits, the
/// deadline, the error buffer, no signals.
void ConfigureCommon(Transfer& transfer);
/// Whether the library's result means the transfer ran past its deadline (and not that it stalled).
bool EndedByDeadline(const Transfer& transfer, int result);
/// What a transfer that ran past its deadline fails with.
std::string DeadlineError(const Transfer& transfer);
/// Hands a prepared transfer to the network thread, starting it when needed.
void StartTransfer(std::shared_ptr<Transfer> transfer);
/// Stops a transfer that is running; it ends as aborted.
void AbortTransfer(const std::shared_ptr<Transfer>& transfer);
/// Stops every transfer and joins the network thread.
void StopNetworkThread();
/// Describes a transfer's outcome from the library's result code.
std::string DescribeResult(int code, const char* errorBuffer);

}  // namespace engine::detail
