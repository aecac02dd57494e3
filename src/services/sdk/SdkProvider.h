#pragma once

#include <memory>
#include <string_view>
#include <thread>

#include "engine/GameObject.h"
#include "services/sdk/SdkApi.h"

namespace game {

/// The component of the first scene that chooses the SDK implementation for the platform, starts the crash
/// reporter, and once a frame hands the SDK's queued events to the game on the main thread.
class SdkProvider final : public engine::Component {
public:
    enum class Platform {
        /// A device, or the desktop host standing in for the device's Java side.
        Device,
        /// A development run with no Java side at all.
        DevelopmentDummy,
        Unsupported,
    };
    /// Which implementation a new provider chooses.
    static inline Platform RunningOn = Platform::Device;

    static SdkApi* GetSdk() { return sdkImpl.get(); }
    static std::thread::id GetMainThread() { return mainThread; }

    /// The platform side may call this by name on the provider's object.
    void OnHlcEvent(std::string_view json);

    /// Forgets the chosen implementation; for tests.
    static void Reset();

    void Awake() override;
    void Update() override;

private:
    static inline std::unique_ptr<SdkApi> sdkImpl;
    static inline std::thread::id mainThread;
};

/// The implementation the facade forwards to, copied from the provider's choice once there is one.
class SdkHolder {
public:
    static SdkApi* Sdk();
    static void AssertMainThread() {}
    static void Reset() { mCached = nullptr; }

private:
    static inline SdkApi* mCached = nullptr;
};

}  // namespace game
