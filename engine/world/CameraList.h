#pragma once
// The cameras of one scene, kept as they are made and destroyed, so that finding the one that
// draws costs by the cameras there are rather than by every object's components (the interface
// asks for it several times a frame).
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneService.h"

namespace sb {

class Camera;

class CameraList : public SceneService {
  public:
    void add(Camera& camera);
    void remove(const Camera& camera);
    // The one camera that is live, enabled and on an active object, or null when there is
    // none or more than one: then only the scene's order of objects tells which comes first.
    [[nodiscard]] Camera* onlyActive() const;

  private:
    std::vector<Ref<Camera>> cameras_;
};

}  // namespace sb
