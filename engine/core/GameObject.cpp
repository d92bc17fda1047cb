/*
 * Keeps an object's links and works out whether it is active in the hierarchy. setActive and
 * onParentChanged lead to refreshActiveInHierarchy, which combines the object's own flags with its
 * parent's stored result, informs the scene of a change and goes on to the children.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace sb {

GameObject::GameObject(Scene& scene, std::string name)
    : Tracked(scene.liveTable()), scene_(scene), name_(std::move(name)), transform_(*this) {
}

GameObject::~GameObject() {
    // Children are owned by the scene; only the links go here.
    if (transform_.parent()) transform_.setParent(nullptr, false);
    // Loops over a copy, since unlinking a child alters the list.
    for (Transform* c : std::vector<Transform*>(transform_.children()))
        c->setParent(nullptr, false);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActiveInHierarchy();
}

void GameObject::setName(std::string name) {
    // Both names are reported, as searches for either may now give another result.
    scene_.noteFindableChange(name_);
    name_ = std::move(name);
    scene_.noteFindableChange(name_);
}

void GameObject::onParentChanged() {
    if (inScene_) refreshActiveInHierarchy();
}

void GameObject::refreshActiveInHierarchy() {
    Transform* parent = transform_.parent();
    bool now = inScene_ && !isTemplate_ && !removing_ && activeSelf_ &&
               (!parent || parent->gameObject().activeInHierarchy_);
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        scene_.noteFindableChange(name_);
        // Components not yet created, or disabled themselves, are not reported.
        for (auto& c : components_)
            if (c->internal_.created && c->enabled_) scene_.onComponentEnabled(*c, now);
    }
    for (Transform* child : transform_.children()) child->gameObject().refreshActiveInHierarchy();
}

Component& GameObject::addComponent(const TypeInfo& type) {
    return scene_.attachComponent(*this, type);
}

Component* GameObject::getComponent(const TypeInfo& type) const {
    // Matches the exact type, not base classes; the first one not destroyed wins.
    for (auto& c : components_)
        if (&c->type() == &type && !c->internal_.destroyed) return c.get();
    return nullptr;
}

Component* GameObject::getComponentInChildren(const TypeInfo& type, bool includeInactive) const {
    // Templates are never active in the hierarchy, so without the exception a search inside one
    // would find nothing.
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return nullptr;
    if (Component* c = getComponent(type)) return c;
    for (Transform* child : transform_.children())
        if (Component* c = child->gameObject().getComponentInChildren(type, includeInactive))
            return c;
    return nullptr;
}

}  // namespace sb
