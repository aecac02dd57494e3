#pragma once

#include "core/FDateTime.h"
#include "services/downloads/FDownloadManager.h"
#include "support/NetFixture.h"
#include "ui2d/FUtil.h"

namespace testing_support {

/// The download cache in the test's data folder, on a clock that only the test turns, beside a loopback server.
class DownloadCacheFixture : public NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        ui2d::FUtil::SetPersistentDataPathStem({});
        game::FDownloadManager::Reset();
        game::FDownloadManager::Now = [this] { return mNow; };
        game::FDownloadManager::Init();
    }
    void TearDown() override {
        game::FDownloadManager::Reset();
        NetFixture::TearDown();
    }
    void Advance(double seconds) {
        mNow.Ticks += static_cast<std::int64_t>(seconds * core::FDateTime::cTicksPerSecond);
    }

    core::FDateTime mNow = core::FDateTime::FromCivil(2026, 1, 2, 3, 4, 5, 0, core::FDateTimeKind::Utc);
};

}  // namespace testing_support
