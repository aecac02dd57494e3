/*
 * Runs the 3D world on Bullet and carries state between it and the scene. Components add and
 * remove themselves in plain lists, which only marks the world dirty; the next step, query or body
 * access then rebuilds the Bullet objects from those lists. A step goes through Sync, which takes
 * in objects moved by code, then Bullet's own step, WriteBack to the scene, and FindTouches and
 * DispatchTouches, which compare touches with the last step's and call the receivers. The world is
 * created on first use and hooks itself into the fixed step, while gravity and layer settings live
 * apart from it.
 */
#include "engine/physics3d/Physics3D.h"

#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <memory>
#include <unordered_map>

#include "engine/Frame.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Collision3D.h"
#include "engine/physics3d/Rigidbody3D.h"

namespace engine {
namespace {

// Bullet takes a body with no mass as fixed; a dynamic body never weighs less than this.
constexpr float cSmallestMass = 1e-4f;
// Contacts that Bullet keeps this far apart still count as a touch, so that resting bodies stay in touch.
constexpr float cTouchSlack = 0.01f;
// Serves both as a distance in Moved and as the allowed shortfall of a quaternion dot product from
// 1.
constexpr float cEqualTransform = 1e-6f;

btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
// This constructor takes w first, whereas Bullet's takes it last; mixing the two orders up gives a
// different turn without any error.
Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}

/// A body, one collider of the fixed scenery, or one trigger, as Bullet holds it. Every shape is a compound whose
/// children carry their colliders, so that filtering and contacts work collider by collider. A trigger is an
/// object of its own that Bullet reports contacts for but never pushes: it sits where its collider's object is,
/// and speaks for the body it rides on (`carrier`), or for itself when there is none.
struct Entry {
    // Set only for an entry that is a rigid body; a trigger riding on one has `carrier` set
    // instead.
    Rigidbody3D* body = nullptr;
    Rigidbody3D* carrier = nullptr;
    // Set for a trigger as well as for fixed scenery, so it holds the one collider of any entry
    // that is not a body.
    Collider3D* scenery = nullptr;
    GameObject* anchor = nullptr;
    std::vector<Collider3D*> colliders;
    // The order of these three members matters: they are destroyed from the last up, so the object
    // goes before the compound it points at, and the compound before its child shapes.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionObject> object;
    /// The centre of mass in the anchor's unscaled frame: where Bullet's body origin sits.
    Vector3 centerOfMass{0.0f};
    // The anchor's pose as Bullet last knew it. Sync compares against it to notice moves made by
    // code, and WriteBack renews it so that the simulation's own moves are not taken for such.
    Vector3 lastPosition{0.0f};
    Quaternion lastRotation{1, 0, 0, 0};
    Vector3 velocityBeforeStep{0.0f};
    /// The body has left the world; its component may be gone, and its address used again.
    bool removed = false;

    // The cast holds because Rebuild makes a btRigidBody exactly when `body` is set, and a plain
    // collision object otherwise.
    btRigidBody* Rigid() const { return body ? static_cast<btRigidBody*>(object.get()) : nullptr; }
    /// The body whose touches this entry's are.
    Rigidbody3D* SideBody() const { return body ? body : carrier; }
    // The identity that touches are matched by. A body and the triggers it carries give the same
    // component, so they count as one side.
    Component* Side() const { return SideBody() ? static_cast<Component*>(SideBody()) : scenery; }
    /// Where the receivers of this entry's touches are.
    GameObject* SideObject() const { return SideBody() ? SideBody()->Owner() : anchor; }
};

/// Two sides in touch, kept from step to step.
struct Touch {
    // Weak, because either side can be destroyed between the step that found the touch and the one
    // that reports its end.
    Weak<Component> a, b;
    Weak<GameObject> objectA, objectB;
    Weak<Collider3D> colliderA, colliderB;
    Weak<Rigidbody3D> bodyA, bodyB;
    Vector3 relativeVelocity{0.0f};
    std::vector<ContactPoint3D> contacts;
};

// Kept outside World so that gravity and layer rules can be set before any world exists; a new
// world reads them as they stand. Every layer starts out colliding with every other.
struct Settings {
    Vector3 gravity = Physics3D::cDefaultGravity;
    std::array<Physics3D::LayerMask, GameObject::cLayerCount> collides = [] {
        std::array<Physics3D::LayerMask, GameObject::cLayerCount> all{};
        all.fill(Physics3D::cAllLayers);
        return all;
    }();
};

Settings& TheSettings() {
    static Settings settings;
    return settings;
}

bool Ignored(const Collider3D* a, const Collider3D* b);

bool ShapesMayTouch(const btCollisionShape* first, const btCollisionShape* second) {
    const auto* a = static_cast<const Collider3D*>(first->getUserPointer());
    const auto* b = static_cast<const Collider3D*>(second->getUserPointer());
    // A shape without a collider, such as the probe of an overlap query, is never filtered here.
    if (!a || !b) return true;
    return !Ignored(a, b);
}

/// Leaves out pairs within one body (its solid shape and its triggers), pairs that a joint links, and triggers of
/// the scenery in the scenery, where nothing ever moves.
class Dispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        const auto* x = static_cast<const Entry*>(a->getUserPointer());
        const auto* y = static_cast<const Entry*>(b->getUserPointer());
        // Equal sides are a body and its own trigger, or two triggers on one body. Two entries
        // without a body are both scenery. A trigger carried by a body still meets the scenery,
        // because it has a side body.
        if (x && y && (x->Side() == y->Side() || (!x->SideBody() && !y->SideBody()))) return false;
        return btCollisionDispatcher::needsCollision(a, b);
    }
};

