#pragma once

#include "engine/GameObject.h"

namespace engine {
class Camera;
}

namespace game {

/// Follows a target's position without hanging under it: a shadow blob that stays on the ground, a marker that
/// faces the camera, a glow pulled towards the camera so that it draws over its target.
class FAttachPositionOnly final : public engine::Component {
public:
    enum class Options { None = 0, AlignToCameraInitial = 1, AlignToCameraConstant = 2, ProjectToGround = 3 };

    /// The physics layer that ground casts look at.
    static constexpr std::uint32_t cGroundMask = 1u << 9;

    engine::Weak<engine::GameObject> AttachTo;
    engine::Vector3 Offset{0.0f};
    engine::Vector3 CenterOffset{0.0f};
    Options Option = Options::None;
    bool TrackRotation = false;
    /// Billboards keep the camera's vertical tilt.
    bool BillBoardTrackY = false;
    /// Destroys the follower's object once the target has gone.
    bool VirtualAttachmentAutoKill = true;

    /// Distance towards the camera that the follower is drawn at.
    float CameraOffset() const { return mCameraOffset; }
    void SetCameraOffset(float offset);
    /// Turns the follower to face the camera.
    void SetBillboard(bool on);

    /// Pulls the followers towards the camera and turns the billboards; runs before each camera culls.
    static void ApplyCameraOffsets(engine::Camera* camera);
    /// Whether this follower takes part in the camera-offset and billboard passes.
    bool InCameraOffsetPass() const;
    bool InBillboardPass() const;

    static void RegisterFactory();

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FAttachPositionOnly() = default;

    void FindGround();

    float mCameraOffset = 0.0f;
    bool mBillboard = false;
    bool mFirstBillboardUpdate = true;
    bool mGotGround = false;
    engine::Vector3 mGroundPosition{0.0f, 0.5f, 0.0f};
};

class FAttachPositionOnlyHelper {
public:
    /// Gets or adds the follower on `attachObj` and sets it to follow `xform`; facing options also turn it into
    /// a billboard that does not copy the target's rotation.
    static FAttachPositionOnly* AddAttachmentPositionOnly(engine::GameObject& xform, engine::GameObject& attachObj,
                                                          float cameraOffset, engine::Vector3 offset,
                                                          engine::Vector3 centerOffset,
                                                          FAttachPositionOnly::Options option, bool trackRotation,
                                                          bool billboardTrackY, bool virtualAttachmentAutoKill);
};

}  // namespace game
