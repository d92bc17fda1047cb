#include "engine/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <mutex>

namespace sb::render {
namespace {

constexpr float kPi = 3.14159265358979f;  // radians in half a turn
struct Tessellation {
    int segments;      // around the Y axis
    int sphereRings;   // pole to pole; even, so a ring lies on the equator
    int capsuleRings;  // per hemisphere
};

constexpr Tessellation kFull{16, 8, 4};
// Far away a round part covers a few pixels; a quarter of the triangles look the same there.
constexpr Tessellation kFar{8, 4, 2};
// Near the camera and seen through, a sphere shows its outline: at 16 sides the shield read as
// a polygon. It is one object, so its 48 x 24 cost nothing worth a far version.
constexpr Tessellation kBubble{48, 24, 0};

uint32_t addVertex(MeshData& m, glm::vec3 p, glm::vec3 n) {
    m.vertices.push_back({p, glm::normalize(n)});
    return static_cast<uint32_t>(m.vertices.size() - 1);
}

void addTri(MeshData& m, uint32_t a, uint32_t b, uint32_t c) {
    m.indices.insert(m.indices.end(), {a, b, c});
}

MeshData makeBox() {
    MeshData m;
    // Each face: normal, and two axes u, v with u x v = normal so the winding faces out.
    const std::array<std::array<glm::vec3, 3>, 6> faces = {{
        {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)},
        {glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0)},
        {glm::vec3(0, 1, 0), glm::vec3(0, 0, 1), glm::vec3(1, 0, 0)},
        {glm::vec3(0, -1, 0), glm::vec3(1, 0, 0), glm::vec3(0, 0, 1)},
        {glm::vec3(0, 0, 1), glm::vec3(1, 0, 0), glm::vec3(0, 1, 0)},
        {glm::vec3(0, 0, -1), glm::vec3(0, 1, 0), glm::vec3(1, 0, 0)},
    }};
    for (const auto& f : faces) {
        const glm::vec3 n = f[0], u = f[1], v = f[2];
        const glm::vec3 c = n * 0.5f;
        uint32_t a = addVertex(m, c - u * 0.5f - v * 0.5f, n);
        uint32_t b = addVertex(m, c + u * 0.5f - v * 0.5f, n);
        uint32_t d = addVertex(m, c + u * 0.5f + v * 0.5f, n);
        uint32_t e = addVertex(m, c - u * 0.5f + v * 0.5f, n);
        addTri(m, a, b, d);
        addTri(m, a, d, e);
    }
    return m;
}

glm::vec3 ringDir(int i, int segments) {
    const float a = 2.0f * kPi * static_cast<float>(i % segments) / static_cast<float>(segments);
    return {std::cos(a), 0.0f, -std::sin(a)};  // counter-clockwise seen from +Y
}

// A surface of revolution given as a list of (radius, y, normal radius, normal y) rows from
// top to bottom; rows of radius 0 are poles and collapse to one vertex.
struct Row {
    float radius, y, nr, ny;
};

void addRevolution(MeshData& m, const std::vector<Row>& rows, int segments) {
    std::vector<std::vector<uint32_t>> ids(rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        const Row& row = rows[r];
        if (row.radius == 0.0f) {
            ids[r].push_back(addVertex(m, {0, row.y, 0}, {0, row.ny, 0}));
            continue;
        }
        for (int i = 0; i < segments; ++i) {
            const glm::vec3 d = ringDir(i, segments);
            ids[r].push_back(addVertex(m, d * row.radius + glm::vec3(0, row.y, 0),
                                       d * row.nr + glm::vec3(0, row.ny, 0)));
        }
    }
    auto at = [&](size_t r, int i) {
        return ids[r].size() == 1 ? ids[r][0] : ids[r][i % segments];
    };
    for (size_t r = 0; r + 1 < rows.size(); ++r) {
        for (int i = 0; i < segments; ++i) {
            const uint32_t a = at(r, i), b = at(r, i + 1), c = at(r + 1, i), d = at(r + 1, i + 1);
            // Upper row a-b, lower row c-d; outward winding is a, c, d and a, d, b.
            if (ids[r + 1].size() > 1) addTri(m, a, c, d);
            if (ids[r].size() > 1) addTri(m, a, d, b);
        }
    }
}

void addCap(MeshData& m, float y, float radius, bool top, int segments) {
    const glm::vec3 n(0, top ? 1.0f : -1.0f, 0);
    const uint32_t centre = addVertex(m, {0, y, 0}, n);
    const uint32_t first = static_cast<uint32_t>(m.vertices.size());
    for (int i = 0; i < segments; ++i)
        addVertex(m, ringDir(i, segments) * radius + glm::vec3(0, y, 0), n);
    for (int i = 0; i < segments; ++i) {
        const uint32_t a = first + i, b = first + (i + 1) % segments;
        if (top)
            addTri(m, centre, a, b);
        else
            addTri(m, centre, b, a);
    }
}

MeshData makeSphere(const Tessellation& t) {
    MeshData m;
    std::vector<Row> rows;
    for (int r = 0; r <= t.sphereRings; ++r) {
        const float phi = kPi * static_cast<float>(r) / t.sphereRings;  // 0 at the top pole
        const float s = (r == 0 || r == t.sphereRings) ? 0.0f : std::sin(phi);
        rows.push_back({0.5f * s, 0.5f * std::cos(phi), s, std::cos(phi)});
    }
    addRevolution(m, rows, t.segments);
    return m;
}