struct World {
    btDefaultCollisionConfiguration configuration;
    // Bullet keeps references to these parts, so they must stay declared before the dynamics world
    // that is built from them.
    Dispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};

    std::vector<Collider3D*> colliders;
    std::vector<Rigidbody3D*> bodies;
    std::vector<FixedJoint3D*> joints;
    // Held by pointer so that the two maps and Bullet's user pointers stay valid while the vector
    // grows.
    std::vector<std::unique_ptr<Entry>> entries;
    std::unordered_map<const Rigidbody3D*, Entry*> entryOfBody;
    std::unordered_map<const Collider3D*, Entry*> entryOfCollider;
    std::vector<std::unique_ptr<btTypedConstraint>> constraints;
    std::vector<Touch> touches;
    // Set by changes to the lists, shapes or body settings, and cleared at the end of Rebuild.
    // Many changes between two uses of the world therefore cost a single rebuild.
    bool dirty = true;
    // True while receivers are being called, which keeps a callback from starting another step
    // inside the current one.
    bool dispatching = false;

    World() {
        dynamics.setGravity(ToBt(TheSettings().gravity));
        // These hooks are global to Bullet rather than part of one world, which is why the
        // destructor clears them again.
        gCompoundChildShapePairCallback = &ShapesMayTouch;
        gCompoundCompoundChildShapePairCallback = &ShapesMayTouch;
    }
    ~World() {
        // The Bullet objects have to leave the dynamics world while it still exists and before the
        // entries that own them are destroyed.
        RemoveAll();
        gCompoundChildShapePairCallback = nullptr;
        gCompoundCompoundChildShapePairCallback = nullptr;
    }

    void RemoveAll() {
        // Constraints go first because they refer to the bodies that are removed next.
        for (auto& constraint : constraints) dynamics.removeConstraint(constraint.get());
        constraints.clear();
        for (auto& entry : entries) {
            if (auto* rigid = entry->Rigid())
                dynamics.removeRigidBody(rigid);
            else
                dynamics.removeCollisionObject(entry->object.get());
        }
        entries.clear();
        entryOfBody.clear();
        entryOfCollider.clear();
    }
};

std::unique_ptr<World>& TheWorldSlot() {
    static std::unique_ptr<World> world;
    return world;
}

World& TheWorld() {
    auto& slot = TheWorldSlot();
    if (!slot) {
        slot = std::make_unique<World>();
        // The first use of the world also starts the stepping; until then fixed steps do nothing
        // for 3D physics.
        Frame::GetHooks().afterFixedStep = [] { Physics3D::Simulate(Time::cFixedDelta); };
    }
    return *slot;
}

bool Ignored(const Collider3D* a, const Collider3D* b) {
    // The layer table is asked first, and the pair's own list is searched only when the layers do
    // collide.
    if (!Physics3D::GetIgnoreLayerCollision(a->Layer(), b->Layer())) return Physics3D::GetIgnoreCollision(a, b);
    return true;
}

/// A triangle surface that owns its triangles, which Bullet's shape only points at.
class OwnedMeshShape final : public btBvhTriangleMeshShape {
public:
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> triangles)
        : btBvhTriangleMeshShape(triangles.get(), true), mTriangles(std::move(triangles)) {}

private:
    // The base class is constructed before this member, so it receives the raw pointer while the
    // parameter still owns the triangles.
    std::unique_ptr<btTriangleMesh> mTriangles;
};

/// The mesh's triangles with its object's scale, in the collider's frame; null for a mesh of no whole triangle
/// (which Bullet cannot hold), which then adds no shape, as a trigger adds none to its body.
std::unique_ptr<btCollisionShape> MakeMeshShape(const MeshCollider3D& collider) {
    const Mesh* mesh = collider.SharedMesh();
    // The scale keeps its sign here, so a mirrored object gets a mirrored surface. The collider's
    // centre is left out because ChildTransform places the shape by it.
    const Vector3 scale = collider.Owner() ? collider.Owner()->LossyScale() : Vector3(1.0f);
    auto triangles = std::make_unique<btTriangleMesh>();
    if (mesh) {
        const auto& vertices = mesh->Vertices();
        const auto& indices = mesh->Triangles();
        // Written as `i + 2 <` so that an empty list cannot wrap below zero. Left-over indices are
        // dropped: 7 indices give triangles at 0 and 3, and the seventh is ignored. A triangle
        // that names a vertex outside the mesh is skipped.
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() || indices[i + 2] >= vertices.size())
                continue;
            triangles->addTriangle(ToBt(vertices[indices[i]] * scale), ToBt(vertices[indices[i + 1]] * scale),
                                   ToBt(vertices[indices[i + 2]] * scale));
        }
    }
    if (triangles->getNumTriangles() == 0) return nullptr;
    return std::make_unique<OwnedMeshShape>(std::move(triangles));
}

std::unique_ptr<btCollisionShape> MakeShape(Collider3D* collider) {
    std::unique_ptr<btCollisionShape> shape;
    if (auto* sphere = dynamic_cast<SphereCollider3D*>(collider)) {
        shape = std::make_unique<btSphereShape>(sphere->WorldRadius());
    } else if (auto* box = dynamic_cast<BoxCollider3D*>(collider)) {
        const Vector3 half = box->WorldHalfSize();
        // Bullet keeps a margin inside the box; a box thinner than the margin gets a smaller one.
        auto made = std::make_unique<btBoxShape>(ToBt(half));
        made->setMargin(std::min(made->getMargin(), std::min({half.x, half.y, half.z})));
        shape = std::move(made);
    } else if (auto* surface = dynamic_cast<MeshCollider3D*>(collider)) {
        shape = MakeMeshShape(*surface);
        if (!shape) return nullptr;
    } else {
        return nullptr;
    }
    // Stored as a Collider3D pointer, and the readers cast straight back to that type. Passing a
    // pointer of another type here would break ShapesMayTouch and ChildCollider.
    shape->setUserPointer(collider);
    return shape;
}

/// The collider's centre and turn in the anchor's unscaled frame, less the centre of mass.
btTransform ChildTransform(const Entry& entry, Collider3D* collider) {
    const Quaternion anchorTurn = entry.anchor->Rotation();
    const Quaternion inverse = glm::inverse(anchorTurn);
    // WorldCenter already includes the object's scale, so only the anchor's position and turn are
    // undone. With the anchor at (5, 0, 0), a collider centred on it and a centre of mass of (0,
    // 1, 0), the child sits at (0, -1, 0).
    const Vector3 local = inverse * (collider->WorldCenter() - entry.anchor->Position()) - entry.centerOfMass;
    return btTransform(ToBt(inverse * collider->Owner()->Rotation()), ToBt(local));
}

