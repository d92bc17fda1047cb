#pragma once
// Turns the running scene into what the renderer draws each frame: the main
// camera, the sun, every active mesh renderer (with blob shadows), particles,
// and the interface (overlay canvases as screen items, world canvases as bars).
//
// The engine's world is left-handed (+z forward) and the renderer's is
// right-handed, so the whole world is handed over mirrored in z: positions,
// model matrices, the camera and the light. The picture is the same, screen
// positions match Camera::worldToScreenPoint, and the meshes keep their winding.
#include <unordered_map>
#include <vector>

#include "engine/render/RenderFrame.h"

namespace sb {
class Canvas;
class GameObject;
class Material;
class Scene;
}  // namespace sb

namespace sb::view {

struct SceneRenderCounts {
    int objects = 0;  // live objects in the scene
    int meshes = 0;
    int particles = 0;
    int screenItems = 0;
};

class SceneRenderer {
  public:
    // Height of the floor blob shadows lie on, metres (just above y = 0 so they
    // do not fight the floor's depth).
    static constexpr float kShadowHeight = 0.02f;

    // Replaces frame's contents with the scene as seen on a drawable of width x
    // height pixels.
    void build(Scene& scene, int width, int height, render::RenderFrame& frame);
    const SceneRenderCounts& counts() const { return counts_; }

  private:
    void addWorld(Scene& scene, render::RenderFrame& frame);
    void addCanvas(Canvas& canvas, render::RenderFrame& frame);
    void addOverlayElement(GameObject& object, render::RenderFrame& frame);
    void addWorldElement(GameObject& object, render::RenderFrame& frame);
    void walkCanvas(GameObject& object, bool world, render::RenderFrame& frame);
    int materialId(const Material* material);

    std::unordered_map<const Material*, int> materialIds_;
    std::vector<Canvas*> canvases_;
    SceneRenderCounts counts_;
    // The world bar background last drawn, until a fill folds into it.
    const GameObject* openBack_ = nullptr;
};

}  // namespace sb::view
