#include "services/downloads/FDownloadHandlerFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "core/FAssert.h"
#include "core/FLog.h"

namespace game {

std::shared_ptr<FDownloadHandlerFile> FDownloadHandlerFile::Create(const std::string& filename) {
    return std::make_shared<FDownloadHandlerFile>(filename);
}

FDownloadHandlerFile::FDownloadHandlerFile(std::string filename) : mFilename(std::move(filename)) {
    mFile = std::fopen(mFilename.c_str(), "wbe");
    if (!mFile) core::FAssert::Fail("Could not open " + mFilename + ": " + std::strerror(errno));
}

FDownloadHandlerFile::~FDownloadHandlerFile() {
    if (mFile) std::fclose(mFile);
}

bool FDownloadHandlerFile::ReceiveData(std::span<const std::uint8_t> data) {
    if (!mFile) return false;
    mReceived += static_cast<std::int64_t>(data.size());
    if (std::fwrite(data.data(), 1, data.size(), mFile) != data.size()) {
        core::FLog::Error("Error writing data to " + mFilename + " :" + std::strerror(errno));
        return false;
    }
    return true;
}

void FDownloadHandlerFile::CompleteContent() {
    if (mFile) {
        std::fclose(mFile);
        mFile = nullptr;
    }
    core::FLog::Log("Download of " + mFilename + " complete, total: " + std::to_string(mReceived));
}

float FDownloadHandlerFile::GetProgress() const {
    if (mContentLength <= 0) return 0.0f;
    return static_cast<float>(static_cast<double>(mReceived) / static_cast<double>(mContentLength));
}

void FDownloadHandlerFile::Discard() {
    if (mFile) {
        std::fclose(mFile);
        mFile = nullptr;
    }
    std::error_code error;
    std::filesystem::remove(mFilename, error);
    if (error) core::FLog::Error("could not remove " + mFilename + ": " + error.message());
}

void FDownloadHandlerFile::Dispose() {
    core::FLog::Log("dl handler dispose: " + mFilename);
    if (!mFile) return;
    std::fclose(mFile);
    mFile = nullptr;
    core::FLog::Log("dl handler dispose, nuke filestream: " + mFilename);
}

}  // namespace game
