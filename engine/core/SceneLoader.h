#pragma once
// Builds a scene from its JSON text (format: scenes/README.md).
#include <string>
#include <vector>

namespace sb {

class Engine;
class GameObject;
class Scene;
struct DataValue;

// Fills scene with the detached objects and templates of the file; toEnter lists
// the live objects in file order for Scene::enter. False with err naming the
// file, the object path and the field when the data is broken; nothing of a
// broken scene runs.
[[nodiscard]] bool buildSceneFromText(Engine& engine, const std::string& text,
                                      const std::string& fileName, Scene& scene,
                                      std::vector<GameObject*>& toEnter, std::string& err);
// The same from the file's parsed data.
[[nodiscard]] bool buildSceneFromData(Engine& engine, const DataValue& root,
                                      const std::string& fileName, Scene& scene,
                                      std::vector<GameObject*>& toEnter, std::string& err);

// Copies a built scene that has not run (from, with its live objects in order in
// fromLive) into an empty scene: every object and template with their fields,
// references pointing to the copy's own objects. into then holds what building
// the same file would have made, with toEnter in the same order. Without templates,
// references to from's templates stay as they are, for into to share them
// (Scene::shareTemplates).
void copyBuiltScene(const Scene& from, const std::vector<GameObject*>& fromLive, Scene& into,
                    std::vector<GameObject*>& toEnter, bool withTemplates = true);

// Whether a built scene's templates can be shared by copies of it: every reference into a
// template is a template reference (a field of kind "template" naming a template root) or
// stays within that template, and no template refers to a live object. A template is then
// only reached through TemplateRef::get or by name, which is where a sharing scene copies it.
bool templatesStandAlone(const Scene& built, const std::vector<GameObject*>& live);

}  // namespace sb
