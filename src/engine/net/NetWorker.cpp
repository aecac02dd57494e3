/*
 * Runs transfers on one background thread and keeps the settings they share. A caller prepares a
 * Transfer with ConfigureCommon and hands it to StartTransfer, which queues it and wakes the
 * thread; the loop there gives it to libcurl, drives it, and ends it as finished, overdue or
 * aborted. The outcome is written under the transfer's own lock, and onEnded runs after that lock
 * is released. The thread starts with the first request, and StopNetworkThread ends whatever is
 * left and joins it.
 */
#include "engine/net/NetWorker.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <cmath>
#include <map>
#include <thread>
#include <vector>

#include "engine/net/WebRequest.h"

namespace engine {
namespace {

constexpr int cPollMilliseconds = 100;
constexpr long cLowestSpeedBytesPerSecond = 1;
constexpr double cMillisecondsPerSecond = 1000.0;

// ConfigureCommon reads the stall limit, the deadline and the roots while a transfer is being set
// up, so a change reaches only transfers prepared after it.
double sStallSeconds = Net::cDefaultStallSeconds;
std::int64_t sMaxReplyBytes = Net::cDefaultMaxReplyBytes;
double sDeadlineSeconds = Net::cDefaultDeadlineSeconds;
std::filesystem::path sTrustedRoots;
std::mutex sSettingsLock;

// Each Transfer's constructor comes through here, so the library is set up before a worker, which
// needs a transfer to start, makes its multi handle.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

/// The network thread: one multi handle that runs every transfer, woken when one is added or aborted.
class Worker {
public:
    Worker() : mMulti(curl_multi_init()), mThread([this] { Loop(); }) {}
    ~Worker() {
        {
            std::lock_guard guard(mLock);
            mStop = true;
        }
        // Cuts the loop's poll short, so that it sees mStop at once. The handle may be cleaned up
        // only after the join, because the loop still removes its transfers from it on the way
        // out.
        curl_multi_wakeup(mMulti);
        mThread.join();
        curl_multi_cleanup(mMulti);
    }

    void Add(std::shared_ptr<detail::Transfer> transfer) {
        {
            std::lock_guard guard(mLock);
            mToAdd.push_back(std::move(transfer));
        }
        curl_multi_wakeup(mMulti);
    }
    void Abort(std::shared_ptr<detail::Transfer> transfer) {
        {
            std::lock_guard guard(mLock);
            mToAbort.push_back(std::move(transfer));
        }
        curl_multi_wakeup(mMulti);
    }

private:
    void Loop() {
        for (;;) {
            if (!TakeRequests()) break;
            int stillRunning = 0;
            curl_multi_perform(mMulti, &stillRunning);
            int queued = 0;
            while (CURLMsg* message = curl_multi_info_read(mMulti, &queued))
                if (message->msg == CURLMSG_DONE) Finish(message->easy_handle, message->data.result);
            EndOverdue();
            // Sleeps until there is traffic or a wakeup, but at most 100 ms, which also bounds how
            // late EndOverdue notices a passed deadline.
            curl_multi_poll(mMulti, nullptr, 0, cPollMilliseconds, nullptr);
        }
        // Works on a copy, because EndAborted erases from mRunning, which would break a loop over
        // the map itself.
        std::vector<std::shared_ptr<detail::Transfer>> left;
        for (auto& [easy, transfer] : mRunning) left.push_back(transfer);
        for (auto& transfer : left) EndAborted(transfer);
        std::lock_guard guard(mLock);
        // Transfers that were queued but never given to the library are ended too, so that their
        // onEnded is still called.
        for (auto& transfer : mToAdd) MarkAborted(*transfer);
        mToAdd.clear();
    }

    /// False once the thread is to stop.
    bool TakeRequests() {
        // The queues are swapped out under the lock and worked through without it, so that Add and
        // Abort never wait for the library.
        std::vector<std::shared_ptr<detail::Transfer>> toAdd, toAbort;
        {
            std::lock_guard guard(mLock);
            if (mStop) return false;
            toAdd.swap(mToAdd);
            toAbort.swap(mToAbort);
        }
        for (auto& transfer : toAdd) {
            // Before the library starts its own clock, so that its deadline never comes before ours.
            transfer->startedAt = std::chrono::steady_clock::now();
            if (curl_multi_add_handle(mMulti, transfer->easy) != CURLM_OK) {
                MarkFailed(*transfer, "could not start the transfer");
                continue;
            }
            // This reference keeps the transfer, and with it the easy handle, alive while the
            // library uses it, even if the owner lets go.
            mRunning[transfer->easy] = transfer;
        }
        // Comes after the additions, so that a transfer queued and aborted in the same round is
        // already in mRunning. One that is no longer there has ended, and its abort is dropped.
        for (auto& transfer : toAbort)
            if (mRunning.count(transfer->easy)) EndAborted(transfer);
        return true;
    }