btTransform AnchorTransform(const Entry& entry) {
    const Quaternion turn = entry.anchor->Rotation();
    // Adds back the centre of mass that ChildTransform subtracts, so the shapes end up where the
    // scene has them: an unturned anchor at (5, 0, 0) with centre of mass (0, 1, 0) puts Bullet's
    // origin at (5, 1, 0).
    return btTransform(ToBt(turn), ToBt(entry.anchor->Position() + turn * entry.centerOfMass));
}

void BuildShapes(Entry& entry) {
    entry.compound = std::make_unique<btCompoundShape>(false);
    for (auto* collider : entry.colliders) {
        auto shape = MakeShape(collider);
        // A collider without a usable shape stays in `colliders` but adds no child, so a child's
        // index is not an index into that list. A body left with no children keeps its empty
        // compound, since Bullet needs a shape to hold.
        if (!shape) continue;
        entry.compound->addChildShape(ChildTransform(entry, collider), shape.get());
        entry.shapes.push_back(std::move(shape));
    }
}

void ConfigureBody(Entry& entry) {
    Rigidbody3D* body = entry.body;
    btRigidBody* rigid = entry.Rigid();
    const bool kinematic = body->IsKinematic();
    // Bullet reads mass 0 as immovable, which is right for a kinematic body; a dynamic one is held
    // just above it.
    const float mass = kinematic ? 0.0f : std::max(body->Mass(), cSmallestMass);
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
        if (entry.compound->getNumChildShapes() > 0)
            entry.compound->calculateLocalInertia(mass, inertia);
        else
            inertia = btVector3(mass, mass, mass);
    }
    rigid->setMassProps(mass, inertia);
    rigid->updateInertiaTensor();
    int flags = rigid->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rigid->setCollisionFlags(flags);
    // World gravity is switched off for the body so that its own value, set on the next line, is
    // the one that counts; this is how UseGravity works body by body.
    rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rigid->setGravity(body->UseGravity() ? ToBt(TheSettings().gravity) : btVector3(0, 0, 0));
    if (kinematic) {
        // A kinematic body is moved by its object and not by forces, so it must not fall asleep
        // between moves.
        rigid->setActivationState(DISABLE_DEACTIVATION);
    } else if (rigid->getActivationState() == DISABLE_DEACTIVATION) {
        rigid->forceActivationState(ACTIVE_TAG);
    }
}

struct BodyState {
    btVector3 velocity, angularVelocity, force, torque;
    int activation;
};

// Throws away all Bullet objects and builds them again from the component lists. Motion and
// pending pushes are saved first and restored by body, so a rebuild in the middle of play does not
// stop anything. Bodies get their entries before colliders, because each collider looks its body
// up.
void Rebuild(World& world) {
    std::unordered_map<const Rigidbody3D*, BodyState> kept;
    for (auto& entry : world.entries)
        if (auto* rigid = entry->Rigid(); rigid && !entry->removed)
            kept[entry->body] = {rigid->getLinearVelocity(), rigid->getAngularVelocity(), rigid->getTotalForce(),
                                 rigid->getTotalTorque(), rigid->getActivationState()};
    world.RemoveAll();

    for (auto* body : world.bodies) {
        auto entry = std::make_unique<Entry>();
        entry->body = body;
        entry->anchor = body->Owner();
        world.entryOfBody[body] = entry.get();
        world.entries.push_back(std::move(entry));
    }
    for (auto* collider : world.colliders) {
        Rigidbody3D* body = collider->AttachedRigidbody();
        const auto found = body ? world.entryOfBody.find(body) : world.entryOfBody.end();
        // Solid colliders merge into their body's compound, while triggers and bodiless colliders
        // get entries of their own. A body with two solid colliders and one trigger, beside a bare
        // floor, makes three entries.
        if (found != world.entryOfBody.end() && !collider->IsTrigger()) {
            found->second->colliders.push_back(collider);
            world.entryOfCollider[collider] = found->second;
            continue;
        }
        auto entry = std::make_unique<Entry>();
        entry->scenery = collider;
        if (found != world.entryOfBody.end()) entry->carrier = body;
        entry->anchor = collider->Owner();
        entry->colliders.push_back(collider);
        world.entryOfCollider[collider] = entry.get();
        world.entries.push_back(std::move(entry));
    }

    for (auto& entry : world.entries) {
        // The centre of mass has to be known before the shapes are built and the object is placed,
        // as both are measured from it. Scenery and triggers leave it at zero.
        if (entry->body)
            entry->centerOfMass = glm::inverse(entry->anchor->Rotation()) *
                                  (entry->body->WorldCenterOfMass() - entry->anchor->Position());
        BuildShapes(*entry);
        const btTransform place = AnchorTransform(*entry);
        if (entry->body) {
            // The mass of 1 is only for joining: it makes Bullet file the body among the moving
            // ones, even a kinematic one, instead of with the static scenery. ConfigureBody sets
            // the real mass afterwards.
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, entry->compound.get());
            auto rigid = std::make_unique<btRigidBody>(info);
            rigid->setWorldTransform(place);
            rigid->setInterpolationWorldTransform(place);
            entry->object = std::move(rigid);
            entry->object->setUserPointer(entry.get());
            world.dynamics.addRigidBody(entry->Rigid());
            ConfigureBody(*entry);
            const auto state = kept.find(entry->body);
            // A body that is kinematic now gets none of its old motion back, since its object
            // decides where it goes.
            if (state != kept.end() && !entry->body->IsKinematic()) {
                entry->Rigid()->setLinearVelocity(state->second.velocity);
                entry->Rigid()->setAngularVelocity(state->second.angularVelocity);
                entry->Rigid()->forceActivationState(state->second.activation);
                // Pushes given since the last step still act in the next one.
                entry->Rigid()->applyCentralForce(state->second.force);
                entry->Rigid()->applyTorque(state->second.torque);
            }
        } else {
            entry->object = std::make_unique<btCollisionObject>();
            entry->object->setCollisionShape(entry->compound.get());
            entry->object->setWorldTransform(place);
            entry->object->setUserPointer(entry.get());
            if (entry->scenery->IsTrigger()) {
                entry->object->setCollisionFlags(entry->object->getCollisionFlags() |
                                                 btCollisionObject::CF_NO_CONTACT_RESPONSE);
                // Always awake, so that it keeps sensing bodies that rest or sleep inside it.
                entry->object->setActivationState(DISABLE_DEACTIVATION);
                // A trigger may ride a body through the scenery, which fixed objects are not paired with.
                world.dynamics.addCollisionObject(entry->object.get(), btBroadphaseProxy::SensorTrigger,
                                                  btBroadphaseProxy::AllFilter);
            } else {
                // Bullet's default filter for such an object is the static group, whose members
                // are not paired with one another.
                world.dynamics.addCollisionObject(entry->object.get());
            }
        }
        // Without this, the next Sync would take the newly placed object for one moved by code and
        // wake it.
        entry->lastPosition = entry->anchor->Position();
        entry->lastRotation = entry->anchor->Rotation();
    }

    for (auto* joint : world.joints) {
        const auto own = world.entryOfBody.find(joint->Go().GetComponent<Rigidbody3D>());
        // A joint whose object has no body in the world makes no constraint. It stays in the list,
        // so a later rebuild tries again.
        if (own == world.entryOfBody.end()) continue;
        btRigidBody* a = own->second->Rigid();
        const btTransform aPlace = a->getWorldTransform();
        std::unique_ptr<btTypedConstraint> constraint;
        Rigidbody3D* connected = joint->ConnectedBody();
        const auto other = connected ? world.entryOfBody.find(connected) : world.entryOfBody.end();
        // A missing connected body, one not in the world, or the joint's own body all lead to the
        // other branch, which pins the body to its present place in the world. Otherwise, with
        // unturned bodies at (3, 0, 0) and (1, 0, 0), the second frame is (2, 0, 0).
        if (other != world.entryOfBody.end() && other->second != own->second) {
            btRigidBody* b = other->second->Rigid();
            // Each frame is the other's pose seen from the body, so the joint holds them as they stand.
            constraint = std::make_unique<btFixedConstraint>(*a, *b, btTransform::getIdentity(),
                                                             b->getWorldTransform().inverse() * aPlace);
        } else {
            constraint = std::make_unique<btFixedConstraint>(*a, btTypedConstraint::getFixedBody(),
                                                             btTransform::getIdentity(), aPlace);
        }
        // The `true` turns off collisions between the two linked bodies, which would otherwise
        // push against the joint when they overlap.
        world.dynamics.addConstraint(constraint.get(), true);
        world.constraints.push_back(std::move(constraint));
    }
    world.dirty = false;
}

