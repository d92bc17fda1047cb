#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/render/Mesh.h"

namespace sb::render {

// A coarse, conservative screen-space occlusion test for opaque parts: once a wave fills the
// arena, many of the crowd's parts stand wholly behind nearer enemies, and a software
// rasteriser still sets up, bins and depth-tests every one of their pixels.
//
// The screen is cut into cells of kCell pixels. Each opaque part marks the cells that it
// certainly covers (those inside the outline on screen of a box that it holds) with the
// farthest depth it can have there (that box's farthest corner). A part is hidden when every cell
// its bounding box can reach holds a nearer depth than the box's nearest point, by a margin, so the
// depth test would have rejected each of its pixels: dropping it changes no pixel.
class OcclusionGrid {
  public:
    static constexpr int kCell = 4;  // pixels a side

    // view and projection as the frame draws them; width and height of the target in pixels.
    // A projection that is not a plain perspective (no skew or roll into w) turns the test
    // off for the frame: nothing is hidden.
    void begin(const glm::mat4& view, const glm::mat4& projection, int width, int height);
    // An opaque part that will be drawn, by its model matrix (any affine one).
    void addOccluder(const glm::mat4& model, MeshKind kind);
    // True when a part (its model matrix and kind) is certainly behind what was added: the
    // box that holds its mesh, carried to view space, is.
    bool hidden(const glm::mat4& model, MeshKind kind) const;

  private:
    bool active_ = false;
    glm::mat4 view_{1.0f};
    float p00_ = 0, p11_ = 0, p20_ = 0, p21_ = 0, p30_ = 0, p31_ = 0;  // x, y of clip space
    float near_ = 0;
    int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
    std::vector<float> depth_;  // per cell, the farthest depth certainly covered
};

// The smallest box about the origin holding the kind in both tessellations, in its own
// metres.
glm::vec3 meshOuterHalfExtents(MeshKind kind);

// A box about the origin, in the kind's own metres, that lies inside the shape in both
// tessellations (a zero box for shapes with no inside: the plane, and kinds left out).
glm::vec3 meshInnerHalfExtents(MeshKind kind);

}  // namespace sb::render
