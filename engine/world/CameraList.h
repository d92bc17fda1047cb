#pragma once
// Per-scene list of the cameras created in it, so finding the main camera (asked
// several times a frame by the interface) need not walk every object.
#include <vector>

#include "engine/core/SceneService.h"

namespace sb {

class Camera;

class CameraList : public SceneService {
  public:
    void add(Camera& camera) { cameras_.push_back(&camera); }
    void remove(Camera& camera);
    // The one camera that is created, enabled and on an active object, if exactly one is; null
    // when none or several are (the caller then walks the scene for the first in its order).
    Camera* onlyActive() const;

  private:
    std::vector<Camera*> cameras_;  // created and not yet destroyed
};

}  // namespace sb
