#pragma once
// Builds a scene from its JSON text (format: scenes/README.md).
#include <string>
#include <vector>

namespace sb {

class Engine;
class GameObject;
class Scene;

// Fills scene with the detached objects and templates of the file; toEnter lists
// the live objects in file order for Scene::enter. False with err naming the
// file, the object path and the field when the data is broken; nothing of a
// broken scene runs.
[[nodiscard]] bool buildSceneFromText(Engine& engine, const std::string& text,
                                      const std::string& fileName, Scene& scene,
                                      std::vector<GameObject*>& toEnter, std::string& err);

}  // namespace sb
