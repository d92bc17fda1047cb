// The swarm workload on bare Bullet: the same bodies, shapes and settings as the engine run,
// driven by plain structs, with a std::priority_queue for the delayed calls. It is the
// baseline the engine's run is measured against: a plain loop, whose bullets are not swept
// (no continuous collision), and whose contacts are manifold points within touch distance.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <queue>
#include <vector>

#include "bench/engine/SwarmWorkload.h"

namespace swarm {
namespace {

constexpr float kStep = 0.02f;            // seconds, one physics step
constexpr float kTouchDistance = 0.001f;  // metres, a manifold point this close touches
constexpr float kSleepSpeed = 0.05f;      // m/s and rad/s, as the engine sets them

// Replaces Bullet's default, which multiplies the two values. An enemy (1.0) on the floor (0.5)
// gets 0.75 here, where the product would be 0.5.
btScalar averageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar averageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

enum class Kind : std::uint8_t { Scenery, Enemy, Bullet };

// What a body's user index leads to.
struct Thing {
    Kind kind = Kind::Scenery;
    // Slot in enemies_ or bullets_, depending on kind; scenery passes 0 and is not looked up by
    // it.
    int index = 0;
    std::uint32_t sequence = 0;  // creation order, for a stable contact order
    bool dynamic = false;
};

// An enemy has two poses: position and yaw, which update() changes, and the body's own.
// physicsStep() copies the first to the body when moved is set, and reads the position back after
// the step.
struct Enemy {
    std::unique_ptr<btRigidBody> body;
    btVector3 position;
    float yaw = 0.0f;  // radians about +y; forward is (sin, 0, cos)
    float cooldown = 0.0f;
    // A queued call runs only while its stored number still equals this one; raising it cancels
    // everything queued before.
    std::uint32_t callGeneration = 0;
    bool moved = false;
};

// A slot that outlives its bullet: on removal the body goes, while the slot and its things_ entry
// wait for the next shot.
struct Bullet {
    std::unique_ptr<btRigidBody> body;
    int shooter = -1;
    double bornAt = 0.0;
    int thing = -1;  // its entry in things_, reused with the slot
    bool alive = false;
    // Set on the first hit; the bullet stays in the world until the end of that physics step.
    bool spent = false;
};

struct Call {
    double due;
    std::uint64_t sequence;
    int enemy;
    std::uint32_t generation;
    // Used with std::greater, this puts the earliest call on top of the queue, and equal times run
    // in the order they were queued.
    bool operator>(const Call& o) const {
        return due != o.due ? due > o.due : sequence > o.sequence;
    }
};

struct Pair {
    // The older body goes in the high half, so a pair gets the same key whichever way round Bullet
    // lists it. Sequences 3 and 7 give (3 << 32) | 7, which sorts before any pair whose older body
    // is 4.
    std::uint64_t key;  // (low sequence << 32) | high sequence
    int thingA;
    int thingB;
    bool operator<(const Pair& o) const { return key < o.key; }
};

// Owns the Bullet world and all its bodies, and advances them one frame at a time. User indices
// tie Bullet's bodies to things_, whose entries lead back to the enemy or bullet slot.
class BareSwarm {
  public:
    explicit BareSwarm(const Args& args) : args_(args) {
        world_.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        // These callbacks are globals of Bullet, not settings of this world, so they apply to
        // every world in the process.
        gCalculateCombinedFrictionCallback = averageFriction;
        gCalculateCombinedRestitutionCallback = averageRestitution;
        build();
    }

    // Bodies are declared after world_ and so are destroyed before it. Taking them out first keeps
    // the world from being torn down with pointers to freed bodies. Slots that are not alive hold
    // no body.
    ~BareSwarm() {
        for (auto& b : scenery_) world_.removeRigidBody(b.get());
        for (Enemy& e : enemies_) world_.removeRigidBody(e.body.get());
        for (Bullet& b : bullets_)
            if (b.alive) world_.removeRigidBody(b.body.get());
    }

