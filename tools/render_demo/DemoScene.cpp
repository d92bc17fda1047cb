/*
 * Fills a RenderFrame with a sample scene and a phone-style HUD, computed from the size and
 * options alone. Nothing is kept between calls, so the same size, counts and time give the same
 * frame. buildDemoFrame clears the frame, sets camera and light, adds the world's meshes, shadows,
 * bars and particles, then hands over to buildHud. World positions have y up with the floor at 0;
 * HUD positions are in pixels, y up from the bottom left. The HP bar's geometry comes from
 * demoHudLayout, which callers can also ask for directly.
 */
#include "render_demo/DemoScene.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace sb::tools {
namespace {

using render::FillMethod;
using render::MeshInstance;
using render::MeshKind;
using render::RenderFrame;
using render::ScreenItem;
using render::ScreenRect;
using render::ScreenText;
using render::Shape;

constexpr float kPi = 3.14159265f;

const glm::vec4 kFloor{0.56f, 0.68f, 0.52f, 1.0f};
const glm::vec4 kPlayerBody{0.20f, 0.62f, 0.70f, 1.0f};
const glm::vec4 kEnemyBody{0.90f, 0.42f, 0.36f, 1.0f};
const glm::vec4 kEnemyHead{0.98f, 0.80f, 0.62f, 1.0f};
const glm::vec4 kCrate{0.86f, 0.68f, 0.42f, 1.0f};
const glm::vec4 kHpGreen{0.40f, 0.86f, 0.48f, 1.0f};

MeshInstance mesh(MeshKind kind, const glm::mat4& model, const glm::vec4& color) {
    MeshInstance m;
    m.mesh = kind;
    m.model = model;
    m.color = color;
    return m;
}

// The matrices apply right to left: scale, then turn about y, then move. In another order the
// scale would stretch the offset or skew a turned mesh.
glm::mat4 trs(const glm::vec3& t, float yawRadians, const glm::vec3& s) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), t);
    m = glm::rotate(m, yawRadians, glm::vec3(0, 1, 0));
    return glm::scale(m, s);
}

// A capsule body of 1.6 m with a head; feet at pos.
void addCharacter(RenderFrame& f, const glm::vec3& pos, float yaw, const glm::vec4& body,
                  const glm::vec4& head, float opacity) {
    glm::vec4 b = body, h = head;
    // Replaces the alpha of both colours, and the gun below takes the same opacity, so the whole
    // figure fades together. The shadow entry does not depend on it.
    b.a = h.a = opacity;
    f.meshes.push_back(
        mesh(MeshKind::Capsule, trs(pos + glm::vec3(0, 0.7f, 0), yaw, {0.6f, 0.35f, 0.6f}), b));
    f.meshes.push_back(
        mesh(MeshKind::Sphere, trs(pos + glm::vec3(0, 1.35f, 0), yaw, glm::vec3(0.42f)), h));
    // A short gun barrel pointing forward (-Z in the character's frame).
    glm::mat4 gun = trs(pos + glm::vec3(0, 0.85f, 0), yaw, glm::vec3(1.0f));
    // Applied inside the turned frame, so the offset to the side and forward follows the yaw. The
    // scale has to come after it, or 0.28 would shrink to 0.028.
    gun = glm::translate(gun, glm::vec3(0.28f, 0, -0.3f));
    gun = glm::scale(gun, glm::vec3(0.1f, 0.1f, 0.45f));
    f.meshes.push_back(mesh(MeshKind::Box, gun, glm::vec4(0.22f, 0.24f, 0.30f, opacity)));
    f.shadows.push_back({pos, 0.55f, 0.45f});
}

void addCircle(RenderFrame& f, float cx, float cy, float radius, const glm::vec4& color,
               Shape shape = Shape::Circle, float ring = 4) {
    // The rect is stored by its lower left corner: radius 62 around y 110 spans 48 to 172.
    ScreenRect r;
    r.x = cx - radius;
    r.y = cy - radius;
    r.w = r.h = 2 * radius;
    r.color = color;
    r.shape = shape;
    r.ringThickness = ring;
    f.screen.push_back(ScreenItem::makeRect(r));
}

// Listed from back to front: pad, its rim, then the knob and its rim. The knob's offset is in
// pixels from the pad's centre.
void addStick(RenderFrame& f, float cx, float cy, float knobDx, float knobDy) {
    addCircle(f, cx, cy, 100, {1, 1, 1, 0.16f});
    addCircle(f, cx, cy, 100, {1, 1, 1, 0.55f}, Shape::Ring, 3);
    addCircle(f, cx + knobDx, cy + knobDy, 42, {1, 1, 1, 0.80f});
    addCircle(f, cx + knobDx, cy + knobDy, 42, {0.15f, 0.2f, 0.3f, 0.25f}, Shape::Ring, 2);
}