    void Finish(CURL* easy, CURLcode result) {
        auto found = mRunning.find(easy);
        if (found == mRunning.end()) return;
        std::shared_ptr<detail::Transfer> transfer = found->second;
        mRunning.erase(found);
        curl_multi_remove_handle(mMulti, easy);
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        {
            std::lock_guard guard(transfer->lock);
            transfer->status = status;
            // The order of the cases matters. ReceiveBody stops an aborted or refused transfer by
            // taking no bytes, which the library reports as a mere write error, so the real reason
            // has to be looked for before the result code.
            if (transfer->aborted) {
                transfer->error = "Request aborted";
                transfer->networkError = true;
            } else if (!transfer->refusal.empty()) {
                transfer->error = transfer->refusal;
                transfer->networkError = true;
                transfer->overLimit = true;
            } else if (detail::EndedByDeadline(*transfer, result)) {
                transfer->error = detail::DeadlineError(*transfer);
                transfer->networkError = true;
                transfer->overLimit = true;
            } else if (result != CURLE_OK) {
                transfer->error = detail::DescribeResult(result, transfer->errorBuffer);
                // With this code the server did answer, for example with a 404: the request has an
                // error text but does not count as a network failure.
                transfer->networkError = result != CURLE_HTTP_RETURNED_ERROR;
            }
            transfer->ended = true;
        }
        // Called with the lock released, because the callback may take it itself, as the one in
        // SmtpClient::SendAsync does, and std::mutex cannot be locked twice by one thread.
        if (transfer->onEnded) transfer->onEnded(*transfer);
    }

    /// Ends every transfer that has run past its deadline, however steadily its bytes still come.
    void EndOverdue() {
        // Finish has already taken out the transfers that completed in this pass, so a reply that
        // came in just in time is not reported as overdue. The late ones are collected first,
        // since ending them erases from the map.
        const auto now = std::chrono::steady_clock::now();
        std::vector<std::shared_ptr<detail::Transfer>> overdue;
        for (auto& [easy, transfer] : mRunning) {
            const double deadline = transfer->deadlineSeconds;
            if (deadline > 0.0 && std::chrono::duration<double>(now - transfer->startedAt).count() > deadline)
                overdue.push_back(transfer);
        }
        for (auto& transfer : overdue) {
            mRunning.erase(transfer->easy);
            curl_multi_remove_handle(mMulti, transfer->easy);
            MarkFailed(*transfer, detail::DeadlineError(*transfer), true);
        }
    }

    void EndAborted(std::shared_ptr<detail::Transfer> transfer) {
        mRunning.erase(transfer->easy);
        curl_multi_remove_handle(mMulti, transfer->easy);
        MarkAborted(*transfer);
    }
    static void MarkAborted(detail::Transfer& transfer) { MarkFailed(transfer, "Request aborted"); }
    static void MarkFailed(detail::Transfer& transfer, std::string why, bool overLimit = false) {
        {
            std::lock_guard guard(transfer.lock);
            // The first outcome stands: a transfer that has ended keeps its error, and onEnded is
            // not called a second time.
            if (transfer.ended) return;
            transfer.aborted = true;
            transfer.networkError = true;
            transfer.error = std::move(why);
            transfer.overLimit = overLimit;
            transfer.ended = true;
        }
        if (transfer.onEnded) transfer.onEnded(transfer);
    }