    // The order matters: enemies decide on positions the physics has just settled, and what they
    // change or fire reaches the solver in a later step.
    void frame() {
        now_ += kFrameTime;
        accumulator_ += kFrameTime;
        // Runs as many fixed steps as the saved-up time covers, possibly none. The small slack
        // lets a remainder that rounding left just short of a step still count.
        while (accumulator_ + 1e-9 >= kStep) {
            accumulator_ -= kStep;
            physicsStep();
        }
        update();
        runCalls();
        removeOldBullets();
        // Taken at the end of the frame, so it includes this frame's new shots but not the bullets
        // already removed.
        peak_ = std::max(peak_, liveBodies_);
    }

    long bullets() const { return bulletsSpawned_; }
    long bulletHits() const { return bulletHits_; }
    unsigned long long contacts() const { return contacts_; }
    std::size_t peak() const { return peak_; }

  private:
    int addThing(Kind kind, int index, bool dynamic) {
        things_.push_back({kind, index, nextSequence_++, dynamic});
        return static_cast<int>(things_.size()) - 1;
    }

    void addStatic(btCollisionShape* shape, btVector3 centre) {
        // Zero mass is what makes a body static in Bullet.
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape);
        info.m_startWorldTransform.setIdentity();
        info.m_startWorldTransform.setOrigin(centre);
        info.m_friction = 0.5f;
        auto body = std::make_unique<btRigidBody>(info);
        body->setUserIndex(addThing(Kind::Scenery, 0, false));
        // The mask leaves out other static bodies, so the floor and the walls, which touch each
        // other, form no pairs among themselves.
        world_.addRigidBody(body.get(), btBroadphaseProxy::StaticFilter,
                            btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        scenery_.push_back(std::move(body));
        ++liveBodies_;
    }

    void build() {
        const float half = kArenaSize * 0.5f;
        const float span = kArenaSize + 2.0f;
        // Box shapes take half extents: the floor is 1 m thick, and its centre at -0.5 puts the
        // top at y = 0. The walls are 1 m thick too, with inner faces on the arena's edge, and the
        // extra 2 m of span closes the corners.
        floorShape_ = std::make_unique<btBoxShape>(btVector3(half, 0.5f, half));
        wallX_ = std::make_unique<btBoxShape>(btVector3(0.5f, kWallHeight * 0.5f, span * 0.5f));
        wallZ_ = std::make_unique<btBoxShape>(btVector3(span * 0.5f, kWallHeight * 0.5f, 0.5f));
        addStatic(floorShape_.get(), {0.0f, -0.5f, 0.0f});
        const float y = kWallHeight * 0.5f;
        addStatic(wallX_.get(), {half + 0.5f, y, 0.0f});
        addStatic(wallX_.get(), {-half - 0.5f, y, 0.0f});
        addStatic(wallZ_.get(), {0.0f, y, half + 0.5f});
        addStatic(wallZ_.get(), {0.0f, y, -half - 0.5f});

        // Bullet's capsule height runs between the centres of its end caps, so both radii come off
        // the full height.
        enemyShape_ =
            std::make_unique<btCapsuleShape>(kEnemyRadius, kEnemyHeight - 2.0f * kEnemyRadius);
        bulletShape_ = std::make_unique<btSphereShape>(kBulletRadius);
        btVector3 enemyInertia;
        enemyShape_->calculateLocalInertia(1.0f, enemyInertia);
        enemies_.resize(static_cast<std::size_t>(args_.enemies));
        for (int i = 0; i < args_.enemies; ++i) {
            float x = 0.0f, z = 0.0f;
            gridPosition(i, args_.enemies, x, z);
            Enemy& e = enemies_[static_cast<std::size_t>(i)];
            e.position = btVector3(x, kEnemyHeight * 0.5f, z);
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, enemyShape_.get(),
                                                          enemyInertia);
            info.m_startWorldTransform.setIdentity();
            info.m_startWorldTransform.setOrigin(e.position);
            info.m_friction = 1.0f;
            info.m_linearSleepingThreshold = kSleepSpeed;
            info.m_angularSleepingThreshold = kSleepSpeed;
            e.body = std::make_unique<btRigidBody>(info);
            // Contacts cannot turn the capsule, so it stays upright; its yaw changes only through
            // the transform set in physicsStep().
            e.body->setAngularFactor(btVector3(0.0f, 0.0f, 0.0f));
            // Setting a transform does not wake a sleeping body, so an enemy that dozed off would
            // stop reacting when update() moves it.
            e.body->forceActivationState(DISABLE_DEACTIVATION);
            e.body->setUserIndex(addThing(Kind::Enemy, i, true));
            world_.addRigidBody(e.body.get());
            ++liveBodies_;
        }
    }

