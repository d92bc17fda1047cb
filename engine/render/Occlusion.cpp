#include "engine/render/Occlusion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <limits>

namespace sb::render {
namespace {

constexpr float kFar = std::numeric_limits<float>::infinity();
constexpr float kSkewTolerance = 1e-6f;
// How much nearer than a hidden part's nearest point the covering depth must be: beyond the
// depth buffer's steps at any distance the game draws, so no tie can let the part win.
constexpr float kDepthMarginMetres = 0.02f;
constexpr float kDepthMarginPerMetre = 0.002f;

// True when every corner of the box about the origin lies inside every face of the mesh (a
// convex one: each face's plane has the whole shape behind it).
bool boxInside(const MeshData& mesh, const glm::vec3& half) {
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3 a = mesh.vertices[mesh.indices[i]].position;
        const glm::vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
        const glm::vec3 c = mesh.vertices[mesh.indices[i + 2]].position;
        const glm::vec3 n = glm::cross(b - a, c - a);
        const float length = glm::length(n);
        if (length < 1e-9f) continue;  // a sliver at a pole
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 p((corner & 1 ? 1.0f : -1.0f) * half.x,
                              (corner & 2 ? 1.0f : -1.0f) * half.y,
                              (corner & 4 ? 1.0f : -1.0f) * half.z);
            if (glm::dot(n, p - a) > 1e-6f * length) return false;
        }
    }
    return true;
}

// The box each kind starts from (inside the true shape), shrunk until it is inside the
// triangles of both tessellations, which cut inside the round surfaces.
glm::vec3 innerBox(MeshKind kind) {
    glm::vec3 half(0.0f);
    switch (kind) {
        case MeshKind::Box:
            half = glm::vec3(0.5f);
            break;
        case MeshKind::Sphere:
            half = glm::vec3(0.5f / std::sqrt(3.0f));
            break;
        case MeshKind::Capsule:
            // A square of half side 0.32 fits the round ends up to 0.21 past the straight part.
            half = glm::vec3(0.32f, 0.7f, 0.32f);
            break;
        case MeshKind::Cylinder:
            half = glm::vec3(0.5f / std::sqrt(2.0f), 1.0f, 0.5f / std::sqrt(2.0f));
            break;
        case MeshKind::Cone:    // what fits about its middle is too small to hide anything
        case MeshKind::Plane:   // no inside
        case MeshKind::Bubble:  // the shield, nearly always see-through
            return glm::vec3(0.0f);
    }
    for (int tries = 0; tries < 200; ++tries) {
        if (boxInside(proceduralMesh(kind, MeshDetail::Full), half) &&
            boxInside(proceduralMesh(kind, MeshDetail::Far), half))
            return half;
        half *= 0.97f;
    }
    return glm::vec3(0.0f);
}

}  // namespace

glm::vec3 meshOuterHalfExtents(MeshKind kind) {
    static const std::array<glm::vec3, kMeshKindCount> boxes = [] {
        std::array<glm::vec3, kMeshKindCount> b{};
        for (int k = 0; k < kMeshKindCount; ++k)
            for (const MeshDetail d : {MeshDetail::Full, MeshDetail::Far})
                for (const MeshVertex& v : proceduralMesh(static_cast<MeshKind>(k), d).vertices)
                    b[k] = glm::max(b[k], glm::abs(v.position));
        return b;
    }();
    return boxes[static_cast<int>(kind)];
}

glm::vec3 meshInnerHalfExtents(MeshKind kind) {
    static const std::array<glm::vec3, kMeshKindCount> boxes = [] {
        std::array<glm::vec3, kMeshKindCount> b{};
        for (int k = 0; k < kMeshKindCount; ++k) b[k] = innerBox(static_cast<MeshKind>(k));
        return b;
    }();
    return boxes[static_cast<int>(kind)];
}

void OcclusionGrid::begin(const glm::mat4& view, const glm::mat4& projection, int width,
                          int height) {
    const glm::mat4& p = projection;
    // Clip w must be the depth in front of the eye (-z), and x and y must not mix.
    const bool plain = std::fabs(p[0][3]) < kSkewTolerance && std::fabs(p[1][3]) < kSkewTolerance &&
                       std::fabs(p[3][3]) < kSkewTolerance &&
                       std::fabs(p[2][3] + 1.0f) < kSkewTolerance &&
                       std::fabs(p[1][0]) < kSkewTolerance && std::fabs(p[0][1]) < kSkewTolerance &&
                       p[0][0] > 0.0f && p[1][1] > 0.0f;
    // The near plane of a perspective projection: z_clip = p22 z + p32 is -w there.
    const float nearPlane = p[3][2] / (p[2][2] - 1.0f);
    active_ = plain && width > 0 && height > 0 && std::isfinite(nearPlane) && nearPlane > 0.0f;
    if (!active_) return;
    view_ = view;
    p00_ = p[0][0];
    p11_ = p[1][1];
    p20_ = p[2][0];
    p21_ = p[2][1];
    p30_ = p[3][0];
    p31_ = p[3][1];
    near_ = nearPlane;
    width_ = width;
    height_ = height;
    columns_ = (width + kCell - 1) / kCell;
    rows_ = (height + kCell - 1) / kCell;
    depth_.assign(static_cast<size_t>(columns_) * rows_, kFar);
}

