// FUtil: distances, angles and intersections on the ground plane and in space, and camera conversions.
#include <cmath>
#include <limits>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/render/Camera.h"
#include "math/FMath.h"
#include "ui2d/FUtil.h"

namespace ui2d {

using engine::Vector3;

namespace {
constexpr float cEpsilon = math::FMath::Epsilon;
constexpr float cTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float cRadiansToDegrees = 57.29578f;
// Borders in degrees of four quarter turns, used by IncomingDirection2D; what lies below the first
// or above the last counts as the back.
constexpr float cLeftFrom = 45.0f, cFrontFrom = 135.0f, cRightFrom = 225.0f, cBackFrom = 315.0f;
}  // namespace

float FUtil::DistanceToLineSegmentSquared(Vector3 point, Vector3 p1, Vector3 p2, Vector3& closestPoint) {
    const Vector3 d = p2 - p1;
    const float lengthSquared = glm::dot(d, d);
    // A segment with almost no length is treated as the point p1, which avoids dividing by zero.
    if (lengthSquared < cEpsilon) {
        closestPoint = p1;
    } else {
        // t is how far along the segment the point projects. From (0,0,0) to (4,0,0) with the
        // point (1,3,0), t = 4 / 16 = 0.25, the closest point is (1,0,0) and the result is 9.
        const float t = glm::dot(point - p1, d) / lengthSquared;
        closestPoint = t <= 0.0f ? p1 : (t >= 1.0f ? p2 : p1 + t * d);
    }
    const Vector3 offset = point - closestPoint;
    return glm::dot(offset, offset);
}

float FUtil::DistanceToLineSegment(Vector3 point, Vector3 p1, Vector3 p2, Vector3& closestPoint) {
    return std::sqrt(DistanceToLineSegmentSquared(point, p1, p2, closestPoint));
}

float FUtil::DistancePointToRectangle(Vector3 point, const FRect& rect, Vector3& closestPoint) {
    // The corners must go round the rectangle in order, since each neighbouring pair is taken as
    // an edge and % 4 joins the last to the first.
    const Vector3 corners[] = {rect.MinXMinZ(), rect.MinXMaxZ(), rect.MaxXMaxZ(), rect.MaxXMinZ()};
    // Measures to the outline, so a point inside gets its distance to the nearest edge and not 0.
    // On a tie the earlier edge supplies the closest point.
    float best = std::numeric_limits<float>::max();
    for (int edge = 0; edge < 4; ++edge) {
        Vector3 onEdge;
        const float distance = DistanceToLineSegment(point, corners[edge], corners[(edge + 1) % 4], onEdge);
        if (distance < best) {
            best = distance;
            closestPoint = onEdge;
        }
    }
    return std::max(best, 0.0f);
}

float FUtil::DistanceCircleToRectangle(Vector3 point, float radius, const FRect& rect, Vector3& closestPoint) {
    // A circle that reaches the outline gives 0. The closest point is the one nearest the centre,
    // unaffected by the radius.
    return std::max(DistancePointToRectangle(point, rect, closestPoint) - radius, 0.0f);
}

bool FUtil::EpsilonEqual(Vector3 a, Vector3 b) {
    return std::fabs(a.x - b.x) < cEpsilon && std::fabs(a.y - b.y) < cEpsilon && std::fabs(a.z - b.z) < cEpsilon;
}

float FUtil::AngleBetween2D(Vector3 v1, Vector3 v2) {
    float angle = std::atan2(v2.z, v2.x) - std::atan2(v1.z, v1.x);
    // Brings the difference into one full turn: from 170 to -170 degrees it is -340, which becomes
    // 20.
    if (angle < 0.0f) angle += cTwoPi;
    return angle;
}

Cardinal FUtil::IncomingDirection2D(Vector3 sourceToTarget, Vector3 targetFacing) {
    // A zero angle means the source-to-target direction agrees with the facing, so the thing
    // arrives from behind. Direction (1,0,0) against facing (0,0,1) gives 90 degrees, hence Left.
    const float degrees = AngleBetween2D(sourceToTarget, targetFacing) * cRadiansToDegrees;
    if (degrees > cLeftFrom && degrees <= cFrontFrom) return Cardinal::Left;
    if (degrees > cFrontFrom && degrees <= cRightFrom) return Cardinal::Front;
    if (degrees > cRightFrom && degrees <= cBackFrom) return Cardinal::Right;
    return Cardinal::Back;
}

bool FUtil::IntersectLineAABB(Vector3 startPt, Vector3 endPt, Vector3 boxMin, Vector3 boxMax, Vector3& isectPt) {
    isectPt = Vector3(0.0f);
    const Vector3 segment = endPt - startPt;
    const float length = glm::length(segment);
    if (length < cEpsilon) return false;
    const Vector3 direction = segment / length;
    // Keeps the stretch of the segment that lies inside the box on the axes handled so far.
    // Starting at 0 and the length rules out hits behind the start or past the end.
    float tMin = 0.0f, tMax = length;
    for (int axis = 0; axis < 3; ++axis) {
        // Nearly parallel to this pair of faces, so dividing would be useless: the segment can
        // only hit if its start already lies between them.
        if (std::fabs(direction[axis]) < cEpsilon) {
            if (startPt[axis] < boxMin[axis] || startPt[axis] > boxMax[axis]) return false;
            continue;
        }
        float t1 = (boxMin[axis] - startPt[axis]) / direction[axis];
        float t2 = (boxMax[axis] - startPt[axis]) / direction[axis];
        // A negative direction meets the far face first, so the two are put in order.
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMax < tMin) return false;
    }
    // The entry point, or the start itself when that is already inside the box.
    isectPt = startPt + direction * tMin;
    return true;
}

