#pragma once

#include "engine/GameObject.h"

namespace game {

/// Turns its object to face the world's camera: about the world's up axis only (a signpost, a tree card), or
/// wholly (a glint).
class FBillboard final : public engine::Component {
public:
    enum class RotationTypes { Full = 0, RotateAroundWorldY = 1 };

    RotationTypes RotationType = RotationTypes::RotateAroundWorldY;

    static void RegisterFactory();

protected:
    void Update() override;

private:
    friend class engine::GameObject;
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FBillboard() = default;
};

/// Spins its object about its own up axis: a windmill, a coin on display.
class Rotator final : public engine::Component {
public:
    /// Degrees per second.
    float rotateSpeed = 5.0f;

    static void RegisterFactory();

protected:
    void Update() override;

private:
    friend class engine::GameObject;
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    Rotator() = default;
};

/// Spins its object about its own axes for ever, at so many degrees per second about each.
class FRotateForever final : public engine::Component {
public:
    engine::Vector3 RotationSpeed{0.0f};

    static void RegisterFactory();

protected:
    void Update() override;

private:
    friend class engine::GameObject;
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FRotateForever() = default;
};

/// Bobs its object to and fro along its forward axis in real time, each from its own phase: a buoy, a float.
class HackMotion final : public engine::Component {
public:
    /// The phase is drawn from zero up to this many seconds.
    static constexpr float cPhaseRange = 2.0f;

    float Distance = 1.0f;
    engine::Vector3 StartPos{0.0f};
    /// Phase in seconds.
    float Offset = 0.0f;

    static void RegisterFactory();

protected:
    void Start() override;
    void Update() override;

private:
    friend class engine::GameObject;
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    HackMotion() = default;
};

/// Snaps its object to a grid of a sixteenth of a unit in x and y, at world depth 0, below an unturned and
/// unscaled parent: sprites that must sit on whole faux pixels.
class LockSpriteToFauxPixels final : public engine::Component {
public:
    static constexpr float cGridPerUnit = 16.0f;

    /// Kept for scene data; the grid is fixed.
    int PixelsPerUnit = 0;

    static void RegisterFactory();

protected:
    void Update() override;

private:
    friend class engine::GameObject;
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    LockSpriteToFauxPixels() = default;
};

/// Marks an object for the scene editor's light baking; in the game it removes itself at once.
class FDisableInLightmap final : public engine::Component {
public:
    float Intensity = 0.0f;

    static void RegisterFactory();

protected:
    void Awake() override { Destroy(); }

private:
    friend class engine::GameObject;
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FDisableInLightmap() = default;
};

}  // namespace game
