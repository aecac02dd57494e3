#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/net/WebRequest.h"

namespace game {

/// Writes a download's body straight into a file as it arrives. The file is emptied when the handler is made.
class FDownloadHandlerFile final : public engine::DownloadSink {
public:
    static std::shared_ptr<FDownloadHandlerFile> Create(const std::string& filename);
    explicit FDownloadHandlerFile(std::string filename);
    ~FDownloadHandlerFile() override;
    FDownloadHandlerFile(const FDownloadHandlerFile&) = delete;
    FDownloadHandlerFile& operator=(const FDownloadHandlerFile&) = delete;

    bool ReceiveData(std::span<const std::uint8_t> data) override;
    void ReceiveContentLength(std::int64_t length) override { mContentLength = length; }
    void CompleteContent() override;
    /// Received bytes over the announced length; 0 while no length was announced.
    float GetProgress() const;
    void Dispose();
    /// Closes and removes the file: what it holds is not to be kept.
    void Discard();
    int DownloadedBytes() const { return static_cast<int>(mReceived); }
    bool HasFile() const { return mFile != nullptr; }

private:
    std::string mFilename;
    std::FILE* mFile = nullptr;
    std::int64_t mReceived = 0;
    std::int64_t mContentLength = 0;
};

}  // namespace game