bool Moved(const Entry& entry) {
    const Vector3 position = entry.anchor->Position();
    const Quaternion rotation = entry.anchor->Rotation();
    // The absolute value is needed because a quaternion and its negative are the same turn. The
    // limit comes to about 0.16 degrees. As the comparison is with the last pose handed over,
    // smaller turns add up until they pass it.
    return glm::length(position - entry.lastPosition) > cEqualTransform ||
           std::abs(glm::dot(rotation, entry.lastRotation)) < 1.0f - cEqualTransform;
}

/// Brings Bullet up to date with the scene: the set of shapes, and objects moved by their code.
void Sync(World& world) {
    if (world.dirty) Rebuild(world);
    for (auto& entry : world.entries) {
        if (!Moved(*entry)) continue;
        const btTransform place = AnchorTransform(*entry);
        entry->object->setWorldTransform(place);
        if (auto* rigid = entry->Rigid()) {
            // A dynamic body is simply put in its new place. A kinematic one keeps its old
            // interpolation pose, because Bullet works out its speed from the difference: 0.1
            // units in a step of 0.02 s is 5 units per second, which it passes on to what it hits.
            if (!entry->body->IsKinematic()) rigid->setInterpolationWorldTransform(place);
            rigid->activate(true);
        }
        // Queries can come before the next step, so the broadphase box must follow the object now.
        world.dynamics.updateSingleAabb(entry->object.get());
        entry->lastPosition = entry->anchor->Position();
        entry->lastRotation = entry->anchor->Rotation();
    }
}

// Copies what Bullet simulated onto the scene objects. Kinematic bodies are left out, because for
// them the scene leads and Bullet follows.
void WriteBack(World& world) {
    for (auto& entry : world.entries) {
        btRigidBody* rigid = entry->Rigid();
        if (!rigid || entry->body->IsKinematic()) continue;
        const float limit = entry->body->MaxAngularVelocity();
        const btVector3 spin = rigid->getAngularVelocity();
        // The limit is applied after the step, so it holds for the next one and for code that
        // reads the spin in between.
        if (spin.length() > limit) rigid->setAngularVelocity(spin.normalized() * limit);
        // A sleeping body has not moved, so its object is left untouched.
        if (!rigid->isActive()) continue;
        const btTransform& place = rigid->getWorldTransform();
        const Quaternion turn = FromBt(place.getRotation());
        entry->anchor->SetRotation(turn);
        // Bullet's origin is the centre of mass, so the turned offset is taken off again: an
        // origin of (5, 1, 0) with centre of mass (0, 1, 0) and no turn puts the object at (5, 0,
        // 0).
        entry->anchor->SetPosition(FromBt(place.getOrigin()) - turn * entry->centerOfMass);
        entry->lastPosition = entry->anchor->Position();
        entry->lastRotation = entry->anchor->Rotation();
    }
}

Collider3D* ChildCollider(const Entry& entry, int index) {
    // An index outside the compound, such as -1, falls back to the first collider, so callers must
    // first check that the entry has one.
    if (index < 0 || index >= entry.compound->getNumChildShapes()) return entry.colliders.front();
    return static_cast<Collider3D*>(entry.compound->getChildShape(index)->getUserPointer());
}

