/*
 * Checks how a transform moves and turns when scale or parents are involved. Each test builds its
 * own engine and scene, so no objects pass from one test to the next. The second test reads a
 * world rotation, changes something above it in the hierarchy and reads it again, comparing each
 * read with a product worked out recursively.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/math/VectorMath.h"

namespace {

// The 90 degree turn about up takes local +z to world +x, so a unit step lands at x = 1. If the
// scale of 3 took part, it would land at 3.
TEST(Transform, TranslateFollowsRotationNotScale) {
    sb::TypeRegistry types;
    sb::Engine engine(types);
    auto& o = engine.createEmptyScene("t").createObject("o");
    o.transform().setLocalScale({3, 3, 3});
    o.transform().rotate(sb::math::kUp, 90.0f);
    o.transform().translate({0, 0, 1});
    EXPECT_NEAR(o.transform().position().x, 1.0f, 1e-6f);
    EXPECT_NEAR(o.transform().position().z, 0.0f, 1e-6f);
}

// The world rotation worked out from scratch, root first, as the transform itself does.
glm::quat rotationFromScratch(const sb::Transform& t) {
    return t.parent() ? rotationFromScratch(*t.parent()) * t.localRotation() : t.localRotation();
}

TEST(Transform, WorldRotationFollowsEveryChangeAboveIt) {
    // A chain a > b > c > d and a loose object e; each case reads d's world rotation, changes
    // something above it, and reads again: every read must match a fresh computation exactly.
    struct Case {
        const char* name;
        void (*change)(sb::Transform& a, sb::Transform& b, sb::Transform& c, sb::Transform& e);
    };
    const glm::quat turn = sb::math::angleAxis(30.0f, glm::vec3(0.3f, 1.0f, 0.2f));
    // The lambdas must capture nothing to convert to the plain function pointers in Case. A static
    // local can be used without a capture, which turn could not.
    static glm::quat sTurn;
    sTurn = turn;
    const Case cases[] = {
        {"the root's local rotation",
         [](auto& a, auto&, auto&, auto&) { a.setLocalRotation(sTurn); }},
        {"a middle one's world rotation",
         [](auto&, auto& b, auto&, auto&) { b.setRotation(sTurn); }},
        {"a turn of the root about its own axis",
         [](auto& a, auto&, auto&, auto&) { a.rotate(glm::vec3(1.0f, 0.0f, 0.0f), 25.0f); }},
        {"the chain hung under a turned object",
         [](auto&, auto& b, auto&, auto& e) {
             e.setLocalRotation(sTurn);
             b.setParent(&e, false);
         }},
        {"the chain cut loose above c, then the old part turned",
         [](auto& a, auto&, auto& c, auto&) {
             // Once c is a root, the later turn of a must no longer reach c or d.
             c.setParent(nullptr, false);
             a.setLocalRotation(sTurn);
         }},
        {"a root given a parent after its children were read",
         [](auto& a, auto&, auto&, auto& e) {
             e.setLocalRotation(sTurn);
             a.setParent(&e, true);
             // This second turn comes after a was hung under e, so it has to travel down four
             // links to reach d.
             e.setLocalRotation(sTurn * sTurn);
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        sb::TypeRegistry types;
        sb::Engine engine(types);
        sb::Scene& scene = engine.createEmptyScene("t");
        auto& a = scene.createObject("a").transform();
        auto& b = scene.createObject("b", &a.gameObject()).transform();
        auto& c = scene.createObject("c", &b.gameObject()).transform();
        auto& d = scene.createObject("d", &c.gameObject()).transform();
        auto& e = scene.createObject("e").transform();
        for (sb::Transform* t : {&b, &c, &d}) {  // the root is never turned before the change
            t->setLocalRotation(sb::math::angleAxis(15.0f, glm::vec3(1.0f, 0.5f, 0.0f)));
        }
        // These reads must come before the change: a stale value kept from them would show up as a
        // mismatch in the reads after it.
        EXPECT_EQ(d.rotation(), rotationFromScratch(d));
        EXPECT_EQ(c.rotation(), rotationFromScratch(c));
        k.change(a, b, c, e);
        EXPECT_EQ(d.rotation(), rotationFromScratch(d));
        EXPECT_EQ(c.rotation(), rotationFromScratch(c));
        EXPECT_EQ(b.rotation(), rotationFromScratch(b));
    }
}

}  // namespace