void OcclusionGrid::addOccluder(const glm::mat4& model, MeshKind kind) {
    if (!active_) return;
    const glm::vec3 inner = meshInnerHalfExtents(kind);
    if (inner.x <= 0.0f) return;
    // The inner box's corners in view space, then on screen. Each pixel whose ray crosses the
    // box's outline on screen enters the box, so it meets the part no farther than the
    // box's farthest corner.
    const glm::mat4 toView = view_ * model;
    std::array<glm::vec2, 8> corners;
    float farthest = 0.0f;
    for (int k = 0; k < 8; ++k) {
        const glm::vec4 p =
            toView * glm::vec4((k & 1 ? 1.0f : -1.0f) * inner.x, (k & 2 ? 1.0f : -1.0f) * inner.y,
                               (k & 4 ? 1.0f : -1.0f) * inner.z, 1.0f);
        const float depth = -p.z;
        if (!(depth > near_)) return;  // the near plane may cut its front away
        farthest = std::max(farthest, depth);
        corners[k] = {((p00_ * p.x + p20_ * p.z + p30_) / depth * 0.5f + 0.5f) * width_,
                      ((p11_ * p.y + p21_ * p.z + p31_) / depth * 0.5f + 0.5f) * height_};
    }
    // The outline: the convex hull of the corners, counter-clockwise (Andrew's chain).
    std::sort(corners.begin(), corners.end(), [](const glm::vec2& a, const glm::vec2& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    const auto turn = [](const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::array<glm::vec2, 16> hull;
    int n = 0;
    for (int i = 0; i < 8; ++i) {
        while (n >= 2 && turn(hull[n - 2], hull[n - 1], corners[i]) <= 0.0f) --n;
        hull[n++] = corners[i];
    }
    for (int i = 6, lower = n + 1; i >= 0; --i) {
        while (n >= lower && turn(hull[n - 2], hull[n - 1], corners[i]) <= 0.0f) --n;
        hull[n++] = corners[i];
    }
    --n;  // the last point is the first again
    if (n < 3) return;
    float bottom = hull[0].y, top = hull[0].y;
    for (int i = 1; i < n; ++i) {
        bottom = std::min(bottom, hull[i].y);
        top = std::max(top, hull[i].y);
    }
    // Where a level line crosses the outline: the span of x inside it (empty if none).
    const auto span = [&](float y, float& left, float& right) {
        left = kFar;
        right = -kFar;
        for (int i = 0; i < n; ++i) {
            const glm::vec2 a = hull[i], b = hull[(i + 1) % n];
            if ((a.y > y) == (b.y > y)) {
                if (a.y == y) {
                    left = std::min(left, a.x);
                    right = std::max(right, a.x);
                }
                continue;
            }
            const float x = a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x);
            left = std::min(left, x);
            right = std::max(right, x);
        }
    };
    // A cell is inside the convex outline when its four corners are: on each of its edge
    // rows the span holds both ends.
    const int j0 = std::max(0, static_cast<int>(std::ceil(bottom / kCell)));
    const int j1 = std::min(rows_, static_cast<int>(std::floor(top / kCell)));
    if (j0 >= j1) return;
    float lowLeft = 0, lowRight = 0;
    span(static_cast<float>(j0 * kCell), lowLeft, lowRight);
    for (int j = j0; j < j1; ++j) {
        float highLeft = 0, highRight = 0;
        span(static_cast<float>((j + 1) * kCell), highLeft, highRight);
        const float left = std::max(lowLeft, highLeft), right = std::min(lowRight, highRight);
        lowLeft = highLeft;
        lowRight = highRight;
        if (!(left < right)) continue;
        const int i0 = std::max(0, static_cast<int>(std::ceil(left / kCell)));
        const int i1 = std::min(columns_, static_cast<int>(std::floor(right / kCell)));
        float* row = depth_.data() + static_cast<size_t>(j) * columns_;
        for (int i = i0; i < i1; ++i) row[i] = std::min(row[i], farthest);
    }
}

bool OcclusionGrid::hidden(const glm::mat4& model, MeshKind kind) const {
    if (!active_) return false;
    // The part's box in view space: its centre, and how far it reaches along each view axis.
    const glm::vec3 half = meshOuterHalfExtents(kind);
    const glm::mat3 toView = glm::mat3(view_) * glm::mat3(model);
    const glm::vec3 c = glm::vec3(view_ * model[3]);
    glm::vec3 reach(0.0f);
    for (int axis = 0; axis < 3; ++axis) reach += glm::abs(toView[axis]) * half[axis];
    const float nearest = -c.z - reach.z;
    if (!(nearest > near_)) return false;
    // The screen box of that view-space box: its corners' projections.
    float x0 = kFar, x1 = -kFar, y0 = kFar, y1 = -kFar;
    for (const float z : {c.z - reach.z, c.z + reach.z}) {
        const float d = -z;
        for (const float dx : {-reach.x, reach.x}) {
            const float x = ((p00_ * (c.x + dx) + p20_ * z + p30_) / d * 0.5f + 0.5f) * width_;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
        }
        for (const float dy : {-reach.y, reach.y}) {
            const float y = ((p11_ * (c.y + dy) + p21_ * z + p31_) / d * 0.5f + 0.5f) * height_;
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (!(x1 >= 0.0f && y1 >= 0.0f && x0 < width_ && y0 < height_)) return false;
    const int i0 = std::max(0, static_cast<int>(std::floor(x0 / kCell)));
    const int i1 = std::min(columns_ - 1, static_cast<int>(std::floor(x1 / kCell)));
    const int j0 = std::max(0, static_cast<int>(std::floor(y0 / kCell)));
    const int j1 = std::min(rows_ - 1, static_cast<int>(std::floor(y1 / kCell)));
    const float limit = nearest - kDepthMarginMetres - kDepthMarginPerMetre * nearest;
    for (int j = j0; j <= j1; ++j) {
        const float* row = depth_.data() + static_cast<size_t>(j) * columns_;
        for (int i = i0; i <= i1; ++i)
            if (!(row[i] < limit)) return false;
    }
    return true;
}

}  // namespace sb::render