// Collects the contacts Bullet holds after a step into one touch per pair of sides. A touch keeps
// the colliders of its first close contact, while contacts from further manifolds of the same pair
// are added to it.
std::vector<Touch> FindTouches(World& world) {
    std::vector<Touch> found;
    const int manifolds = world.dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* manifold = world.dispatcher.getManifoldByIndexInternal(i);
        const auto* a = static_cast<Entry*>(manifold->getBody0()->getUserPointer());
        const auto* b = static_cast<Entry*>(manifold->getBody1()->getUserPointer());
        if (!a || !b || a->colliders.empty() || b->colliders.empty()) continue;
        Touch touch;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (point.getDistance() > cTouchSlack) continue;
            // Only the first contact that counts names the colliders; later ones add their points
            // alone.
            if (!touch.colliderA) {
                touch.colliderA = ChildCollider(*a, point.m_index0);
                touch.colliderB = ChildCollider(*b, point.m_index1);
            }
            const Vector3 at = (FromBt(point.getPositionWorldOnA()) + FromBt(point.getPositionWorldOnB())) * 0.5f;
            // Bullet's normal points from the second object toward the first, so a touch's normals
            // point toward side `a`. TellBoth relies on this.
            touch.contacts.push_back({at, FromBt(point.m_normalWorldOnB), point.getDistance()});
        }
        if (touch.contacts.empty()) continue;
        // Several manifolds (one per pair of children) can join the same two sides.
        auto same = std::find_if(found.begin(), found.end(), [&](const Touch& known) {
            return (known.a.Get() == a->Side() && known.b.Get() == b->Side()) ||
                   (known.a.Get() == b->Side() && known.b.Get() == a->Side());
        });
        if (same != found.end()) {
            // The same pair can turn up with its sides swapped in another manifold, and its
            // normals must be turned to agree with the touch already noted.
            const bool flipped = same->a.Get() != a->Side();
            for (auto contact : touch.contacts) {
                if (flipped) contact.normal = -contact.normal;
                same->contacts.push_back(contact);
            }
            continue;
        }
        touch.a = a->Side();
        touch.b = b->Side();
        touch.objectA = a->SideObject();
        touch.objectB = b->SideObject();
        touch.bodyA = a->SideBody();
        touch.bodyB = b->SideBody();
        // Uses the speeds noted before the step, as the solver has already changed the current
        // ones.
        touch.relativeVelocity = a->velocityBeforeStep - b->velocityBeforeStep;
        found.push_back(std::move(touch));
    }
    return found;
}

/// How far a cast from `origin` has to go to pass everything in the world, so that an endless cast is a finite
/// one that Bullet measures as precisely as any other.
float ReachPastEverything(World& world, Vector3 origin) {
    constexpr float cBeyond = 1.0f;
    btVector3 low, high;
    world.broadphase.getBroadphaseAabb(low, high);
    const Vector3 nearest = glm::clamp(origin, FromBt(low), FromBt(high));
    // The diagonal crosses the box from its nearest point and the second term reaches that point.
    // For a box from (0, 0, 0) to (3, 4, 0) and an origin of (-10, 0, 0) this gives 5 + 10 + 1 =
    // 16, while the farthest corner is about 13.6 away.
    return glm::length(FromBt(high) - FromBt(low)) + glm::length(origin - nearest) + cBeyond;
}

/// The collider of a cast's hit on a compound's child (which Bullet names by its triangle index); null for an object
/// that is not a collider's.
/// A hit on a triangle surface carries the triangle's index instead (and a part that is not -1); then the
/// collider is the surface nearest the hit point.
Collider3D* HitCollider(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* shape, Vector3 point) {
    const auto* entry = static_cast<const Entry*>(object->getUserPointer());
    if (!entry || entry->colliders.empty()) return nullptr;
    if (shape && shape->m_shapePart >= 0) {
        Collider3D* nearest = nullptr;
        float best = 0.0f;
        for (int i = 0; i < entry->compound->getNumChildShapes(); ++i) {
            auto* surface = dynamic_cast<MeshCollider3D*>(ChildCollider(*entry, i));
            if (!surface) continue;
            // The distance is to the surface's world box, so it is 0 for a point inside that box;
            // on a tie the earlier child is kept.
            const float away = glm::length(surface->Bounds().ClosestPoint(point) - point);
            if (!nearest || away < best) {
                nearest = surface;
                best = away;
            }
        }
        if (nearest) return nearest;
    }
    return ChildCollider(*entry, shape ? shape->m_triangleIndex : -1);
}

/// Keeps the nearest hit of each collider.
void NoteHit(std::vector<RaycastHit3D>& hits, const RaycastHit3D& hit) {
    auto known = std::find_if(hits.begin(), hits.end(), [&](auto& h) { return h.collider == hit.collider; });
    if (known == hits.end())
        hits.push_back(hit);
    else if (hit.distance < known->distance)
        *known = hit;
}

/// The hits within the mask that the cast did not start inside, nearest first.
std::vector<RaycastHit3D> KeepHits(std::vector<RaycastHit3D> found, const std::vector<Collider3D*>& startInside,
                                   Physics3D::LayerMask mask) {
    std::vector<RaycastHit3D> hits;
    for (auto& hit : found)
        if ((mask & (1u << (hit.collider->Layer() & 31))) &&
            std::find(startInside.begin(), startInside.end(), hit.collider) == startInside.end())
            hits.push_back(hit);
    // Stable, so that hits at equal distances keep the order they were found in.
    std::stable_sort(hits.begin(), hits.end(), [](auto& x, auto& y) { return x.distance < y.distance; });
    return hits;
}

enum class TouchPhase { Enter, Stay, Exit };

void Tell(GameObject* receiver, const Collision3D& collision, TouchPhase phase) {
    if (!receiver || receiver->IsDestroyed()) return;
    const auto components = receiver->Components();
    for (const auto& component : components) {
        auto* listener = dynamic_cast<CollisionReceiver3D*>(component.Get());
        // Checked right before each call, so a receiver that an earlier callback switched off is
        // no longer told.
        if (!listener || !component->IsActiveAndEnabled()) continue;
        // Each call is guarded by itself, apart from the other receivers' calls.
        Log::Guarded("collision callback", [&] {
            switch (phase) {
                case TouchPhase::Enter: listener->OnCollisionEnter(collision); break;
                case TouchPhase::Stay: listener->OnCollisionStay(collision); break;
                case TouchPhase::Exit: listener->OnCollisionExit(collision); break;
            }
        });
    }
}

