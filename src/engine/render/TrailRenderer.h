#pragma once

#include <deque>

#include "engine/render/Renderer.h"

namespace engine {

/// A streak left behind a moving object (a sword's swing, a comet's tail): the object's recent positions joined
/// into a ribbon in the xy plane, facing the camera's -z, narrowing from `StartWidth` at the object to
/// `EndWidth` where the oldest point is, and fading through its colours as points age.
class TrailRenderer final : public Renderer {
public:
    /// Seconds a point stays.
    float Time = 0.5f;
    float StartWidth = 0.25f;
    float EndWidth = 0.0f;
    Color StartColor = Color::White();
    Color EndColor{1.0f, 1.0f, 1.0f, 0.0f};
    /// A new point is added once the object has moved this far from the last.
    float MinVertexDistance = 0.1f;
    /// Stops adding points; the trail drawn so far plays out.
    bool Emitting = true;

    struct Point {
        Vector3 position{0.0f};
        float age = 0.0f;
    };
    const std::deque<Point>& Points() const { return mPoints; }
    void Clear() { mPoints.clear(); }

    void AddDraws(DrawList& list) override;

    static void RegisterFactory();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    template <class T, class... A>
    friend auto Make(A&&... args);
    TrailRenderer() = default;

    std::deque<Point> mPoints;
};

}  // namespace engine
