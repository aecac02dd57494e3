#pragma once

#include <memory>
#include <vector>

#include "core/FXmlElement.h"
#include "engine/GameObject.h"

namespace engine {
class Camera;
}

namespace game {

/// One running shake of a camera.
class FCameraShakeEntry {
public:
    virtual ~FCameraShakeEntry() = default;
    /// Adds this frame's share to `position`; false once the shake has run out (it then adds nothing).
    virtual bool Update(const engine::Camera& camera, float deltaTime, engine::Vector3& position) = 0;
};

/// A shake that wanders by smooth noise along the camera's right and up, dying away over its duration.
class FCameraShakeEntryPerlin final : public FCameraShakeEntry {
public:
    /// The seed is drawn from the shared random source.
    FCameraShakeEntryPerlin(float duration, float frequency, float magnitude);
    FCameraShakeEntryPerlin(float duration, float frequency, float magnitude, float seed);
    bool Update(const engine::Camera& camera, float deltaTime, engine::Vector3& position) override;

private:
    float mDuration;
    float mFrequency;
    float mMagnitude;
    float mSeed;
    float mElapsedTime = 0.0f;
};

/// Shakes its camera while it draws: each shake caused somewhere in the world is felt by how near the middle of
/// the view it lies, and the camera's own position is never changed by it.
class FCameraShake final : public engine::Component {
public:
    /// A shake caused at `position`; nothing when it lies well outside the view.
    void StartShake(engine::Vector3 position, float duration, float frequency, float magnitude);
    /// How strongly a world position is felt (1 within the middle half of the view, none from a quarter of the
    /// view beyond its edge) and where across the screen it lies (-0.75 to 0.75 within the view).
    static void ComputeScreenSpaceFadePan(engine::Vector3 position, float& fade, float& pan);
    /// Adds a running shake of any kind.
    void AddEntry(std::unique_ptr<FCameraShakeEntry> entry) { mEntries.push_back(std::move(entry)); }
    std::size_t EntryCount() const { return mEntries.size(); }
    /// The summed offset of this frame.
    engine::Vector3 Offset() const { return mOffset; }

    static void RegisterFactory();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FCameraShake() = default;

    void OnPreCull(engine::Camera* camera);
    void OnPostRender(engine::Camera* camera);

    engine::Vector3 mOffset{0.0f};
    // The offset added before culling, taken off again after drawing.
    engine::Vector3 mApplied{0.0f};
    std::vector<std::unique_ptr<FCameraShakeEntry>> mEntries;
    engine::Weak<engine::Camera> mCamera;
};

/// The shake an impact asks for, read with the world's impact effects; applying it shakes nothing.
struct FCameraShakeParams {
    float mDuration = 0.0f;
    float mFrequency = 1.0f;
    float mMagnitude = 0.0f;

    /// "Duration", "Frequency" and "Magnitude"; a missing or unreadable one keeps its value.
    bool LoadXml(const core::FXmlElement& element);
    void Apply(engine::Vector3 /*position*/) const {}
};

}  // namespace game