// Tells the same touch from both ends. The stored normals and relative velocity are from side A's
// view, so B gets both negated. If one side is gone its pointers are null, and the other side
// still hears of the exit.
void TellBoth(const Touch& touch, TouchPhase phase) {
    Collision3D forA{touch.colliderA.Get(), touch.colliderB.Get(),  touch.objectB.Get(),
                     touch.bodyB.Get(),     touch.relativeVelocity, touch.contacts};
    Tell(touch.objectA.Get(), forA, phase);
    Collision3D forB{touch.colliderB.Get(), touch.colliderA.Get(),   touch.objectA.Get(),
                     touch.bodyA.Get(),     -touch.relativeVelocity, touch.contacts};
    for (auto& contact : forB.contacts) contact.normal = -contact.normal;
    Tell(touch.objectB.Get(), forB, phase);
}

bool SameSides(const Touch& x, const Touch& y) {
    // A destroyed side gives null, and two nulls would compare equal; requiring both sides to
    // exist makes such a touch end instead of matching.
    return x.a.Get() && x.b.Get() && x.a.Get() == y.a.Get() && x.b.Get() == y.b.Get();
}

/// Tells each receiver how its touches went in this step: the touches that go on and end, in the order they
/// began, then the new ones.
void DispatchTouches(World& world, std::vector<Touch> now) {
    // With touches X and Y before and Y and Z now, the calls are X exit, Y stay, Z enter, and Y
    // and Z are kept for the next step.
    std::vector<Touch> before = std::move(world.touches);
    std::vector<std::pair<Touch, TouchPhase>> calls;
    std::vector<Touch> kept;
    for (auto& old : before) {
        auto same = std::find_if(now.begin(), now.end(), [&](const Touch& t) { return SameSides(old, t); });
        if (same == now.end()) {
            old.contacts.clear();
            calls.emplace_back(old, TouchPhase::Exit);
            continue;
        }
        calls.emplace_back(*same, TouchPhase::Stay);
        kept.push_back(std::move(*same));
        // Matched touches are taken out, so what remains in `now` after the loop is what has just
        // begun.
        now.erase(same);
    }
    for (auto& fresh : now) {
        calls.emplace_back(fresh, TouchPhase::Enter);
        kept.push_back(std::move(fresh));
    }
    // The new list is in place before any receiver runs, and the calls work from their own copies.
    world.touches = std::move(kept);
    world.dispatching = true;
    for (const auto& [touch, phase] : calls) TellBoth(touch, phase);
    world.dispatching = false;
}

}  // namespace

Vector3 Physics3D::Gravity() {
    return TheSettings().gravity;
}

void Physics3D::SetGravity(Vector3 gravity) {
    TheSettings().gravity = gravity;
    if (auto& world = TheWorldSlot()) {
        world->dynamics.setGravity(ToBt(gravity));
        // Each body carries its own gravity, set in ConfigureBody, so changing the world's value
        // alone would not reach them.
        world->dirty = true;
    }
}

std::vector<Collider3D*> Physics3D::OverlapSphere(Vector3 center, float radius, LayerMask mask) {
    World& world = TheWorld();
    Sync(world);
    btSphereShape shape(std::max(radius, 0.0f));
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));

    struct Collect final : btCollisionWorld::ContactResultCallback {
        std::vector<Collider3D*> found;
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                                 const btCollisionObjectWrapper* second, int, int) override {
            // Bullet may report near misses; only shapes that touch or overlap count.
            if (point.getDistance() > 0.0f) return 0;
            // Either side may be the probe, which carries no entry.
            const btCollisionObjectWrapper* other = first->getCollisionObject()->getUserPointer() ? first : second;
            const auto* entry = static_cast<Entry*>(other->getCollisionObject()->getUserPointer());
            if (!entry || entry->colliders.empty()) return 0;
            // The wrapper of a compound's child carries the child's index.
            Collider3D* collider = ChildCollider(*entry, other->m_index);
            // One collider can give several contact points but is listed once.
            if (std::find(found.begin(), found.end(), collider) == found.end()) found.push_back(collider);
            return 0;
        }
    } collect;
    world.dynamics.contactTest(&probe, collect);

    std::vector<Collider3D*> result;
    // In the order the colliders joined, whatever order Bullet found them in.
    for (auto* collider : world.colliders)
        if (std::find(collect.found.begin(), collect.found.end(), collider) != collect.found.end() &&
            (mask & (1u << (collider->Layer() & 31))))
            result.push_back(collider);
    return result;
}

std::vector<RaycastHit3D> Physics3D::RaycastAll(Vector3 origin, Vector3 direction, float distance, LayerMask mask) {
    World& world = TheWorld();
    Sync(world);
    const Vector3 way = SafeNormalize(direction);
    // Written as a negation so that a NaN distance is refused along with zero and negative ones.
    // An infinite distance passes and is cut to a finite length below.
    if (way == Vector3(0.0f) || !(distance > 0.0f)) return {};
    const float length = std::min(distance, ReachPastEverything(world, origin));
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + way * length);

    struct Collect final : btCollisionWorld::RayResultCallback {
        std::vector<RaycastHit3D> hits;
        btVector3 from, to;
        float length = 0.0f;
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorld) override {
            const btVector3 point = from.lerp(to, result.m_hitFraction);
            Collider3D* collider = HitCollider(result.m_collisionObject, result.m_localShapeInfo, FromBt(point));
            if (!collider) return 1;
            btVector3 normal = result.m_hitNormalLocal;
            if (!normalInWorld) normal = result.m_collisionObject->getWorldTransform().getBasis() * normal;
            NoteHit(hits, {collider, FromBt(point), FromBt(normal.normalized()), result.m_hitFraction * length,
                           collider->IsTrigger()});
            // Every hit is wanted, so the search is never narrowed to the nearest.
            return 1;
        }
    } collect;
    collect.from = from;
    collect.to = to;
    collect.length = length;
    world.dynamics.rayTest(from, to, collect);
    // An overlap of radius 0 finds the colliders that hold the origin, and their hits are left
    // out.
    return KeepHits(std::move(collect.hits), OverlapSphere(origin, 0.0f, mask), mask);
}

