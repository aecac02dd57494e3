/*
 * Delivers mail over SMTP with libcurl. Prepare turns a MailDelivery into a configured Transfer
 * holding its own copy of the message; SendBlocking runs it on the calling thread, while SendAsync
 * passes it to the network thread and reports through onEnded.
 */
#include "engine/net/SmtpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/net/NetWorker.h"

namespace engine {
namespace {

std::size_t ReadMessage(char* buffer, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<detail::Transfer*>(user);
    const std::size_t left = transfer->upload.size() - transfer->uploadOffset;
    const std::size_t bytes = std::min(left, size * count);
    std::memcpy(buffer, transfer->upload.data() + transfer->uploadOffset, bytes);
    // Once the whole message is read, the next call copies nothing and returns 0, which tells the
    // library that the upload is complete.
    transfer->uploadOffset += bytes;
    return bytes;
}

std::string Bracketed(const std::string& address) {
    return "<" + address + ">";
}

std::shared_ptr<detail::Transfer> Prepare(const MailDelivery& mail) {
    auto transfer = std::make_shared<detail::Transfer>();
    CURL* easy = transfer->easy;
    detail::ConfigureCommon(*transfer);
    const std::string url = "smtp://" + mail.host + ":" + std::to_string(mail.port);
    // The library copies string options like this one, so the local strings may go out of scope
    // after Prepare.
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "smtp");
    // The relay must upgrade the connection before anything, the login included, is said.
    curl_easy_setopt(easy, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(easy, CURLOPT_USERNAME, mail.userName.c_str());
    curl_easy_setopt(easy, CURLOPT_PASSWORD, mail.password.c_str());
    const std::string from = Bracketed(mail.from);
    curl_easy_setopt(easy, CURLOPT_MAIL_FROM, from.c_str());
    curl_slist* recipients = nullptr;
    for (const std::string& recipient : mail.recipients)
        recipients = curl_slist_append(recipients, Bracketed(recipient).c_str());
    // The recipient list is not copied, so the transfer owns it and frees it after the handle.
    transfer->recipients = recipients;
    curl_easy_setopt(easy, CURLOPT_MAIL_RCPT, recipients);
    transfer->upload = mail.message;
    curl_easy_setopt(easy, CURLOPT_READFUNCTION, &ReadMessage);
    curl_easy_setopt(easy, CURLOPT_READDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
    return transfer;
}

}  // namespace

std::string SmtpClient::SendBlocking(const MailDelivery& mail) {
    std::shared_ptr<detail::Transfer> transfer = Prepare(mail);
    // No network thread sets the start time here, and EndedByDeadline measures from it.
    transfer->startedAt = std::chrono::steady_clock::now();
    const CURLcode result = curl_easy_perform(transfer->easy);
    if (result == CURLE_OK) return {};
    if (detail::EndedByDeadline(*transfer, result)) return detail::DeadlineError(*transfer);
    return detail::DescribeResult(result, transfer->errorBuffer);
}

void SmtpClient::SendAsync(MailDelivery mail, Completion done) {
    std::shared_ptr<detail::Transfer> transfer = Prepare(mail);
    transfer->onEnded = [done = std::move(done)](detail::Transfer& ended) {
        std::string error;
        {
            std::lock_guard guard(ended.lock);
            // Copied out so that the completion runs without holding the transfer's lock.
            error = ended.error;
        }
        if (done) done(error);
    };
    detail::StartTransfer(std::move(transfer));
}

}  // namespace engine