bool FUtil::IntersectRayTriangle(Vector3 origin, Vector3 direction, Vector3 a, Vector3 b, Vector3 c,
                                 float& intersectDist) {
    intersectDist = std::numeric_limits<float>::max();
    const Vector3 u = b - a, v = c - a;
    const Vector3 cross = glm::cross(u, v);
    if (glm::dot(cross, cross) == 0.0f) return false;  // a degenerate triangle has no face
    const Vector3 n = glm::normalize(cross);
    const float facing = glm::dot(n, direction);
    // Only faces turned towards the ray count. Which side that is follows from the order of a, b
    // and c, so swapping two corners makes the triangle invisible from this side.
    if (facing > 0.0f || std::fabs(facing) < cEpsilon) return false;
    // Measured in lengths of the direction, so it is a true distance only when the direction has
    // length 1.
    const float t = (glm::dot(n, a) - glm::dot(n, origin)) / facing;
    if (t <= 0.0f) return false;
    const Vector3 w = origin + t * direction - a;
    const float uv = glm::dot(u, v), uu = glm::dot(u, u), vv = glm::dot(v, v);
    const float wu = glm::dot(w, u), wv = glm::dot(w, v);
    // Solves w = s * u + r * v for the hit point. The degenerate test above keeps this from being
    // zero. With u = (1,0,0), v = (0,1,0) and w = (0.25,0.25,0) it is -1, and s and r are both
    // 0.25; their sum is below 1, so the point is inside.
    const float denominator = uv * uv - uu * vv;
    const float s = (uv * wv - vv * wu) / denominator;
    if (s < 0.0f || s > 1.0f) return false;
    const float r = (uv * wu - uu * wv) / denominator;
    if (r < 0.0f || s + r > 1.0f) return false;
    intersectDist = t;
    return true;
}

void FUtil::ComputeProjectileTimeVelocityAndGravity(Vector3 startPt, Vector3 endPt, float maxHeight, float xzSpeed,
                                                    float& flightTime, Vector3& initialVel, float& gravity) {
    const Vector3 flat(endPt.x - startPt.x, 0.0f, endPt.z - startPt.z);
    const float distance = glm::length(flat);
    const Vector3 flatDirection = distance > 0.0f ? flat / distance : Vector3(0.0f);
    // No speed or no distance gives no flight: the projectile stays where it is.
    if (xzSpeed <= 0.0f || distance <= 0.0f) {
        flightTime = 0.0f;
        initialVel = Vector3(0.0f);
        gravity = 0.0f;
        return;
    }
    flightTime = distance / xzSpeed;
    // The peak is raised to the end's height when maxHeight would fall short of it.
    const float apex = std::max(startPt.y + maxHeight, endPt.y);
    // Picks the upward speed that passes the peak and still lands on time. With start and end at
    // height 0, maxHeight 4, distance 10 and speed 5, the time is 2, the upward speed 8 and the
    // gravity 8: the height is 4 after 1 second and 0 after 2. Gravity comes out as a positive
    // downward pull.
    const float vertical = (apex + std::sqrt((apex - endPt.y) * (apex - startPt.y)) - startPt.y) * 2.0f / flightTime;
    initialVel = flatDirection * xzSpeed + Vector3(0.0f, vertical, 0.0f);
    // When the start is already the peak there is no rise to divide by, so gravity comes from the
    // drop and the time.
    gravity = startPt.y < apex ? vertical * vertical * 0.5f / (apex - startPt.y)
                               : (startPt.y - endPt.y) * 2.0f / (flightTime * flightTime);
}

Vector3 FUtil::ConvertTouchToWorldPoint(const engine::Camera& camera, engine::Vector2 pixel, float worldZ) {
    Vector3 world = camera.ScreenToWorldPoint({pixel.x, pixel.y, 0.0f});
    // Only the depth is replaced; x and y stay as converted at screen depth 0.
    world.z = worldZ;
    return world;
}

Vector3 FUtil::ClampToViewRect(const engine::Camera& camera, Vector3 position, engine::Vector2 size) {
    const float h = camera.OrthographicSize();
    const engine::Vector2Int target = camera.TargetSize();
    // A target without height gives a view of no width, which puts x at the camera's centre.
    const float aspect = target.y > 0 ? static_cast<float>(target.x) / static_cast<float>(target.y) : 0.0f;
    // Both h and w are half extents. With h = 5 on a 1920 by 1080 target and full viewport width,
    // w is about 8.89, so a box 2 wide keeps its centre within 7.89 of the camera's.
    const float w = h * aspect * camera.ViewportRect().width;
    const Vector3 centre = camera.Go().Position();
    // A box larger than the view is centred on it rather than clamped between crossed bounds.
    const float loX = centre.x - w + size.x / 2, hiX = centre.x + w - size.x / 2;
    const float loY = centre.y - h + size.y / 2, hiY = centre.y + h - size.y / 2;
    position.x = loX <= hiX ? std::clamp(position.x, loX, hiX) : centre.x;
    position.y = loY <= hiY ? std::clamp(position.y, loY, hiY) : centre.y;
    return position;
}

Vector3 FUtil::WorldToCenteredViewportPoint(const engine::Camera* camera, Vector3 position) {
    if (!camera) return Vector3(0.0f);
    const Vector3 v = camera->WorldToViewportPoint(position);
    // Moves the viewport's 0..1 to -1..1 with the centre at 0, so 0.75 becomes 0.5; depth is
    // unchanged.
    return {(v.x - 0.5f) * 2.0f, (v.y - 0.5f) * 2.0f, v.z};
}

}  // namespace ui2d
