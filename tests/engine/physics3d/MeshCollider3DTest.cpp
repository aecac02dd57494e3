/*
 * Checks that a collider built from a triangle mesh holds up a falling ball and answers rays. Each
 * test hangs the shared Square mesh, or a broken one, on game objects, directly or through a
 * renderer, then casts rays straight down and compares the collider reported with the one
 * expected. Only the first test steps frames; the others query the scene as soon as it is built.
 */
#include <gtest/gtest.h>

#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::MeshCollider3D;
using engine::Physics3D;
using engine::Vector3;

/// A flat square of two triangles, two units wide, at height 0 of its object.
engine::Ref<engine::Mesh> Square() {
    auto mesh = engine::Make<engine::Mesh>();
    mesh->SetVertices({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}});
    // Both triangles share the diagonal x = z, and the right-hand cross product of their edges
    // points up, along +y.
    mesh->SetTriangles({0, 2, 1, 0, 3, 2});
    return mesh;
}

using MeshCollider3DTest = testing_support::EngineFixture;

TEST_F(MeshCollider3DTest, ABallRestsOnAScaledSurfaceAndRaysFindIt) {
    auto floor = GameObject::Create("Floor");
    floor->SetLocalScale({10, 1, 10});
    auto mesh = Square();
    floor->AddComponent<engine::MeshRenderer>()->SetMesh(mesh.Get());
    // Without a mesh of its own the collider takes its renderer's.
    auto* surface = floor->AddComponent<MeshCollider3D>();
    EXPECT_EQ(surface->SharedMesh(), mesh.Get());
    // The corner at x = 1 times the object's scale of 10 gives 10, so the bounds are in world
    // space.
    EXPECT_NEAR(surface->Bounds().max.x, 10.0f, 1e-4f);

    auto ball = GameObject::Create("Ball");
    ball->SetPosition({8, 2, 0});  // beyond the unscaled square, within the scaled one
    ball->AddComponent<engine::SphereCollider3D>()->SetRadius(0.5f);
    ball->AddComponent<engine::Rigidbody3D>();
    StepFrames(120);
    EXPECT_NEAR(ball->Position().y, 0.5f, 0.05f);

    // Scaled, the square covers -10 to 10, so (-8, 3) lies over it and off the diagonal: one
    // triangle, one hit. At x = 12 the ray passes outside.
    auto hits = Physics3D::RaycastAll({-8, 5, 3}, {0, -1, 0}, 10);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, surface);
    EXPECT_NEAR(hits[0].distance, 5.0f, 1e-3f);
    EXPECT_TRUE(Physics3D::RaycastAll({12, 5, 0}, {0, -1, 0}, 10).empty());
}

TEST_F(MeshCollider3DTest, HitsOnABodyOfSeveralSurfacesNameTheSurfaceHit) {
    auto body = GameObject::Create("Body");
    body->AddComponent<engine::Rigidbody3D>()->SetKinematic(true);
    auto mesh = Square();
    MeshCollider3D* surfaces[2];
    for (int i = 0; i < 2; ++i) {
        auto part = GameObject::Create("Part", body.Get());
        part->SetLocalPosition({i * 4.0f, 0, 0});
        surfaces[i] = part->AddComponent<MeshCollider3D>();
        surfaces[i]->SetSharedMesh(mesh.Get());
    }
    for (int i = 0; i < 2; ++i) {
        // The squares cover x from -1 to 1 and from 3 to 5, so each ray can meet just one. The
        // half unit in z keeps it off the diagonal the two triangles share.
        auto hits = Physics3D::RaycastAll({i * 4.0f, 5, 0.5f}, {0, -1, 0}, 10);
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].collider, surfaces[i]);
    }
}

TEST_F(MeshCollider3DTest, AMeshOfNoWholeTriangleIsMetByNothing) {
    auto broken = engine::Make<engine::Mesh>();
    broken->SetVertices({{-1, 0, -1}, {1, 0, -1}});
    // Index 5 points past the two vertices, so no triangle can be formed. The second object has
    // neither a mesh nor a renderer to borrow one from.
    broken->SetTriangles({0, 1, 5});
    auto floor = GameObject::Create("Floor");
    floor->AddComponent<MeshCollider3D>()->SetSharedMesh(broken.Get());
    auto empty = GameObject::Create("Empty");
    empty->AddComponent<MeshCollider3D>();
    EXPECT_TRUE(Physics3D::RaycastAll({0, 5, 0}, {0, -1, 0}, 10).empty());
}

}  // namespace