MeshData makeCapsule(const Tessellation& t) {
    MeshData m;
    std::vector<Row> rows;
    for (int r = 0; r <= t.capsuleRings; ++r) {
        const float phi = 0.5f * kPi * static_cast<float>(r) / t.capsuleRings;
        const float s = r == 0 ? 0.0f : std::sin(phi);
        rows.push_back({0.5f * s, 0.5f + 0.5f * std::cos(phi), s, std::cos(phi)});
    }
    for (int r = 0; r <= t.capsuleRings; ++r) {
        const float phi = 0.5f * kPi + 0.5f * kPi * static_cast<float>(r) / t.capsuleRings;
        const float s = r == t.capsuleRings ? 0.0f : std::sin(phi);
        rows.push_back({0.5f * s, -0.5f + 0.5f * std::cos(phi), s, std::cos(phi)});
    }
    addRevolution(m, rows, t.segments);
    return m;
}

MeshData makeCylinder(const Tessellation& t) {
    MeshData m;
    addRevolution(m, {{0.5f, 1.0f, 1, 0}, {0.5f, -1.0f, 1, 0}}, t.segments);
    addCap(m, 1.0f, 0.5f, true, t.segments);
    addCap(m, -1.0f, 0.5f, false, t.segments);
    return m;
}

MeshData makeCone(const Tessellation& t) {
    MeshData m;
    const int segments = t.segments;
    // Side normals lean up by the slope: radius 0.5 over height 1.
    const glm::vec2 n = glm::normalize(glm::vec2(1.0f, 0.5f));
    const uint32_t first = static_cast<uint32_t>(m.vertices.size());
    for (int i = 0; i < segments; ++i) {
        const glm::vec3 d = ringDir(i, segments);
        addVertex(m, d * 0.5f + glm::vec3(0, -0.5f, 0), d * n.x + glm::vec3(0, n.y, 0));
    }
    // One apex vertex per side triangle so each keeps a sensible normal.
    for (int i = 0; i < segments; ++i) {
        const glm::vec3 mid = ringDir(i, segments) + ringDir(i + 1, segments);
        const uint32_t apex =
            addVertex(m, {0, 0.5f, 0}, glm::normalize(mid) * n.x + glm::vec3(0, n.y, 0));
        addTri(m, apex, first + i, first + (i + 1) % segments);
    }
    addCap(m, -0.5f, 0.5f, false, t.segments);
    return m;
}

// A grid of cells rather than two triangles: lighting is worked out per vertex, and the
// view-dependent rim light needs vertices across a floor to follow the camera.
MeshData makePlane() {
    constexpr int kCells = 8;
    MeshData m;
    const glm::vec3 n(0, 1, 0);
    for (int row = 0; row <= kCells; ++row)
        for (int col = 0; col <= kCells; ++col)
            addVertex(m,
                      {static_cast<float>(col) / kCells - 0.5f, 0,
                       0.5f - static_cast<float>(row) / kCells},
                      n);
    for (int row = 0; row < kCells; ++row)
        for (int col = 0; col < kCells; ++col) {
            const uint32_t a = row * (kCells + 1) + col, b = a + 1;
            const uint32_t c = b + kCells + 1, d = a + kCells + 1;
            addTri(m, a, b, c);
            addTri(m, a, c, d);
        }
    return m;
}

}  // namespace

const MeshData& proceduralMesh(MeshKind kind, MeshDetail detail) {
    static std::once_flag once;
    static std::array<std::array<MeshData, kMeshKindCount>, 2> meshes;
    std::call_once(once, [] {
        for (int d = 0; d < 2; ++d) {
            const Tessellation& t = d == 0 ? kFull : kFar;
            auto& set = meshes[d];
            set[static_cast<int>(MeshKind::Box)] = makeBox();
            set[static_cast<int>(MeshKind::Capsule)] = makeCapsule(t);
            set[static_cast<int>(MeshKind::Sphere)] = makeSphere(t);
            set[static_cast<int>(MeshKind::Cylinder)] = makeCylinder(t);
            set[static_cast<int>(MeshKind::Cone)] = makeCone(t);
            set[static_cast<int>(MeshKind::Plane)] = makePlane();
            set[static_cast<int>(MeshKind::Bubble)] = makeSphere(kBubble);
        }
    });
    return meshes[detail == MeshDetail::Full ? 0 : 1][static_cast<int>(kind)];
}

float meshRadius(MeshKind kind) {
    static const std::array<float, kMeshKindCount> radii = [] {
        std::array<float, kMeshKindCount> r{};
        for (int k = 0; k < kMeshKindCount; ++k)
            for (const MeshDetail d : {MeshDetail::Full, MeshDetail::Far})
                for (const MeshVertex& v : proceduralMesh(static_cast<MeshKind>(k), d).vertices)
                    r[k] = std::max(r[k], glm::length(v.position));
        return r;
    }();
    return radii[static_cast<int>(kind)];
}

const char* meshKindName(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box:
            return "Box";
        case MeshKind::Capsule:
            return "Capsule";
        case MeshKind::Sphere:
            return "Sphere";
        case MeshKind::Cylinder:
            return "Cylinder";
        case MeshKind::Cone:
            return "Cone";
        case MeshKind::Plane:
            return "Plane";
        case MeshKind::Bubble:
            return "Bubble";
    }
    return "Unknown";
}

}  // namespace sb::render