    void fire(int shooter) {
        Enemy& e = enemies_[static_cast<std::size_t>(shooter)];
        int slot = 0;
        if (!freeBullets_.empty()) {
            slot = freeBullets_.back();
            freeBullets_.pop_back();
        } else {
            slot = static_cast<int>(bullets_.size());
            bullets_.emplace_back();
        }
        // Taken after the slot is chosen, because emplace_back may move the whole vector.
        Bullet& b = bullets_[static_cast<std::size_t>(slot)];
        btVector3 inertia;
        bulletShape_->calculateLocalInertia(1.0f, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, bulletShape_.get(), inertia);
        info.m_startWorldTransform.setIdentity();
        info.m_startWorldTransform.setOrigin(e.position + btVector3(0.0f, 1.0f, 0.0f));
        info.m_startWorldTransform.setRotation(btQuaternion(btVector3(0, 1, 0), e.yaw));
        info.m_friction = 0.5f;
        info.m_linearSleepingThreshold = kSleepSpeed;
        info.m_angularSleepingThreshold = kSleepSpeed;
        b.body = std::make_unique<btRigidBody>(info);
        // Must be set before addRigidBody, which otherwise gives the body the world's gravity and
        // bends the bullet's straight path.
        b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.body->setGravity(btVector3(0.0f, 0.0f, 0.0f));
        // Keeps the new bullet from colliding with the enemy it starts from. Enemy bodies last as
        // long as the swarm, so the stored pointer stays valid.
        b.body->setIgnoreCollisionCheck(e.body.get(), true);
        b.body->setLinearVelocity(btVector3(std::sin(e.yaw), 0.0f, std::cos(e.yaw)) * kBulletSpeed);
        if (b.thing < 0) {
            b.thing = addThing(Kind::Bullet, slot, true);
        } else {
            // A reused slot still gets a new sequence. With the old one, the new bullet's first
            // contact could match a pair the dead bullet left in previous_ and would not count as
            // a start.
            things_[static_cast<std::size_t>(b.thing)] = {Kind::Bullet, slot, nextSequence_++,
                                                          true};
        }
        b.body->setUserIndex(b.thing);
        world_.addRigidBody(b.body.get());
        b.shooter = shooter;
        b.bornAt = now_;
        b.alive = true;
        b.spent = false;
        ++liveBodies_;
        ++bulletsSpawned_;
    }

    // The bullet must be alive. Its body leaves the world before it is freed, and bullets_ keeps
    // its size, so callers can go on looping by index.
    void removeBullet(Bullet& b, int slot) {
        world_.removeRigidBody(b.body.get());
        b.body.reset();
        b.alive = false;
        freeBullets_.push_back(slot);
        --liveBodies_;
    }

