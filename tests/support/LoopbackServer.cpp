/*
 * Starts a Python script as a child process that serves on loopback, and reads back the mails it
 * stored. The factories turn their parameters into script arguments; the private constructor
 * forks, then blocks until the child prints its port on a pipe. An instance owns its child by
 * process id: moving hands the id over, and the destructor kills and reaps it. ReadMails works on
 * files alone and needs no live server.
 */
#include "support/LoopbackServer.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace testing_support {
namespace {

constexpr const char* cPython = "/usr/bin/python3";
// Limits each single wait for output, not the whole start.
constexpr int cStartMilliseconds = 20000;
constexpr std::string_view cPortLine = "PORT ";

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TestCertificate TestCertificate::Make(const std::filesystem::path& folder, const std::string& name) {
    TestCertificate made{folder / (name + ".crt"), folder / (name + ".key")};
    // Messages from openssl are discarded, so its exit status is the one sign of failure.
    const std::string command =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj /CN=localhost"
        " -addext subjectAltName=DNS:localhost,IP:127.0.0.1 -keyout '" +
        made.key.string() + "' -out '" + made.cert.string() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("openssl could not make a certificate");
    return made;
}

LoopbackServer::LoopbackServer(const std::vector<std::string>& arguments, bool tls) : mTls(tls) {
    int output[2];
    if (pipe(output) != 0) throw std::runtime_error("no pipe for the loopback server");
    std::vector<std::string> all{cPython, MERIDIAN_LOOPBACK_SERVERS};
    all.insert(all.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings of `all`, which must not change from here until the
    // exec; the null ends the list as execv requires.
    std::vector<char*> argv;
    for (auto& argument : all) argv.push_back(argument.data());
    argv.push_back(nullptr);
    mPid = fork();
    if (mPid == 0) {
        // A test killed by its time limit takes its servers with it.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        close(output[1]);
        execv(cPython, argv.data());
        // Reached only when execv fails. Unlike exit, this skips the exit handlers and buffered
        // output copied from the test process.
        _exit(127);
    }
    // While the parent held this end open, a child that died early would never show as end of
    // file, and the loop would sit out its full wait.
    close(output[1]);
    std::string line;
    pollfd ready{output[0], POLLIN, 0};
    // The port line may come in pieces, so they are gathered until a newline, a timeout, an error
    // or the end of output.
    while (line.find('\n') == std::string::npos && poll(&ready, 1, cStartMilliseconds) > 0) {
        char buffer[64];
        const ssize_t got = read(output[0], buffer, sizeof buffer);
        if (got <= 0) break;
        line.append(buffer, static_cast<std::size_t>(got));
    }
    close(output[0]);
    if (!line.starts_with(cPortLine)) {
        // A constructor that throws gets no destructor call, so the child is killed and reaped
        // here.
        kill(mPid, SIGKILL);
        waitpid(mPid, nullptr, 0);
        throw std::runtime_error("the loopback server did not start: " + line);
    }
    // For "PORT 8080\n" the text after the prefix is "8080\n"; stoi stops at the newline and gives
    // 8080.
    mPort = std::stoi(line.substr(cPortLine.size()));
}

// The source is left with -1, which makes its destructor do nothing, so the child is killed once.
LoopbackServer::LoopbackServer(LoopbackServer&& other) noexcept
    : mPid(std::exchange(other.mPid, -1)), mPort(other.mPort), mTls(other.mTls) {}

LoopbackServer::~LoopbackServer() {
    // Needed beyond the moved-from case: kill would take 0 or -1 to mean a group of processes
    // instead of one child.
    if (mPid <= 0) return;
    kill(mPid, SIGKILL);
    waitpid(mPid, nullptr, 0);
}

std::string LoopbackServer::Root() const {
    return std::string(mTls ? "https" : "http") + "://127.0.0.1:" + std::to_string(mPort);
}

LoopbackServer LoopbackServer::Http(const std::filesystem::path& root, const TestCertificate* certificate,
                                    const std::filesystem::path& requestLog) {
    std::vector<std::string> arguments{"http", "--root", root.string()};
    if (certificate) {
        arguments.insert(arguments.end(), {"--cert", certificate->cert.string(), "--key", certificate->key.string()});
    }
    if (!requestLog.empty()) arguments.insert(arguments.end(), {"--log", requestLog.string()});
    return LoopbackServer(arguments, certificate != nullptr);
}

LoopbackServer LoopbackServer::Smtp(const TestCertificate& certificate, const std::string& user,
                                    const std::string& password, const std::filesystem::path& mailFolder) {
    // The final false only selects the scheme that Root writes; the certificate reaches the script
    // through its arguments.
    return LoopbackServer({"smtp", "--cert", certificate.cert.string(), "--key", certificate.key.string(), "--user",
                           user, "--password", password, "--maildir", mailFolder.string()},
                          false);
}

LoopbackServer LoopbackServer::SmtpDrip() {
    return LoopbackServer({"smtp-drip"}, false);
}

std::vector<ReceivedMail> ReadMails(const std::filesystem::path& mailFolder) {
    std::vector<ReceivedMail> mails;
    // Numbering starts at 1 and the first missing .json ends the list: with 1, 2 and 4 present,
    // two mails are returned.
    for (int number = 1;; ++number) {
        const std::filesystem::path base = mailFolder / std::to_string(number);
        if (!std::filesystem::exists(base.string() + ".json")) break;
        const auto facts = nlohmann::json::parse(ReadAll(base.string() + ".json"));
        ReceivedMail mail{ReadAll(base.string() + ".eml"), facts["from"].get<std::string>(),
                          facts["to"].get<std::vector<std::string>>()};
        mails.push_back(std::move(mail));
    }
    return mails;
}

}  // namespace testing_support
