/*
 * Makes HTTP requests whose owner polls for the result. On the network thread ReceiveBody appends
 * arriving bytes to the transfer under its lock; on the owner's side Poll takes them out and adds
 * them to the body or passes them to the sink. The getters for the outcome poll first, so asking
 * for them is what moves a request forward. Send comes once, after the setup, and after mDone is
 * set Poll changes nothing more.
 */
#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include "engine/net/NetWorker.h"

namespace engine {
namespace {

constexpr long cMaxRedirects = 5;
constexpr const char* cWebProtocols = "http,https";
// A redirect never takes a request off an encrypted line, nor onto one that never was.
constexpr const char* cRedirectProtocols = "https";

/// On the network thread, under the transfer's lock: false when the body, or its announced length, passes the
/// bound.
bool WithinBound(detail::Transfer& transfer, std::size_t arriving) {
    transfer.bodyBytes += static_cast<std::int64_t>(arriving);
    // With a bound of 1000, an announced length of 5000 is refused at the first bytes, while an
    // unknown length (-1) passes and only the running count decides.
    const std::int64_t bound = transfer.maxBodyBytes;
    if (bound < 0 || (transfer.bodyBytes <= bound && transfer.contentLength <= bound)) return true;
    transfer.refusal = "the reply is longer than " + std::to_string(bound) + " bytes";
    return false;
}

std::size_t ReceiveBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<detail::Transfer*>(user);
    const std::size_t bytes = size * count;
    std::lock_guard guard(transfer->lock);
    // Returning fewer bytes than were offered makes the library end the transfer; Finish then puts
    // the abort or the refusal in place of its write error.
    if (transfer->aborted) return 0;
    if (transfer->contentLength < 0) {
        curl_off_t length = -1;
        if (curl_easy_getinfo(transfer->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK)
            transfer->contentLength = length;
    }
    if (!WithinBound(*transfer, bytes)) return 0;
    transfer->incoming.append(data, bytes);
    return bytes;
}

bool IsUnreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '~';
}

}  // namespace

WebRequest::WebRequest(std::string url, std::shared_ptr<DownloadSink> sink)
    : mUrl(std::move(url)), mSink(std::move(sink)), mTransfer(std::make_shared<detail::Transfer>()) {
    CURL* easy = mTransfer->easy;
    detail::ConfigureCommon(*mTransfer);
    curl_easy_setopt(easy, CURLOPT_URL, mUrl.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, cWebProtocols);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, cRedirectProtocols);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, cMaxRedirects);
    // A status of 400 or more ends the transfer as failed, which Finish keeps apart from network
    // errors.
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &ReceiveBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, mTransfer.get());
    // Only a reply collected in memory gets the general bound; one that goes to a sink has none
    // unless SetMaxBytes gives it one.
    if (!mSink) mTransfer->maxBodyBytes = Net::MaxReplyBytes();
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, std::shared_ptr<DownloadSink> sink) {
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(url), std::move(sink)));
}

std::shared_ptr<WebRequest> WebRequest::PostForm(std::string url, const Fields& fields) {
    std::shared_ptr<WebRequest> request(new WebRequest(std::move(url), nullptr));
    std::string form;
    for (const auto& [key, value] : fields) {
        if (!form.empty()) form += '&';
        form += Escape(key) + '=' + Escape(value);
    }
    // The library keeps only a pointer to the form, so it has to live in the transfer, unchanged,
    // until sending is over.
    request->mTransfer->upload = std::move(form);
    CURL* easy = request->mTransfer->easy;
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(request->mTransfer->upload.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request->mTransfer->upload.c_str());
    return request;
}

WebRequest::~WebRequest() {
    // The worker holds its own reference, so the transfer outlives this object until it has ended.
    // For one that already has, this does nothing.
    if (mSent) detail::AbortTransfer(mTransfer);
}

void WebRequest::SetMaxBytes(std::int64_t bytes) {
    // Ignored once sent, because the network thread reads the bound from then on.
    if (!mSent) mTransfer->maxBodyBytes = bytes;
}

void WebRequest::Send() {
    if (mSent) return;
    mSent = true;
    detail::StartTransfer(mTransfer);
}

void WebRequest::Abort() {
    if (!mSent || mDone) return;
    detail::AbortTransfer(mTransfer);
    // The outcome is set here without waiting for the network thread, and Poll returns early from
    // now on, so nothing overwrites it.
    mDone = true;
    mNetworkError = true;
    mError = "Request aborted";
}

void WebRequest::Poll() {
    if (!mSent || mDone) return;
    std::string arrived;
    std::int64_t length = -1;
    bool ended = false;
    {
        std::lock_guard guard(mTransfer->lock);
        // Bytes and the ended flag are taken under one lock, so when ended is true the last bytes
        // are in hand too. The sink is called later, with the lock free.
        arrived.swap(mTransfer->incoming);
        length = mTransfer->contentLength;
        mStatus = mTransfer->status;
        ended = mTransfer->ended;
        if (ended) {
            mError = mTransfer->error;
            mNetworkError = mTransfer->networkError;
            mOverLimit = mTransfer->overLimit;
        }
    }
    mReceived += static_cast<std::int64_t>(arrived.size());
    if (!mSink) {
        mBody += arrived;
    } else {
        // The sink hears the length at most once, and before the first data.
        if (!mLengthGiven && length >= 0) {
            mLengthGiven = true;
            mSink->ReceiveContentLength(length);
        }
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(arrived.data());
        if (!arrived.empty() && !mSink->ReceiveData({bytes, arrived.size()})) {
            detail::AbortTransfer(mTransfer);
            mDone = true;
            mNetworkError = true;
            mError = "the received data could not be kept";
            return;
        }
    }
    if (!ended) return;
    mDone = true;
    // Reached only after the last bytes were passed on, and skipped after an error, so a partial
    // download is never completed.
    if (mSink && mError.empty()) mSink->CompleteContent();
}

bool WebRequest::IsDone() {
    Poll();
    return mDone;
}

std::string WebRequest::Error() {
    Poll();
    return mError;
}

bool WebRequest::IsNetworkError() {
    Poll();
    return mNetworkError;
}

bool WebRequest::IsOverLimit() {
    Poll();
    return mOverLimit;
}

long WebRequest::ResponseCode() {
    Poll();
    return mStatus;
}

const std::string& WebRequest::Body() {
    Poll();
    return mBody;
}

std::int64_t WebRequest::ReceivedBytes() {
    Poll();
    return mReceived;
}

std::string WebRequest::Escape(std::string_view text) {
    static constexpr char cHex[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char signedChar : text) {
        // A byte above 127 can be negative as a char, and its shift would then index before the
        // table. As unsigned, '&' (0x26) gives "%26".
        const auto c = static_cast<unsigned char>(signedChar);
        if (IsUnreserved(c)) {
            escaped += static_cast<char>(c);
        } else if (c == ' ') {
            escaped += '+';
        } else {
            escaped += '%';
            escaped += cHex[c >> 4];
            escaped += cHex[c & 0x0F];
        }
    }
    return escaped;
}

}  // namespace engine