void addText(RenderFrame& f, const char* text, float x, float y, render::TextAnchor anchor,
             int size, const glm::vec4& color, float shadowOffset = 2) {
    ScreenText t;
    t.text = text;
    t.x = x;
    t.y = y;
    t.anchor = anchor;
    t.pixelSize = size;
    t.color = color;
    t.shadowOffset = shadowOffset;
    f.screen.push_back(ScreenItem::makeText(t));
}

void buildHud(RenderFrame& f, int width, int height, float time) {
    const float w = static_cast<float>(width);
    // Taken from the shared layout, so the bar drawn here is the one that demoHudLayout's callers
    // look for.
    const DemoHudLayout layout = demoHudLayout(width, height);
    f.screen.push_back(ScreenItem::makeRect(layout.hpBack));
    f.screen.push_back(ScreenItem::makeRect(layout.hpFill));
    addText(f, "HP", layout.hpBack.x + 14, layout.hpBack.y + layout.hpBack.h * 0.5f,
            render::TextAnchor::Left, 18, {0.08f, 0.16f, 0.10f, 1.0f}, 0);
    addText(f, "27", w * 0.5f, static_cast<float>(height) - 18, render::TextAnchor::Top, 48,
            {1.0f, 0.97f, 0.90f, 1.0f});

    // The left knob circles once in 2 pi seconds and stays on its pad, as 30 + 42 = 72 is less
    // than 100. The right one rests 35 to the left.
    addStick(f, 170, 170, 30 * std::cos(time), 30 * std::sin(time));
    addStick(f, w - 170, 170, -35, 0);

    // Attack (large, coral) and shield (blue, cooling down) buttons.
    const float ax = w - 380, ay = 110, sx = w - 330, sy = 290;
    // The buttons hang at fixed distances from the right edge. At width 1280 the attack button
    // ends at x 962, short of the right pad's start at 1010.
    addCircle(f, ax, ay, 62, {0.96f, 0.44f, 0.38f, 0.85f});
    addCircle(f, ax, ay, 62, {1, 1, 1, 0.7f}, Shape::Ring, 3);
    addCircle(f, sx, sy, 50, {0.34f, 0.56f, 0.96f, 0.55f});
    ScreenRect cool;
    cool.x = sx - 50;
    cool.y = sy - 50;
    cool.w = cool.h = 100;
    cool.shape = Shape::Ring;
    cool.ringThickness = 7;
    cool.color = {1.0f, 0.95f, 0.55f, 0.95f};
    cool.fillMethod = FillMethod::Radial360;
    // A fixed share, 0.65 of a turn or 234 degrees; the ring and its "6" do not change with time.
    cool.fill = 0.65f;
    f.screen.push_back(ScreenItem::makeRect(cool));
    addText(f, "FIRE", ax, ay, render::TextAnchor::Center, 22, {1, 1, 1, 1});
    addText(f, "6", sx, sy, render::TextAnchor::Center, 28, {1, 1, 1, 1});
}

}  // namespace

DemoHudLayout demoHudLayout(int width, int height) {
    (void)width;
    DemoHudLayout l;
    l.hpBack.x = 24;
    // The frame's top edge sits 24 below the screen's: at height 720, y is 662 and 662 + 34 = 696.
    l.hpBack.y = static_cast<float>(height) - 24 - 34;
    l.hpBack.w = 340;
    l.hpBack.h = 34;
    l.hpBack.cornerRadius = 17;
    l.hpBack.color = {0.08f, 0.10f, 0.14f, 0.72f};
    // Copied once the frame's fields are set, so the fill follows the frame. The inset of 5 a side
    // gives 330 by 24, and radius 12 keeps the ends round.
    l.hpFill = l.hpBack;
    l.hpFill.x += 5;
    l.hpFill.y += 5;
    l.hpFill.w -= 10;
    l.hpFill.h -= 10;
    l.hpFill.cornerRadius = 12;
    l.hpFill.color = kHpGreen;
    l.hpFill.fillMethod = FillMethod::Horizontal;
    l.hpFill.fill = 0.72f;
    l.floorColor = kFloor;
    return l;
}