    void physicsStep() {
        for (Enemy& e : enemies_) {
            if (!e.moved) continue;
            e.moved = false;
            btTransform t(btQuaternion(btVector3(0, 1, 0), e.yaw), e.position);
            // Replaces the pose and leaves the velocity alone, so a falling enemy keeps falling.
            // Enemies that did not move are skipped and stay entirely with the solver.
            e.body->setCenterOfMassTransform(t);
            world_.updateSingleAabb(e.body.get());
        }
        // Zero substeps makes Bullet advance once by exactly the given time, without its own
        // accumulator; frame() already does the splitting into steps.
        world_.stepSimulation(kStep, 0, kStep);
        // Takes back what the solver did, so that update() walks on from where collisions left the
        // enemy.
        for (Enemy& e : enemies_) e.position = e.body->getWorldTransform().getOrigin();
        collectContacts();
        // Removal waits until all contacts of the step are handled, so each handler still finds
        // both bodies' entries as they were at the collision.
        for (std::size_t i = 0; i < bullets_.size(); ++i) {
            Bullet& b = bullets_[i];
            if (b.alive && b.spent) removeBullet(b, static_cast<int>(i));
        }
    }

    void collectContacts() {
        current_.clear();
        const int count = dispatcher_.getNumManifolds();
        for (int i = 0; i < count; ++i) {
            const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
            const int points = m->getNumContacts();
            // A manifold can exist while its shapes are still apart, so at least one point has to
            // be within touch distance.
            bool touching = false;
            for (int p = 0; p < points && !touching; ++p)
                touching = m->getContactPoint(p).getDistance() <= kTouchDistance;
            if (!touching) continue;
            const int a = m->getBody0()->getUserIndex();
            const int b = m->getBody1()->getUserIndex();
            const Thing& ta = things_[static_cast<std::size_t>(a)];
            const Thing& tb = things_[static_cast<std::size_t>(b)];
            if (!ta.dynamic && !tb.dynamic) continue;
            const bool aFirst = ta.sequence < tb.sequence;
            const std::uint64_t lo = aFirst ? ta.sequence : tb.sequence;
            const std::uint64_t hi = aFirst ? tb.sequence : ta.sequence;
            current_.push_back({(lo << 32) | hi, aFirst ? a : b, aFirst ? b : a});
        }
        // set_difference needs both lists sorted; previous_ is, being the sorted list of the step
        // before. What remains are the pairs that began touching in this step, so a lasting
        // contact counts once.
        std::sort(current_.begin(), current_.end());
        starts_.clear();
        std::set_difference(current_.begin(), current_.end(), previous_.begin(), previous_.end(),
                            std::back_inserter(starts_));
        // Keeps this step's pairs for the next comparison and hands the old buffer back for reuse;
        // current_ is cleared before it is filled again.
        previous_.swap(current_);
        for (const Pair& pair : starts_) {
            ++contacts_;
            // Both sides get their turn, so two bullets that meet are both spent: one contact, two
            // bullet hits.
            hit(pair.thingA, pair.thingB);
            hit(pair.thingB, pair.thingA);
        }
    }

    // The contact handler of `self`: a bullet goes on touching anything but its shooter.
    void hit(int self, int other) {
        const Thing& t = things_[static_cast<std::size_t>(self)];
        if (t.kind != Kind::Bullet) return;
        Bullet& b = bullets_[static_cast<std::size_t>(t.index)];
        const Thing& o = things_[static_cast<std::size_t>(other)];
        // The spent test limits a bullet to one hit, even if it touches two things in the same
        // step.
        if (!b.alive || b.spent || (o.kind == Kind::Enemy && o.index == b.shooter)) return;
        b.spent = true;
        ++bulletHits_;
    }

