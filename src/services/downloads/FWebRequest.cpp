/*
 * Builds a GET or form POST from a base address and ordered parameters, sends it, and follows its
 * status until an answer, the time limit or a cancel ends it. Send passes the request to the
 * runner, whose task calls Update from frame to frame; Update settles the status and then runs the
 * callback. Sending needs an object owned by a shared pointer, as Get and Post create it, and
 * works only from the Unsent status.
 */
#include "services/downloads/FWebRequest.h"

#include "core/FArgumentError.h"
#include "core/FAssert.h"
#include "core/FLog.h"
#include "engine/net/WebRequest.h"
#include "services/downloads/FWebRequestRunner.h"

namespace game {

FWebRequest::FWebRequest(std::string baseUrl, const std::vector<std::string>& keysAndValues)
    : BaseUrl(std::move(baseUrl)) {
    AddParameters(keysAndValues);
}

std::shared_ptr<FWebRequest> FWebRequest::Get(std::string baseUrl, const std::vector<std::string>& keysAndValues) {
    return std::make_shared<FWebRequest>(std::move(baseUrl), keysAndValues);
}

std::shared_ptr<FWebRequest> FWebRequest::Post(std::string baseUrl, const std::vector<std::string>& keysAndValues) {
    auto request = std::make_shared<FWebRequest>(std::move(baseUrl), keysAndValues);
    request->RequestType = RequestTypes::POST;
    return request;
}

void FWebRequest::AddParameters(const std::vector<std::string>& keysAndValues) {
    // Checked before anything is added, so a refused list leaves the parameters unchanged. The
    // constructor throws in the same case.
    if (keysAndValues.size() % 2 != 0) throw core::FArgumentError("Must pass key/value pairs", "keysAndValues");
    for (std::size_t i = 0; i < keysAndValues.size(); i += 2) AddParameter(keysAndValues[i], keysAndValues[i + 1]);
}

// Order is kept: a=1, b=2 and then a=3 gives a=3, b=2.
void FWebRequest::AddParameter(const std::string& key, const std::string& value) {
    for (auto& [existing, old] : mParameters)
        if (existing == key) {
            old = value;
            return;
        }
    mParameters.emplace_back(key, value);
}

// The first pair is always joined with '?', so BaseUrl must not carry a query of its own. Only the
// pairs are escaped; without pairs the base is returned as it is.
std::string FWebRequest::QueryUrl() const {
    std::string url = BaseUrl;
    for (std::size_t i = 0; i < mParameters.size(); ++i) {
        url += i == 0 ? '?' : '&';
        url +=
            engine::WebRequest::Escape(mParameters[i].first) + '=' + engine::WebRequest::Escape(mParameters[i].second);
    }
    return url;
}

void FWebRequest::Send(Completion onComplete) {
    // Stored before sending, so it is in place by the first Update.
    OnComplete = std::move(onComplete);
    Send();
}

void FWebRequest::Send() {
    if (Status != Statuses::Unsent) {
        core::FAssert::Fail(std::string("Trying to start request, but status is: ") + StatusName(Status));
        return;
    }
    Status = Statuses::Waiting;
    mLoader = RequestType == RequestTypes::POST ? engine::WebRequest::PostForm(BaseUrl, mParameters)
                                                : engine::WebRequest::Get(QueryUrl());
    mLoader->Send();
    // Set before the runner takes over, because Update measures the time limit from here.
    mSentAt = std::chrono::steady_clock::now();
    // The runner's task shares ownership, so the callback still comes if the caller drops its
    // pointer.
    FWebRequestRunner::Instance().AddRequest(shared_from_this());
}

// A finished transfer wins over the time limit, and both win over a cancel. With a limit of 10000,
// a request still waits at 10000 ms and times out at 10001. A canceled one skips every branch and
// goes straight to the callback, which therefore has to check the status.
bool FWebRequest::Update() {
    // Asked only once the transfer is done: it ends on the network thread, so an error read first and found empty
    // could be followed by a done that had failed.
    if (mLoader && mLoader->IsDone()) {
        Status = mLoader->Error().empty() ? Statuses::Success : Statuses::Error;
        if (mLoader->IsOverLimit()) core::FLog::Error("Web request to " + BaseUrl + " stopped: " + mLoader->Error());
    } else if (TimedOut()) {
        Status = Statuses::TimedOut;
    } else if (Status == Statuses::Waiting) {
        return true;
    }
    if (OnComplete) {
        // Runs a copy, because the callback may replace OnComplete while it is running.
        const Completion onComplete = OnComplete;
        onComplete(*this);
    }
    return false;
}

void FWebRequest::Cancel() {
    if (Status == Statuses::Waiting) Status = Statuses::Canceled;
}

std::int64_t FWebRequest::ElapsedTimeMS() const {
    // Reads 0 before sending, so an unsent request does not count as timed out under a positive
    // limit.
    if (!mSentAt) return 0;
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - *mSentAt).count();
}

std::optional<std::string> FWebRequest::ResponseString() const {
    // A failed call may still carry a body, so Error is let through; a timeout or a cancel gives
    // no value.
    if ((Status == Statuses::Success || Status == Statuses::Error) && mLoader) return mLoader->Body();
    return std::nullopt;
}

std::string FWebRequest::ErrorString() const {
    // The limit is kept by this class and not by the loader, so the text is supplied here.
    if (Status == Statuses::TimedOut) return "Request timed out.";
    if (!mLoader) return "Null request state";
    return mLoader->Error();
}

const char* FWebRequest::StatusName(Statuses status) {
    switch (status) {
        case Statuses::Unsent: return "Unsent";
        case Statuses::Waiting: return "Waiting";
        case Statuses::Success: return "Success";
        case Statuses::Canceled: return "Canceled";
        case Statuses::TimedOut: return "TimedOut";
        case Statuses::Error: return "Error";
    }
    return "Unknown";
}

}  // namespace game
