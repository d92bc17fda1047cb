#pragma once
// A scene object: a name, a tag, an active flag, a transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"

namespace sb {

class Component;
class Scene;

class GameObject : public Tracked {
  public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and all its ancestors; templates are never active in the hierarchy.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    bool isTemplate() const { return isTemplate_; }
    bool isBeingRemoved() const { return removing_; }

    // Creates a component of the registered type and runs its creation at once
    // (for a live object; a template's components are never created).
    Component& addComponent(const TypeInfo& type);
    template <class C>
    C& addComponent() {
        return static_cast<C&>(addComponent(C::staticType()));
    }

    Component* getComponent(const TypeInfo& type) const;
    template <class C>
    C* getComponent() const {
        return static_cast<C*>(getComponent(C::staticType()));
    }
    // On the root of this object's hierarchy.
    template <class C>
    C* getComponentInRoot() const {
        return transform_.parent() ? const_cast<Transform&>(transform_)
                                         .root()
                                         .gameObject()
                                         .template getComponent<C>()
                                   : getComponent<C>();
    }
    // On this object or its descendants, depth first; only active ones unless
    // includeInactive.
    Component* getComponentInChildren(const TypeInfo& type, bool includeInactive = false) const;
    template <class C>
    C* getComponentInChildren(bool includeInactive = false) const {
        return static_cast<C*>(getComponentInChildren(C::staticType(), includeInactive));
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // For the engine: hierarchy bookkeeping.
    void onParentChanged();

  private:
    friend class Scene;
    void refreshActiveInHierarchy();

    Scene& scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set when the object enters the scene
    bool isTemplate_ = false;
    bool inScene_ = false;
    bool removing_ = false;
};

}  // namespace sb