    void update() {
        float px = 0.0f, pz = 0.0f;
        playerPosition(now_, px, pz);
        for (int i = 0; i < args_.enemies; ++i) {
            Enemy& e = enemies_[static_cast<std::size_t>(i)];
            const float dx = px - e.position.x();
            const float dy = kPlayerHeight - e.position.y();
            const float dz = pz - e.position.z();
            const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
            if (distance < kChaseRange) {
                // The arguments are x first because yaw is measured from +z: a player straight
                // along +x gives pi/2, whose forward is (1, 0, 0). Directly above or below there
                // is no direction, so the old yaw stays.
                const float yaw = dx != 0.0f || dz != 0.0f ? std::atan2(dx, dz) : e.yaw;
                if (yaw != e.yaw) e.moved = true;  // the turn alone moves the body
                e.yaw = yaw;
                if (distance > kStopRange) {
                    e.moved = true;
                    const float step = kEnemySpeed * kFrameTime;
                    e.position += btVector3(std::sin(e.yaw), 0.0f, std::cos(e.yaw)) * step;
                }
            }
            // Runs down out of range as well, so an enemy that arrives with it expired fires at
            // once.
            e.cooldown -= kFrameTime;
            if (distance < kFireRange && e.cooldown <= 0.0f) {
                e.cooldown = kFireCooldown;
                fire(i);
            }
            // Queues a call per enemy per frame, stamped with the generation of the moment; most
            // are meant to be cancelled before they run.
            if (args_.calls) calls_.push({now_ + kCallDelay, callSequence_++, i, e.callGeneration});
        }
    }

    void runCalls() {
        while (!calls_.empty() && calls_.top().due <= now_ + 1e-6) {
            const Call call = calls_.top();
            calls_.pop();
            Enemy& e = enemies_[static_cast<std::size_t>(call.enemy)];
            // With a delay of three frames, the call from frame 1 runs in frame 4 and cancels
            // those queued in frames 2 to 4, since update() comes before runCalls(). The call from
            // frame 5 is the next to run, in frame 8. Cancelled calls stay queued until they are
            // due and are dropped here.
            if (call.generation != e.callGeneration) continue;  // cancelled
            ++e.callGeneration;  // the call cancels the enemy's other pending ones
            ++pings_;
        }
    }

    void removeOldBullets() {
        for (std::size_t i = 0; i < bullets_.size(); ++i) {
            Bullet& b = bullets_[i];
            // Catches bullets that hit nothing in their lifetime; the slack absorbs rounding in
            // the summed-up clock.
            if (b.alive && b.bornAt + kBulletLife <= now_ + 1e-6)
                removeBullet(b, static_cast<int>(i));
        }
    }

    Args args_;
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    // Declared after the four parts it points to, so it is built after them and destroyed before
    // them.
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};

    // Shared by all bodies of a kind and declared before them, so the shapes outlive the bodies
    // that point to them.
    std::unique_ptr<btCollisionShape> floorShape_, wallX_, wallZ_, enemyShape_, bulletShape_;
    std::vector<std::unique_ptr<btRigidBody>> scenery_;
    std::vector<Enemy> enemies_;
    std::vector<Bullet> bullets_;
    std::vector<int> freeBullets_;
    std::vector<Thing> things_;
    std::uint32_t nextSequence_ = 1;

    std::priority_queue<Call, std::vector<Call>, std::greater<Call>> calls_;
    std::uint64_t callSequence_ = 0;
    long pings_ = 0;

    std::vector<Pair> current_, previous_, starts_;
    double now_ = 0.0;
    double accumulator_ = 0.0;
    long bulletsSpawned_ = 0;
    long bulletHits_ = 0;
    unsigned long long contacts_ = 0;
    std::size_t liveBodies_ = 0;
    std::size_t peak_ = 0;
};

}  // namespace
}  // namespace swarm

int main(int argc, char** argv) {
    using namespace swarm;
    Args args;
    if (const int status = parseArgs(argc, argv, "bench_swarm_bare", args); status >= 0)
        return status;
    // Builds the arena and the enemies before the clock starts, so the measured time covers the
    // frames alone.
    BareSwarm swarm(args);
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < args.frames; ++f) swarm.frame();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    printResult("bare", args, wall, swarm.bullets(), swarm.bulletHits(), swarm.contacts(),
                swarm.peak());
    return 0;
}
