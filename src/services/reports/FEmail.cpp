/*
 * Sends a report mail over SMTP or hands a draft to the host's mail composer. For a send, the
 * addresses are checked, the files are read into memory and the full message is built before
 * SmtpClient receives it, so later changes to the files do not reach the mail. Problems on the way
 * travel as exceptions to one catch in APISendWithImageAndFiles, which logs them and returns
 * false. A background send reports later through SendCompleted, and a shared atomic counter tracks
 * those still running.
 */
#include "services/reports/FEmail.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/FLog.h"
#include "engine/net/SmtpClient.h"
#include "engine/platform/Host.h"
#include "services/reports/FMailMessage.h"

namespace game {
namespace {

/// A file the mail carries: read now, so that a log still being written goes as it stands. None when it does not
/// exist; a failure when its folder is missing or it cannot be read.
std::optional<std::string> ReadAttachment(const std::string& path) {
    const std::filesystem::path file(path);
    // A bare name such as "game.log" has no parent path, so the current folder is checked instead.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    if (!std::filesystem::is_directory(folder)) throw std::runtime_error("no such folder: " + folder.string());
    // A missing file costs the mail just that attachment, since Compose logs it and goes on; the
    // exceptions around this line abandon the whole mail.
    if (!std::filesystem::exists(file)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // A file that could not be opened leaves the input stream failed. An empty file marks just the
    // output stream as failed, which is not tested, so it yields an empty attachment.
    if (!in || in.bad()) throw std::runtime_error("could not read " + path);
    return bytes.str();
}

std::string DisplayName() {
    // Calling an empty std::function throws, hence the test. A reporter "Tester" becomes "Tester
    // (MeridianBugReport)".
    const std::string reporter = FEmail::ReporterName ? FEmail::ReporterName() : std::string();
    return (reporter.empty() ? std::string(FEmail::cDefaultDisplayName) : reporter) + FEmail::cDisplayNameSuffix;
}

void RequirePlainAddress(const std::string& address) {
    if (!FMailMessage::IsPlainAddress(address)) throw std::invalid_argument("invalid address: " + address);
}

FMailMessage Compose(const std::string& recipient, const std::string& title, const std::string& body,
                     const std::string& imageFilename, const std::vector<std::string>& additionalFiles) {
    // Addresses enter the headers unencoded, so they are checked before any file is read. An empty
    // recipient fails here too, as it has no '@'.
    RequirePlainAddress(FEmail::SenderEmail);
    RequirePlainAddress(recipient);
    FMailMessage message;
    message.fromAddress = FEmail::SenderEmail;
    message.fromName = DisplayName();
    message.to = recipient;
    message.replyTo = recipient;
    message.subject = title;
    message.body = body;
    if (!imageFilename.empty()) {
        if (auto bytes = ReadAttachment(imageFilename)) {
            const std::string name = std::filesystem::path(imageFilename).filename().string();
            // The image's type follows its extension, while the additional files below go as plain
            // bytes whatever their names.
            message.attachments.push_back({name, FMailMessage::ContentTypeOf(name), std::move(*bytes)});
        } else {
            core::FLog::Error("could not find image: " + imageFilename);
        }
    }
    for (const std::string& file : additionalFiles) {
        if (file.empty()) continue;
        auto bytes = ReadAttachment(file);
        if (!bytes) {
            core::FLog::Error("could not find attachment: " + file);
            continue;
        }
        message.attachments.push_back(
            {std::filesystem::path(file).filename().string(), "application/octet-stream", std::move(*bytes)});
    }
    return message;
}

}  // namespace

std::vector<core::FConfigMember> FEmail::ConfigMembers() {
    return {core::FConfigMember::Field("SenderEmail", &SenderEmail),
            core::FConfigMember::Field("SmtpUserName", &SmtpUserName),
            core::FConfigMember::Field("SmtpHost", &SmtpHost)};
}

std::string FEmail::SmtpPassword() {
    const char* password = std::getenv(cPasswordVariable);
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    return password ? password : "";
}

bool FEmail::APISendWithImageAndFiles(const std::string& recipient, const std::string& bccRecipient,
                                      const std::string& title, const std::string& body,
                                      const std::string& imageFilename, float /*jpgCompressionQuality*/,
                                      const std::vector<std::string>& additionalFiles,
                                      const std::string& /*sendMethod*/, const std::string& /*cancelMethod*/,
                                      bool allowAsync) {
    core::FLog::Log("FEmail.APISendWithImageAndFiles: " + title);
    try {
        const FMailMessage message = Compose(recipient, title, body, imageFilename, additionalFiles);
        engine::MailDelivery delivery{SmtpHost, sPort, SmtpUserName, SmtpPassword(), SenderEmail, {recipient}, {}};
        if (!bccRecipient.empty()) {
            RequirePlainAddress(bccRecipient);
            // The second recipient joins the delivery list but not the message, whose headers name
            // just the first, so the mail itself does not show the copy.
            delivery.recipients.push_back(bccRecipient);
        }
        delivery.message = message.Compose();
        if (allowAsync) {
            // Counted before the hand-over, because the callback may run before SendAsync returns
            // and would otherwise take the count below zero.
            sInFlight.fetch_add(1, std::memory_order_acq_rel);
            // The title is captured by copy, as the callback can outlive this call. The count
            // drops after the logging, so a finished send has its log line by then.
            engine::SmtpClient::SendAsync(std::move(delivery), [title](const std::string& error) {
                SendCompleted(false, error.empty() ? std::nullopt : std::optional<std::string>(error), title);
                sInFlight.fetch_sub(1, std::memory_order_acq_rel);
            });
            return true;
        }
        const std::string error = engine::SmtpClient::SendBlocking(delivery);
        // Thrown so that a failed delivery ends in the same log line and false result as a failed
        // composition.
        if (!error.empty()) throw std::runtime_error(error);
        core::FLog::Log("Send mail (blocking) completed");
        return true;
    } catch (const std::exception& failure) {
        core::FLog::Error(std::string("exception sending mail: ") + failure.what());
        return false;
    }
}

void FEmail::SendCompleted(bool cancelled, const std::optional<std::string>& error, const std::string& userToken) {
    if (cancelled) core::FLog::Error("Email send async cancelled: " + userToken);
    if (error)
        core::FLog::Error("Send mail async error: " + userToken + " -- " + *error);
    else
        core::FLog::Log("Send mail async completed: " + userToken);
}

bool FEmail::ShowComposerWithImageAndFiles(const std::string& recipient, const std::string& bccRecipient,
                                           const std::string& title, const std::string& body,
                                           const std::string& imageFilename, float jpgCompressionQuality,
                                           const std::vector<std::string>& additionalFiles,
                                           const std::string& /*sendMethod*/, const std::string& /*cancelMethod*/,
                                           bool /*allowAsync*/) {
    core::FLog::Log("additionalFilesJNI: " + std::to_string(additionalFiles.size()));
    // The draft carries paths, not contents: the address checks and file reading done by Compose
    // do not happen on this route, and the result is the host's answer.
    engine::MailDraft draft{recipient,     bccRecipient,          title,          body,
                            imageFilename, jpgCompressionQuality, additionalFiles};
    return engine::Host::Current().ComposeMail(draft);
}

}  // namespace game
