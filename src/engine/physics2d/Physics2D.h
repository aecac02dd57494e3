#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Collider2D;

/// One hit of a 2D cast.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    /// Where the shapes meet; the cast's origin for a shape the cast starts inside.
    Vector2 point{0.0f};
    /// Out of the hit shape at the point; against the cast's direction for a shape it starts inside.
    Vector2 normal{0.0f};
    /// Distance along the cast, and that distance as a fraction of the cast's length.
    float distance = 0.0f;
    float fraction = 0.0f;
    /// The cast circle's centre at the moment of the hit (the point itself for a ray).
    Vector2 centroid{0.0f};

    bool IsTrigger() const;
    explicit operator bool() const { return collider != nullptr; }
};

/// The 2D world's queries, worked out exactly on its circles and boxes whenever they are asked: no stepping, so
/// a move is seen by the next query. Colliders that are disabled or whose object is inactive are skipped; casts
/// report what they start inside at distance 0; shapes that merely touch do not meet. Results come nearest
/// first, colliders at the same distance in the order they were added. Layer masks pick the layers to look at.
class Physics2D {
public:
    using LayerMask = std::uint32_t;
    static constexpr LayerMask cAllLayers = 0xFFFFFFFFu;
    static constexpr float cUnlimited = std::numeric_limits<float>::infinity();

    /// The first collider containing the point, or null.
    static Collider2D* OverlapPoint(Vector2 point, LayerMask mask = cAllLayers);
    /// Fills `results` with colliders containing the point; returns how many (at most the buffer's size).
    static int OverlapPointAll(Vector2 point, std::span<Collider2D*> results, LayerMask mask = cAllLayers);
    /// Fills `results` with colliders overlapping the circle, nearest first; returns how many.
    static int OverlapCircle(Vector2 center, float radius, std::span<Collider2D*> results, LayerMask mask = cAllLayers);
    /// Moves a circle from `origin` along `direction` over `distance` and fills `results` with what it meets,
    /// nearest first. A zero direction or distance gives what the circle overlaps where it stands.
    static int CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                          std::span<RaycastHit2D> results, LayerMask mask = cAllLayers);
    /// The nearest hit of a ray, or an empty hit.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = cUnlimited,
                                LayerMask mask = cAllLayers);
    /// Every hit of a ray, nearest first, into `results`; returns how many.
    static int RaycastAll(Vector2 origin, Vector2 direction, float distance, std::span<RaycastHit2D> results,
                          LayerMask mask = cAllLayers);

    /// The layer collision matrix: whether shapes on two layers pass through each other. Symmetric; every pair
    /// collides at launch.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    /// The layers that a shape on this layer collides with, as a mask.
    static LayerMask CollisionMask(int layer);

    /// Colliders are added when they wake and leave when they are destroyed.
    static void Add(Collider2D* collider);
    static void Remove(Collider2D* collider);
    /// Colliders counted by the queries now.
    static std::size_t ActiveColliderCount();
    /// Every pair of layers collides again, as at launch.
    static void ResetSettings();

private:
    static void CastInto(Vector2 origin, float radius, Vector2 direction, float distance,
                         std::vector<RaycastHit2D>& hits, LayerMask mask);
};

}  // namespace engine