    CURLM* mMulti;
    // Guards mStop and the two queues. mRunning needs no lock, as only the network thread touches
    // it.
    std::mutex mLock;
    bool mStop = false;
    std::vector<std::shared_ptr<detail::Transfer>> mToAdd;
    std::vector<std::shared_ptr<detail::Transfer>> mToAbort;
    std::map<CURL*, std::shared_ptr<detail::Transfer>> mRunning;
    // Declared last, so that the lock, the flag and the queues are constructed before the thread
    // starts to use them.
    std::thread mThread;
};

std::mutex sWorkerLock;
std::unique_ptr<Worker> sWorker;

// Makes the worker on first use, and a new one when a request comes after StopNetworkThread.
Worker& TheWorker() {
    std::lock_guard guard(sWorkerLock);
    if (!sWorker) sWorker = std::make_unique<Worker>();
    return *sWorker;
}

}  // namespace

void Net::SetStallSeconds(double seconds) {
    std::lock_guard guard(sSettingsLock);
    sStallSeconds = seconds;
}

double Net::StallSeconds() {
    std::lock_guard guard(sSettingsLock);
    return sStallSeconds;
}

void Net::SetMaxReplyBytes(std::int64_t bytes) {
    std::lock_guard guard(sSettingsLock);
    sMaxReplyBytes = bytes;
}

std::int64_t Net::MaxReplyBytes() {
    std::lock_guard guard(sSettingsLock);
    return sMaxReplyBytes;
}

void Net::SetDeadlineSeconds(double seconds) {
    std::lock_guard guard(sSettingsLock);
    sDeadlineSeconds = seconds;
}

double Net::DeadlineSeconds() {
    std::lock_guard guard(sSettingsLock);
    return sDeadlineSeconds;
}

void Net::SetTrustedRoots(std::filesystem::path rootsFile) {
    std::lock_guard guard(sSettingsLock);
    sTrustedRoots = std::move(rootsFile);
}

const std::filesystem::path& Net::TrustedRoots() {
    std::lock_guard guard(sSettingsLock);
    return sTrustedRoots;
}

void Net::Shutdown() {
    detail::StopNetworkThread();
}

namespace detail {

Transfer::Transfer() {
    GlobalInit();
    easy = curl_easy_init();
}

Transfer::~Transfer() {
    // The handle goes first, because it still points at the lists and the form freed below.
    curl_easy_cleanup(static_cast<CURL*>(easy));
    curl_slist_free_all(static_cast<curl_slist*>(headers));
    curl_slist_free_all(static_cast<curl_slist*>(recipients));
    curl_mime_free(static_cast<curl_mime*>(mime));
}

void ConfigureCommon(Transfer& transfer) {
    CURL* easy = transfer.easy;
    const double stall = Net::StallSeconds();
    // Keeps the library from using signals for its timeouts, which would not suit a program with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    const std::filesystem::path roots = Net::TrustedRoots();
    // Without a roots file the library's own default certificates stay in force.
    if (!roots.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, roots.c_str());
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(stall * cMillisecondsPerSecond));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, cLowestSpeedBytesPerSecond);
    // This option takes whole seconds, so the limit is rounded up: a stall of 2.5 s gives 2500 ms
    // to connect, but 3 s below one byte per second.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(std::ceil(stall)));
    transfer.deadlineSeconds = Net::DeadlineSeconds();
    // The library holds the deadline too, so that a transfer run on the caller's thread (a blocking mail) keeps it.
    if (transfer.deadlineSeconds > 0.0)
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                         static_cast<long>(std::ceil(transfer.deadlineSeconds * cMillisecondsPerSecond)));
}

// With a deadline of 30 s, a transfer that stalls out after 12 s gives false, while one that ended
// at 29.995 s gives true thanks to the slack.
bool EndedByDeadline(const Transfer& transfer, int result) {
    if (result != CURLE_OPERATION_TIMEDOUT || transfer.deadlineSeconds <= 0.0) return false;
    // The stall and connection limits end a transfer with the same code, but earlier. The library's clock may run
    // a hair apart from ours.
    constexpr double cClockSlackSeconds = 0.01;
    const auto ran = std::chrono::steady_clock::now() - transfer.startedAt;
    return std::chrono::duration<double>(ran).count() + cClockSlackSeconds >= transfer.deadlineSeconds;
}

std::string DeadlineError(const Transfer& transfer) {
    return fmt::format("no complete reply within {:g} s", transfer.deadlineSeconds);
}

void StartTransfer(std::shared_ptr<Transfer> transfer) {
    TheWorker().Add(std::move(transfer));
}

void AbortTransfer(const std::shared_ptr<Transfer>& transfer) {
    {
        std::lock_guard guard(transfer->lock);
        if (transfer->ended) return;
        // Set at once on the caller's thread, so that ReceiveBody turns away further bytes even
        // before the network thread takes up the abort.
        transfer->aborted = true;
    }
    TheWorker().Abort(transfer);
}

void StopNetworkThread() {
    std::unique_ptr<Worker> worker;
    {
        std::lock_guard guard(sWorkerLock);
        // Only the pointer is moved under the lock. The worker is destroyed, and its thread
        // joined, after the lock is released, so a callback still running there can take it.
        worker = std::move(sWorker);
    }
}

std::string DescribeResult(int code, const char* errorBuffer) {
    const auto result = static_cast<CURLcode>(code);
    std::string text = curl_easy_strerror(result);
    if (errorBuffer && *errorBuffer) text += std::string(": ") + errorBuffer;
    return text;
}

}  // namespace detail
}  // namespace engine
