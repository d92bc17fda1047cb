#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace sb::render {

// Procedural shapes, all centred on the origin and sized in metres so that a model
// matrix scale gives the final size:
//   Box      1 x 1 x 1
//   Sphere   diameter 1
//   Capsule  diameter 1, height 2 (y from -1 to 1), hemispherical ends
//   Cylinder diameter 1, height 2 (y from -1 to 1), flat caps
//   Cone     base diameter 1 at y = -0.5, apex at y = 0.5
//   Plane    1 x 1 in the XZ plane, single-sided, facing +Y
//   Bubble   a sphere of diameter 1 divided finely enough to stay round when it fills a good
//            part of the screen (the player's shield), in both details
enum class MeshKind : uint8_t { Box, Capsule, Sphere, Cylinder, Cone, Plane, Bubble };

inline constexpr int kMeshKindCount = 7;

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;  // unit length
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // triangles, counter-clockwise seen from outside
};

// Round shapes come in two tessellations: Full for what is near the camera, Far (a quarter
// of the triangles) for what covers only a few pixels. Boxes and planes are the same in both.
enum class MeshDetail : uint8_t { Full, Far };

// Generated on first use and kept for the life of the program; the reference stays valid.
const MeshData& proceduralMesh(MeshKind kind, MeshDetail detail = MeshDetail::Full);

// The radius of the smallest sphere about the origin holding the kind in both details, in
// the shape's own metres (a box's is half its diagonal).
float meshRadius(MeshKind kind);

const char* meshKindName(MeshKind kind);

}  // namespace sb::render
