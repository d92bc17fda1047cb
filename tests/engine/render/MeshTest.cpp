#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <map>
#include <tuple>

#include "engine/render/Mesh.h"

namespace sb::render {
namespace {

// Vertices are split at hard edges, so closure is checked on welded positions: every
// directed edge must be matched by exactly one edge running the other way.
using Key = std::tuple<long, long, long>;
Key weld(const glm::vec3& p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

struct MeshCase {
    MeshKind kind;
    bool closed;
    glm::vec3 extent;  // half size of the bounding box, metres
};

class ProceduralMeshTest : public testing::TestWithParam<MeshCase> {};

void expectWellFormed(const MeshCase& c, const MeshData& m) {
    ASSERT_FALSE(m.vertices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());

    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const MeshVertex& v : m.vertices) {
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    for (int a = 0; a < 3; ++a) {
        EXPECT_NEAR(hi[a], c.extent[a], 1e-4f) << "axis " << a;
        EXPECT_NEAR(lo[a], -c.extent[a], 1e-4f) << "axis " << a;
    }

    std::map<std::pair<Key, Key>, int> edges;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const glm::vec3 p[3] = {m.vertices[m.indices[t]].position,
                                m.vertices[m.indices[t + 1]].position,
                                m.vertices[m.indices[t + 2]].position};
        const glm::vec3 faceNormal = glm::cross(p[1] - p[0], p[2] - p[0]);
        ASSERT_GT(glm::length(faceNormal), 1e-7f) << "degenerate triangle " << t / 3;
        // Winding faces out: the face normal agrees with the vertex normals.
        const glm::vec3 avg = m.vertices[m.indices[t]].normal +
                              m.vertices[m.indices[t + 1]].normal +
                              m.vertices[m.indices[t + 2]].normal;
        EXPECT_GT(glm::dot(faceNormal, avg), 0.0f) << "triangle " << t / 3 << " faces inward";
        for (int e = 0; e < 3; ++e) edges[{weld(p[e]), weld(p[(e + 1) % 3])}]++;
    }
    if (!c.closed) return;
    for (const auto& [edge, count] : edges) {
        ASSERT_EQ(count, 1) << "edge used twice in the same direction";
        const auto back = edges.find({edge.second, edge.first});
        ASSERT_NE(back, edges.end()) << "open edge";
        ASSERT_EQ(back->second, 1);
    }
}

TEST_P(ProceduralMeshTest, IsWellFormedInBothDetails) {
    for (MeshDetail detail : {MeshDetail::Full, MeshDetail::Far}) {
        SCOPED_TRACE(detail == MeshDetail::Full ? "full detail" : "far detail");
        expectWellFormed(GetParam(), proceduralMesh(GetParam().kind, detail));
    }
    // Far away a round shape keeps at most half of its triangles; flat ones keep all.
    const size_t full = proceduralMesh(GetParam().kind, MeshDetail::Full).indices.size();
    const size_t far = proceduralMesh(GetParam().kind, MeshDetail::Far).indices.size();
    // The bubble keeps its detail: it is drawn near, and there is one of it.
    const bool round = GetParam().kind != MeshKind::Box && GetParam().kind != MeshKind::Plane &&
                       GetParam().kind != MeshKind::Bubble;
    if (round)
        EXPECT_LE(far * 2, full);
    else
        EXPECT_EQ(far, full);
}

TEST_P(ProceduralMeshTest, IsGeneratedOnce) {
    EXPECT_EQ(&proceduralMesh(GetParam().kind), &proceduralMesh(GetParam().kind));
}

INSTANTIATE_TEST_SUITE_P(AllKinds, ProceduralMeshTest,
                         testing::Values(MeshCase{MeshKind::Box, true, {0.5f, 0.5f, 0.5f}},
                                         MeshCase{MeshKind::Sphere, true, {0.5f, 0.5f, 0.5f}},
                                         MeshCase{MeshKind::Capsule, true, {0.5f, 1.0f, 0.5f}},
                                         MeshCase{MeshKind::Cylinder, true, {0.5f, 1.0f, 0.5f}},
                                         MeshCase{MeshKind::Cone, true, {0.5f, 0.5f, 0.5f}},
                                         MeshCase{MeshKind::Plane, false, {0.5f, 0.0f, 0.5f}},
                                         MeshCase{MeshKind::Bubble, true, {0.5f, 0.5f, 0.5f}}),
                         [](const testing::TestParamInfo<MeshCase>& info) {
                             return meshKindName(info.param.kind);
                         });

}  // namespace
}  // namespace sb::render
