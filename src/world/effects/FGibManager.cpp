/*
 * Makes debris pieces from templates, pushes them, and limits how many are thrown per frame. The
 * spawn calls count pieces in a shared static counter; an explosion piece over the budget joins a
 * static queue, a simple one is dropped. Update then throws queued pieces into the room that is
 * left, clears the counter and discards pieces that waited too long. Init must have made the
 * manager's object for Update to run, since the spawn calls do not make it themselves.
 */
#include "world/effects/FGibManager.h"

#include "anim/fx/FDebrisTracker.h"
#include "anim/fx/FGameObjectExtensions.h"
#include "engine/Time.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/scene/ObjectTemplate.h"
#include "math/FRandom.h"

namespace game {
namespace {

/// How fast a thrown piece may spin, in radians a second.
constexpr float cPieceSpinLimit = 25.0f;
constexpr std::string_view cManagerName = "zzzzzzGibManager";

float Now() {
    return static_cast<float>(engine::Time::RealSeconds());
}

void Colour(engine::GameObject& piece, std::optional<engine::Color> xform1, std::optional<engine::Color> xform2) {
    if (xform1) FGameObjectExtensions::SetMaterialColorRecursive(piece, "_Xform1", *xform1);
    if (xform2) FGameObjectExtensions::SetMaterialColorRecursive(piece, "_Xform2", *xform2);
}

/// A piece made at its place, turned and scaled; null when the template gives none.
engine::Ref<engine::GameObject> MakePiece(const engine::ObjectTemplate& prefab, engine::Vector3 position,
                                          engine::Quaternion rotation, float scale) {
    auto piece = FGameObjectExtensions::Clone(prefab, position);
    if (!piece) return nullptr;
    piece->SetPosition(position);
    piece->SetRotation(rotation);
    // Multiplies the template's own scale: a piece of scale 0.5 with a factor of 2 ends at 1.
    piece->SetLocalScale(piece->LocalScale() * scale);
    return piece;
}

// Pieces may start inside the source, where contact with its colliders would disturb their flight.
void Finish(engine::GameObject& piece, engine::GameObject* source) {
    if (source) FGameObjectExtensions::IgnoreCollisionRecursive(*source, piece);
    FDebrisTracker::AddItem(piece);
}

}  // namespace

void FGibSpawnEntry::Spawn() const {
    if (!Prefab) return;
    auto piece = FGameObjectExtensions::Clone(*Prefab, Position);
    if (!piece) return;
    piece->SetPosition(Position);
    Colour(*piece, XForm1, XForm2);
    if (auto* body = piece->GetComponent<engine::Rigidbody3D>())
        body->AddExplosionForce(ExplosionForce, ExplosionCenter, ExplosionRadius, ForceUpwardsOffset);
    FDebrisTracker::AddItem(*piece);
}

// A second call returns at the flag, so Init makes no other manager until OnDestroy clears it.
void FGibManager::Init() {
    if (mInitialized) return;
    auto object = engine::GameObject::Create(std::string(cManagerName));
    object->AddComponent<FGibManager>();
    object->DontDestroyOnLoad();
    mInitialized = true;
}

void FGibManager::Reset() {
    sSpawnList.clear();
    sSpawnsThisFrame = 0;
    MaxSpawnsPerFrame = 99999999;
}

void FGibManager::SpawnExplosionForce(engine::GameObject* source, engine::ObjectTemplate& prefab,
                                      engine::Vector3 position, engine::Quaternion rotation, float scale,
                                      engine::Vector3 explosionCenter, float explosionForce, float explosionRadius,
                                      float forceUpwardsOffset, engine::Vector3 torque,
                                      std::optional<engine::Color> xform1, std::optional<engine::Color> xform2) {
    // Held-back pieces come first: a new one goes at once only while the budget has room for them all.
    if (sSpawnsThisFrame >= MaxSpawnsPerFrame - static_cast<int>(sSpawnList.size())) {
        // Each waiting piece reserves one place: with a budget of 10 and 3 waiting, the first 7
        // new pieces go at once and the eighth is queued.
        sSpawnList.push_back({engine::Ref<engine::ObjectTemplate>(&prefab), position, explosionCenter, explosionForce,
                              explosionRadius, forceUpwardsOffset, Now(), xform1, xform2});
        return;
    }
    auto piece = MakePiece(prefab, position, rotation, scale);
    if (!piece) return;
    Colour(*piece, xform1, xform2);
    if (auto* body = piece->GetComponent<engine::Rigidbody3D>()) {
        body->AddExplosionForce(explosionForce, explosionCenter, explosionRadius, forceUpwardsOffset);
        body->SetMaxAngularVelocity(cPieceSpinLimit);
        body->AddRelativeTorque(torque);
    }
    Finish(*piece, source);
    // Counted only here, so a template that gives no piece uses up none of the budget.
    ++sSpawnsThisFrame;
}

void FGibManager::SpawnSimpleForce(engine::GameObject* source, engine::ObjectTemplate& prefab, engine::Vector3 position,
                                   engine::Quaternion rotation, float scale, engine::Vector3 force,
                                   float centerOfMassOffsetRadius, engine::Vector3 torque,
                                   std::optional<engine::Color> xform1, std::optional<engine::Color> xform2) {
    // Same test as for explosions, so waiting explosion pieces take room from simple ones too;
    // here the piece is lost instead of queued.
    if (sSpawnsThisFrame >= MaxSpawnsPerFrame - static_cast<int>(sSpawnList.size())) return;
    auto piece = MakePiece(prefab, position, rotation, scale);
    if (!piece) return;
    Colour(*piece, xform1, xform2);
    if (auto* body = piece->GetComponent<engine::Rigidbody3D>()) {
        math::FRandom& random = math::FRandom::Generic();
        const float c = centerOfMassOffsetRadius;
        const float x = random.RangeFloat(-c, c);
        const float y = random.RangeFloat(-c, c);
        const float z = random.RangeFloat(-c, c);
        // An impulse off the centre of mass also sets the piece turning; with a radius of 0 it
        // goes straight through the centre.
        body->AddForceAtPosition(force, body->WorldCenterOfMass() + engine::Vector3(x, y, z),
                                 engine::ForceMode3D::Impulse);
        body->SetMaxAngularVelocity(cPieceSpinLimit);
        body->AddRelativeTorque(torque);
    }
    Finish(*piece, source);
    ++sSpawnsThisFrame;
}

void FGibManager::Update() {
    const int room = MaxSpawnsPerFrame - sSpawnsThisFrame;
    // If the budget was lowered below the count already thrown, the room is negative and the loop
    // does not run.
    int count = std::min(static_cast<int>(sSpawnList.size()), room);
    while (count-- > 0) {
        // Copied out first, since pop_front destroys the list's own entry.
        const FGibSpawnEntry entry = sSpawnList.front();
        sSpawnList.pop_front();
        entry.Spawn();
    }
    // A frame's count thus runs from one Update to the next, and the queued pieces thrown above do
    // not weigh on the coming one.
    sSpawnsThisFrame = 0;
    // Entries are added at the back in time order, so checking from the front is enough. Ageing
    // comes after the throwing: a piece held back for 0.3 seconds still goes if there was room,
    // and is dropped otherwise.
    const float now = Now();
    while (!sSpawnList.empty() && now - sSpawnList.front().AddTime > LagTimeTilNuked) sSpawnList.pop_front();
}

void FGibManager::OnDestroy() {
    mInitialized = false;
}

}  // namespace game