std::vector<RaycastHit3D> Physics3D::SphereCastAll(Vector3 origin, float radius, Vector3 direction, float distance,
                                                   LayerMask mask) {
    World& world = TheWorld();
    Sync(world);
    const Vector3 way = SafeNormalize(direction);
    if (way == Vector3(0.0f) || !(distance > 0.0f)) return {};
    btSphereShape shape(std::max(radius, 0.0f));
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(),
                         ToBt(origin + way * std::min(distance, ReachPastEverything(world, origin) + radius)));

    struct Collect final : btCollisionWorld::ConvexResultCallback {
        std::vector<RaycastHit3D> hits;
        float length = 0.0f;
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorld) override {
            Collider3D* collider =
                HitCollider(result.m_hitCollisionObject, result.m_localShapeInfo, FromBt(result.m_hitPointLocal));
            if (!collider) return 1;
            btVector3 normal = result.m_hitNormalLocal;
            if (!normalInWorld) normal = result.m_hitCollisionObject->getWorldTransform().getBasis() * normal;
            NoteHit(hits, {collider, FromBt(result.m_hitPointLocal), FromBt(normal), result.m_hitFraction * length,
                           collider->IsTrigger()});
            // Every hit is wanted, so the search is never narrowed to the nearest.
            return 1;
        }
    } collect;
    collect.length = std::min(distance, ReachPastEverything(world, origin) + radius);
    world.dynamics.convexSweepTest(&shape, from, to, collect);

    // The overlap uses the cast's own radius, so whatever the ball already touches at the start is
    // left out.
    return KeepHits(std::move(collect.hits), OverlapSphere(origin, radius, mask), mask);
}

void Physics3D::IgnoreCollision(Collider3D* a, Collider3D* b, bool ignore) {
    if (!a || !b || a == b) return;
    auto drop = [](Collider3D* from, Collider3D* other) {
        std::erase_if(from->mIgnored,
                      [other](const Weak<Collider3D>& known) { return !known.Get() || known.Get() == other; });
    };
    // Dropping the pair first means that repeated calls never list it twice, and references to
    // destroyed colliders are cleared on the way.
    drop(a, b);
    drop(b, a);
    if (ignore) {
        // Noted on both colliders, which is what lets GetIgnoreCollision search just one of the
        // lists.
        a->mIgnored.emplace_back(b);
        b->mIgnored.emplace_back(a);
    }
}

bool Physics3D::GetIgnoreCollision(const Collider3D* a, const Collider3D* b) {
    if (!a || !b) return false;
    const auto& shorter = a->mIgnored.size() <= b->mIgnored.size() ? a->mIgnored : b->mIgnored;
    // Comparing addresses shows which list was chosen, and so which collider to look for in it.
    // Equal lengths choose the first collider's.
    const Collider3D* other = &shorter == &a->mIgnored ? b : a;
    return std::any_of(shorter.begin(), shorter.end(), [other](const Weak<Collider3D>& k) { return k.Get() == other; });
}

void Physics3D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= GameObject::cLayerCount || layerB < 0 || layerB >= GameObject::cLayerCount) return;
    auto& collides = TheSettings().collides;
    if (ignore) {
        // The table is kept symmetric: ignoring layers 3 and 5 clears bit 5 in row 3 and bit 3 in
        // row 5, so either order of asking gives the same answer.
        collides[layerA] &= ~(1u << layerB);
        collides[layerB] &= ~(1u << layerA);
    } else {
        collides[layerA] |= 1u << layerB;
        collides[layerB] |= 1u << layerA;
    }
}

bool Physics3D::GetIgnoreLayerCollision(int layerA, int layerB) {
    if (layerA < 0 || layerA >= GameObject::cLayerCount || layerB < 0 || layerB >= GameObject::cLayerCount)
        return false;
    return (TheSettings().collides[layerA] & (1u << layerB)) == 0;
}

Physics3D::LayerMask Physics3D::CollisionMask(int layer) {
    if (layer < 0 || layer >= GameObject::cLayerCount) return 0;
    return TheSettings().collides[layer];
}

// The order counts: scene moves go in first, speeds are noted before the solver changes them, and
// poses are written back before receivers are told, so that callbacks see objects where the step
// left them.
void Physics3D::Simulate(float seconds) {
    auto& slot = TheWorldSlot();
    if (!slot || slot->dispatching) return;
    World& world = *slot;
    Sync(world);
    for (auto& entry : world.entries) {
        // A trigger has no speed of its own, so it takes that of the body it rides on; scenery
        // counts as still.
        const auto carried = entry->carrier ? world.entryOfBody.find(entry->carrier) : world.entryOfBody.end();
        const btRigidBody* moving = carried != world.entryOfBody.end() ? carried->second->Rigid() : entry->Rigid();
        entry->velocityBeforeStep = moving ? FromBt(moving->getLinearVelocity()) : Vector3(0.0f);
    }
    // With 0 sub-steps Bullet takes one step of exactly `seconds`, without splitting it or
    // carrying time over to the next call.
    world.dynamics.stepSimulation(seconds, 0);
    WriteBack(world);
    DispatchTouches(world, FindTouches(world));
}

bool Physics3D::Started() {
    return TheWorldSlot() != nullptr;
}

int Physics3D::ObjectCount() {
    auto& slot = TheWorldSlot();
    if (!slot) return 0;
    // Pending changes are built in first, so the count fits the current lists. Solid colliders on
    // a body are not counted apart from it.
    if (slot->dirty) Rebuild(*slot);
    return static_cast<int>(slot->entries.size());
}

void Physics3D::Shutdown() {
    // A world created later starts with empty lists: components that are still enabled are not
    // added again by themselves.
    TheWorldSlot().reset();
    Frame::GetHooks().afterFixedStep = nullptr;
    TheSettings() = Settings{};
}