void buildDemoFrame(RenderFrame& f, int width, int height, const DemoSceneOptions& o) {
    // Everything below only appends, so a reused frame would otherwise keep growing.
    f.clear();
    // A height of 0 counts as 1, which avoids a division by zero.
    const float aspect = static_cast<float>(width) / static_cast<float>(height > 0 ? height : 1);
    f.camera.lookAt({0, 9, 11}, {0, 0.5f, 0}, 50, aspect, 0.1f, 200);
    f.camera.clearColor = {0.60f, 0.76f, 0.90f, 1.0f};
    f.light.direction = {-0.45f, -1.0f, -0.35f};

    MeshInstance floor = mesh(MeshKind::Plane, glm::scale(glm::mat4(1.0f), {60, 1, 60}), kFloor);
    floor.floorGrid = true;
    f.meshes.push_back(floor);

    // Crates and low walls at the arena's edge.
    const glm::vec3 crates[] = {
        {-6, 0.5f, -3}, {5.5f, 0.5f, -4}, {6.5f, 0.5f, 2}, {-5, 0.5f, 3.5f}};
    for (int i = 0; i < 4; ++i)
        f.meshes.push_back(mesh(
            MeshKind::Box, trs(crates[i], 0.3f * static_cast<float>(i), glm::vec3(1.0f)), kCrate));
    f.meshes.push_back(
        mesh(MeshKind::Box, trs({0, 0.4f, -11}, 0, {22, 0.8f, 0.6f}), {0.78f, 0.76f, 0.86f, 1}));
    f.meshes.push_back(mesh(MeshKind::Cylinder, trs({-9, 1.5f, -9}, 0, {1.2f, 1.5f, 1.2f}),
                            {0.80f, 0.78f, 0.90f, 1}));
    f.meshes.push_back(
        mesh(MeshKind::Cone, trs({9, 1, -9}, 0, {1.6f, 2, 1.6f}), {0.95f, 0.80f, 0.45f, 1}));
    // The crates' centres are at 0.5, so their shadows are put down at floor level.
    for (const glm::vec3& c : crates) f.shadows.push_back({{c.x, 0, c.z}, 0.85f, 0.35f});

    // The player at the front, and a fading copy of it (a dying ghost) beside it.
    addCharacter(f, {-1.8f, 0, 3}, 0.4f, kPlayerBody, {0.96f, 0.86f, 0.74f, 1}, 1.0f);
    addCharacter(f, {1.8f, 0, 3.2f}, -0.4f, kPlayerBody, {0.96f, 0.86f, 0.74f, 1}, 0.45f);

    // Enemies on rings around the middle, each with a health bar above its head.
    for (int i = 0; i < o.characters; ++i) {
        // Twelve to a ring, each ring 2.5 further out and turned half a step more. For i = 14:
        // ring 1, slot 2, so a is 2.5 / 12 of a turn (75 degrees) and the radius 7.5.
        const int ring = i / 12;
        const float a = 2 * kPi * (static_cast<float>(i % 12) + 0.5f * ring) / 12.0f;
        const float radius = 5.0f + 2.5f * static_cast<float>(ring);
        // Adding i to the sine's argument sets neighbours one radian apart, so they do not bob in
        // step.
        const glm::vec3 pos(radius * std::sin(a), 0.08f * std::sin(o.time * 4 + i),
                            -radius * std::cos(a) - 1);
        addCharacter(f, pos, a + kPi, kEnemyBody, kEnemyHead, 1.0f);
        render::WorldBar bar;
        bar.position = pos + glm::vec3(0, 2.0f, 0);
        bar.size = {1.0f, 0.14f};
        // Varied without random numbers, from 0.25 to just under 1: i = 3 gives 111 % 100 = 11, so
        // 0.3325.
        bar.fill = 0.25f + 0.75f * static_cast<float>((i * 37) % 100) / 100.0f;
        bar.color = {0.95f, 0.30f, 0.30f, 1};
        f.worldBars.push_back(bar);
    }

    // Sparks (additive) bursting from the player's gun, smoke (alpha) drifting up.
    for (int i = 0; i < o.particles; ++i) {
        const float u =
            static_cast<float>(i) / static_cast<float>(o.particles > 0 ? o.particles : 1);
        // The particle's age from 0 to 1, worked out from time instead of stored; a life lasts 1 /
        // 0.7, about 1.43 s. The u term staggers the starts: time 1 and u 0.5 give 2.55, so 0.55.
        // Time must not be negative, as fmod keeps the sign.
        const float phase = std::fmod(o.time * 0.7f + u * 3.7f, 1.0f);
        render::Particle p;
        // One in three is smoke: of 40 particles, 14 are smoke and 26 sparks.
        if (i % 3 != 0) {
            const float a = u * 40.0f;
            p.position = glm::vec3(-1.5f + 1.5f * phase * std::cos(a),
                                   0.9f + 0.8f * phase * std::sin(a * 1.3f),
                                   2.3f - 1.5f * phase * std::sin(a));
            p.size = 0.25f * (1.0f - phase) + 0.05f;
            // Alpha reaches 0 as the age nears 1, so the jump back to the start is not seen. The
            // smoke fades out the same way.
            p.color = {1.0f, 0.45f, 0.10f, 1.0f - phase};
            p.blend = render::BlendMode::Additive;
        } else {
            p.position = glm::vec3(5.5f + 0.6f * std::sin(u * 17), 1 + 2.5f * phase,
                                   -4 + 0.6f * std::cos(u * 11));
            p.size = 0.5f + 0.8f * phase;
            p.color = {0.55f, 0.55f, 0.60f, 0.5f * (1 - phase)};
        }
        f.particles.push_back(p);
    }

    buildHud(f, width, height, o.time);
}

}  // namespace sb::tools
