/*
 * Times a fixed swarm scene on the engine. Types are registered and physics installed before the
 * scene is built, since the enemies hold the player and the bullet template and the run needs the
 * physics service. The clock covers the frame loop but not the building. The components fill
 * stats() during those frames, and it is read with the contact count once the loop ends.
 */
#include "bench/engine/SwarmBench.h"

#include <algorithm>
#include <chrono>

#include "bench/engine/SwarmComponents.h"
#include "bench/engine/SwarmWorkload.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsService.h"
#include "engine/physics/Rigidbody.h"

namespace swarm {
namespace {

void addBox(sb::Scene& scene, const char* name, glm::vec3 centre, glm::vec3 size) {
    sb::GameObject& o = scene.createObject(name);
    o.setTag("WALL");
    o.transform().setPosition(centre);
    o.addComponent<sb::BoxCollider>().size = size;
}

// The floor is 1 m thick, hence its centre at y = -0.5. Walls are centred half a metre beyond its
// edge, at 100.5 for a 200 m floor, so their inner faces stand at 100. The extra 2 m of span takes
// each wall's ends to 101, which closes the corners.
void buildArena(sb::Scene& scene) {
    const float half = kArenaSize * 0.5f;
    addBox(scene, "Floor", {0.0f, -0.5f, 0.0f}, {kArenaSize, 1.0f, kArenaSize});
    const float y = kWallHeight * 0.5f;
    const float span = kArenaSize + 2.0f;
    addBox(scene, "WallEast", {half + 0.5f, y, 0.0f}, {1.0f, kWallHeight, span});
    addBox(scene, "WallWest", {-half - 0.5f, y, 0.0f}, {1.0f, kWallHeight, span});
    addBox(scene, "WallNorth", {0.0f, y, half + 0.5f}, {span, kWallHeight, 1.0f});
    addBox(scene, "WallSouth", {0.0f, y, -half - 0.5f}, {span, kWallHeight, 1.0f});
}

// The lookup at the end must use the name the object was created with. Gravity is off, so a shot
// keeps the level course that SwarmEnemy::fire gives it.
sb::TemplateRef buildBulletTemplate(sb::Scene& scene) {
    sb::GameObject& t = scene.createDetachedObject("SwarmShot", nullptr, true);
    t.setTag("BULLET");
    auto& rb = static_cast<sb::Rigidbody&>(scene.attachComponent(t, sb::Rigidbody::staticType()));
    rb.mass = 1.0f;
    rb.useGravity = false;
    rb.angularDrag = 0.0f;
    auto& sphere = static_cast<sb::SphereCollider&>(
        scene.attachComponent(t, sb::SphereCollider::staticType()));
    sphere.radius = kBulletRadius;
    scene.attachComponent(t, SwarmBullet::staticType());
    scene.addTemplate(t);
    return scene.templateNamed("SwarmShot");
}

void buildSwarm(sb::Scene& scene, const Args& args) {
    buildArena(scene);
    sb::GameObject& player = scene.createObject("Player");
    player.addComponent<SwarmPlayer>();
    float px = 0.0f, pz = 0.0f;
    // Same point SwarmPlayer computes for time zero, (20, 0).
    playerPosition(0.0, px, pz);
    player.transform().setPosition({px, kPlayerHeight, pz});
    const sb::TemplateRef shot = buildBulletTemplate(scene);

    for (int i = 0; i < args.enemies; ++i) {
        float x = 0.0f, z = 0.0f;
        // With 500 enemies the grid is 23 a side at 3 m, so enemy 0 starts at (-33, -33).
        gridPosition(i, args.enemies, x, z);
        sb::GameObject& enemy = scene.createObject("Enemy");
        enemy.setTag("ENEMY1");
        enemy.transform().setPosition({x, kEnemyHeight * 0.5f, z});
        auto& rb = enemy.addComponent<sb::Rigidbody>();
        rb.mass = 1.0f;
        rb.drag = 0.0f;
        rb.angularDrag = 0.0f;
        // Contacts cannot tip the capsule over; SwarmEnemy turns it through lookAt.
        rb.freezeRotationX = rb.freezeRotationY = rb.freezeRotationZ = true;
        rb.friction = 1.0f;
        rb.neverSleep = true;
        auto& capsule = enemy.addComponent<sb::CapsuleCollider>();
        capsule.radius = kEnemyRadius;
        capsule.height = kEnemyHeight;
        auto& brain = enemy.addComponent<SwarmEnemy>();
        brain.player = &player;
        brain.bullet = shot;
        brain.useCalls = args.calls;
    }
}

}  // namespace
}  // namespace swarm

int runSwarmBench(int argc, char** argv) {
    using namespace swarm;
    Args args;
    if (const int status = parseArgs(argc, argv, "bench_swarm", args); status >= 0) return status;
    sb::TypeRegistry types;
    sb::registerPhysicsTypes(types);
    registerSwarmTypes(types);
    sb::Engine engine(types);
    engine.log().setEcho(true);
    sb::installPhysics(engine);
    sb::Scene& scene = engine.createEmptyScene("swarm");
    buildSwarm(scene, args);
    // The counters are static, so they are cleared before the first frame.
    stats() = SwarmStats{};
    sb::PhysicsService& physics = *scene.service<sb::PhysicsService>();

    std::size_t peak = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < args.frames; ++f) {
        engine.frame(kFrameTime);
        // Sampled between frames: a body added and removed within one frame is missed.
        peak = std::max(peak, physics.world().bodyCount());
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    printResult("stagebreak", args, wall, stats().bullets, stats().bulletHits,
                physics.contactCount(), peak);
    return 0;
}