void Physics3D::Add(Collider3D* collider) {
    World& world = TheWorld();
    // Adding twice is harmless to the list, which holds a component at most once, in the order of
    // joining.
    if (std::find(world.colliders.begin(), world.colliders.end(), collider) == world.colliders.end())
        world.colliders.push_back(collider);
    world.dirty = true;
}

void Physics3D::Remove(Collider3D* collider) {
    // Uses the slot and not TheWorld, so that a component disabled after Shutdown does not bring a
    // new world into being.
    auto& slot = TheWorldSlot();
    if (!slot) return;
    std::erase(slot->colliders, collider);
    slot->entryOfCollider.erase(collider);
    slot->dirty = true;
}

void Physics3D::ShapeChanged(Collider3D*) {
    if (auto& slot = TheWorldSlot()) slot->dirty = true;
}

void Physics3D::Add(Rigidbody3D* body) {
    World& world = TheWorld();
    if (std::find(world.bodies.begin(), world.bodies.end(), body) == world.bodies.end()) world.bodies.push_back(body);
    world.dirty = true;
}

void Physics3D::Remove(Rigidbody3D* body) {
    auto& slot = TheWorldSlot();
    if (!slot) return;
    std::erase(slot->bodies, body);
    if (const auto found = slot->entryOfBody.find(body); found != slot->entryOfBody.end()) {
        // The entry stays until the next rebuild, because Bullet still holds its object. From here
        // on its `body` pointer must not be followed.
        found->second->removed = true;
        slot->entryOfBody.erase(found);
    }
    slot->dirty = true;
}

void Physics3D::BodySettingsChanged(Rigidbody3D*) {
    if (auto& slot = TheWorldSlot()) slot->dirty = true;
}

void Physics3D::Add(FixedJoint3D* joint) {
    World& world = TheWorld();
    if (std::find(world.joints.begin(), world.joints.end(), joint) == world.joints.end()) world.joints.push_back(joint);
    world.dirty = true;
}

void Physics3D::Remove(FixedJoint3D* joint) {
    auto& slot = TheWorldSlot();
    if (!slot) return;
    std::erase(slot->joints, joint);
    slot->dirty = true;
}

namespace {

/// The Bullet body of a component, brought up to date first; null when it is not in the world.
btRigidBody* RigidOf(const Rigidbody3D* body) {
    auto& slot = TheWorldSlot();
    if (!slot || !body) return nullptr;
    // The pointer returned is good only until the next rebuild, so callers use it at once and do
    // not store it.
    if (slot->dirty) Rebuild(*slot);
    const auto found = slot->entryOfBody.find(body);
    return found == slot->entryOfBody.end() ? nullptr : found->second->Rigid();
}

}  // namespace

Vector3 Physics3D::Velocity(const Rigidbody3D* body) {
    const btRigidBody* rigid = RigidOf(body);
    return rigid ? FromBt(rigid->getLinearVelocity()) : Vector3(0.0f);
}

void Physics3D::SetVelocity(Rigidbody3D* body, Vector3 velocity) {
    btRigidBody* rigid = RigidOf(body);
    // A kinematic body takes its speed from its object's moves, so a set value is ignored.
    if (!rigid || body->IsKinematic()) return;
    rigid->setLinearVelocity(ToBt(velocity));
    // Bullet does not move a sleeping body, so a new speed would have no effect without waking it.
    rigid->activate(true);
}

Vector3 Physics3D::AngularVelocity(const Rigidbody3D* body) {
    const btRigidBody* rigid = RigidOf(body);
    return rigid ? FromBt(rigid->getAngularVelocity()) : Vector3(0.0f);
}

void Physics3D::SetAngularVelocity(Rigidbody3D* body, Vector3 velocity) {
    btRigidBody* rigid = RigidOf(body);
    if (!rigid || body->IsKinematic()) return;
    rigid->setAngularVelocity(ToBt(velocity));
    rigid->activate(true);
}

bool Physics3D::IsSleeping(const Rigidbody3D* body) {
    const btRigidBody* rigid = RigidOf(body);
    return rigid && rigid->getActivationState() == ISLAND_SLEEPING;
}

void Physics3D::SetSleeping(Rigidbody3D* body, bool sleeping) {
    btRigidBody* rigid = RigidOf(body);
    if (!rigid || body->IsKinematic()) return;
    if (sleeping) {
        // The speeds are cleared first; otherwise the body would go on with its old motion when it
        // wakes.
        rigid->setLinearVelocity(btVector3(0, 0, 0));
        rigid->setAngularVelocity(btVector3(0, 0, 0));
        rigid->forceActivationState(ISLAND_SLEEPING);
    } else {
        rigid->activate(true);
    }
}

void Physics3D::ApplyForce(Rigidbody3D* body, Vector3 force, Vector3 worldPoint, bool impulse) {
    btRigidBody* rigid = RigidOf(body);
    if (!rigid || body->IsKinematic()) return;
    // The object may have been moved since the last step, and the arm must be measured from where
    // it is now. RigidOf has already done any pending rebuild, so this call does not replace
    // `rigid`.
    Sync(TheWorld());
    // Bullet wants the point relative to the centre of mass. A force of (1, 0, 0) at (0, 3, 0) on
    // a body centred at (0, 1, 0) has the arm (0, 2, 0) and adds a torque of (0, 0, -2).
    const btVector3 arm = ToBt(worldPoint) - rigid->getWorldTransform().getOrigin();
    if (impulse)
        rigid->applyImpulse(ToBt(force), arm);
    else
        rigid->applyForce(ToBt(force), arm);
    rigid->activate(true);
}

void Physics3D::ApplyTorque(Rigidbody3D* body, Vector3 torque, bool impulse) {
    btRigidBody* rigid = RigidOf(body);
    if (!rigid || body->IsKinematic()) return;
    // An impulse changes the spin at once, whereas a torque is added up and acts during the next
    // step, after which Bullet clears it.
    if (impulse)
        rigid->applyTorqueImpulse(ToBt(torque));
    else
        rigid->applyTorque(ToBt(torque));
    rigid->activate(true);
}

}  // namespace engine
