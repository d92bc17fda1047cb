#pragma once

#include <memory>
#include <string>

#include "engine/render/RenderFrame.h"

namespace sb::render {

struct RenderStats {
    int drawCalls = 0;  // of the last draw()
    int instances = 0;  // meshes, shadows, particles, bars and screen items of the last draw()
    int triangles = 0;  // of the meshes of the last draw() inside the view, before the driver culls
};

class Renderer {
  public:
    virtual ~Renderer() = default;
    // Drawable size in pixels. Also resets the viewport to the whole drawable.
    virtual void resize(int width, int height) = 0;
    // The part of the drawable the frame is drawn in: pixels, origin bottom-left, clipped to
    // the drawable. Screen items are placed in the viewport's own pixels (its bottom-left
    // corner is 0, 0) and the camera's projection fills it. The rest of the drawable (the
    // letterbox bars) is cleared to black.
    virtual void setViewport(int x, int y, int width, int height) = 0;
    // The world is drawn at this fraction of the viewport's pixels (0.25 to 1) and stretched
    // to fill it; the interface is always drawn at full resolution. On a slow rasteriser the
    // world's pixels are most of a frame's cost, and thumbs' controls and text stay sharp.
    virtual void setRenderScale(float scale) = 0;
    virtual void draw(const RenderFrame& frame) = 0;
    // The device that draws (the driver's renderer string), for choosing a render scale.
    virtual const std::string& deviceName() const = 0;
    virtual RenderStats stats() const = 0;
    // Waits until everything drawn so far is on the drawable. Only for measuring: a driver
    // may queue whole frames (Mesa's offscreen driver does), so timing swaps alone would
    // measure the queue, not the drawing.
    virtual void finish() = 0;
    // The last problem met while drawing (say, no font for text), empty if none. Drawing goes
    // on without the failing part.
    virtual const std::string& lastError() const = 0;
};

// Needs a current OpenGL 3.3 core context. Returns null and fills err if the shaders fail.
[[nodiscard]] std::unique_ptr<Renderer> createGlRenderer(std::string& err);
std::unique_ptr<Renderer> createGlRenderer();  // prints the error to stderr

}  // namespace sb::render
