/*
 * Works out an element's size and position from its anchors, and converts between screen points
 * and the element's own plane. childRect and layoutSize call each other up the parents until they
 * meet a root canvas or run out of parents. applyLayout stores the size and writes the local
 * position; the hit test and screenRect then combine that stored size with the transform as it
 * stands.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/Canvas.h"
#include "engine/world/Camera.h"

namespace sb {

namespace {

// The size of an element from its anchors and its parent's rectangle.
glm::vec2 layoutSize(const GameObject& object);

// The rectangle children of object anchor to, in object's own space: lower-left
// corner and size. False when no canvas is above it (nothing to lay out against).
bool childRect(const GameObject& object, glm::vec2& min, glm::vec2& size) {
    if (auto* canvas = object.getComponent<Canvas>(); canvas && canvas->isRoot()) {
        size = canvas->canvasSize();
        // The root canvas has its origin at its centre, so a 1280 by 720 canvas starts at (-640,
        // -360) before the safe area is taken off. A nested canvas is treated as an ordinary
        // element below.
        min = -0.5f * size;
        canvas->safeInset(min, size);
        return true;
    }
    if (auto* rect = object.getComponent<RectTransform>()) {
        size = layoutSize(object);
        min = -rect->pivot * size;
        return true;
    }
    const Transform* parent = object.transform().parent();
    return parent && childRect(parent->gameObject(), min, size);
}

glm::vec2 layoutSize(const GameObject& object) {
    if (auto* canvas = object.getComponent<Canvas>(); canvas && canvas->isRoot())
        return canvas->canvasSize();
    const auto* rect = object.getComponent<RectTransform>();
    glm::vec2 min{0.0f}, parentSize{0.0f};
    const Transform* parent = object.transform().parent();
    // Callers must make sure the object has a RectTransform unless it is a root canvas, as rect is
    // used unchecked. With no canvas above, sizeDelta alone is the size.
    if (!parent || !childRect(parent->gameObject(), min, parentSize)) return rect->sizeDelta;
    // Anchors 0 and 1 across a parent 1280 wide with a sizeDelta of -40 give 1240; equal anchors
    // leave just sizeDelta.
    return (rect->anchorMax - rect->anchorMin) * parentSize + rect->sizeDelta;
}

}  // namespace

Canvas* RectTransform::canvas() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().getComponent<Canvas>()) return c;
    return nullptr;
}

void RectTransform::applyLayout() {
    size_ = layoutSize(gameObject());
    Canvas* owner = canvas();
    if (!owner || &owner->gameObject() == &gameObject()) return;  // the canvas places itself
    glm::vec2 parentMin{0.0f}, parentSize{0.0f};
    // A canvas was found above this object, so it has a parent.
    if (!childRect(transform().parent()->gameObject(), parentMin, parentSize)) return;
    const glm::vec2 lo = parentMin + anchorMin * parentSize;
    // In a parent running from -640 to 640, both anchors at 1 give lo = hi = 640, and an
    // anchoredPosition of -20 puts the pivot at 620.
    const glm::vec2 hi = parentMin + anchorMax * parentSize;
    // anchoredPosition is the pivot's offset from the anchors' point at the pivot fraction.
    const glm::vec2 p = glm::mix(lo, hi, pivot) + anchoredPosition;
    // A camera canvas without a camera is placed in pixels like an overlay, so it counts as one
    // here. On other canvases the element keeps its own depth.
    const bool overlay =
        owner->eventCamera() == nullptr && owner->renderMode != CanvasRenderMode::WorldSpace;
    const float z = overlay ? 0.0f : transform().localPosition().z;
    transform().setLocalPosition({p.x, p.y, z});
}

bool RectTransform::screenPointToLocalPoint(const glm::vec2& screen, glm::vec2& local) const {
    Canvas* owner = canvas();
    Camera* cam = owner ? owner->eventCamera() : nullptr;
    if (!cam) {
        if (owner && owner->renderMode == CanvasRenderMode::WorldSpace) return false;
        // World positions are screen pixels here, so the screen point serves as a world point at z
        // = 0.
        local = glm::vec2(transform().inverseTransformPoint(glm::vec3(screen, 0.0f)));
        return true;
    }
    glm::vec3 origin{0.0f}, dir{0.0f};
    cam->screenPointToRay(screen, origin, dir);
    const glm::vec3 normal = transform().rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    const float facing = glm::dot(dir, normal);
    if (std::abs(facing) < 1e-6f) return false;  // the ray runs along the plane
    // Solves for where the ray meets the plane. The sign of facing cancels out, so a plane seen
    // from its back is hit too.
    const float distance = glm::dot(transform().position() - origin, normal) / facing;
    if (distance < 0.0f) return false;  // the plane is behind the camera
    local = glm::vec2(transform().inverseTransformPoint(origin + dir * distance));
    return true;
}

bool RectTransform::containsScreenPoint(const glm::vec2& screen) const {
    glm::vec2 p{0.0f};
    if (!screenPointToLocalPoint(screen, p)) return false;
    const glm::vec4 r = localRect();
    // The edges count as inside, so two touching elements both contain a point on their shared
    // edge.
    return p.x >= r.x && p.y >= r.y && p.x <= r.x + r.z && p.y <= r.y + r.w;
}

glm::vec4 RectTransform::screenRect() const {
    Canvas* owner = canvas();
    Camera* cam = owner ? owner->eventCamera() : nullptr;
    if (!cam && owner && owner->renderMode == CanvasRenderMode::WorldSpace) return glm::vec4(0.0f);
    const glm::vec4 r = localRect();
    glm::vec2 lo{0.0f}, hi{0.0f};
    for (int i = 0; i < 4; ++i) {
        // The two low bits of i pick the corner: 0 is lower left, 1 lower right, 2 upper left and
        // 3 upper right.
        const glm::vec2 corner{r.x + (i & 1 ? r.z : 0.0f), r.y + (i & 2 ? r.w : 0.0f)};
        glm::vec3 p = transform().transformPoint(glm::vec3(corner, 0.0f));
        if (cam) {
            p = cam->worldToScreenPoint(p);
            // A single corner that is not in front of the camera makes the whole result zero.
            if (p.z <= 0.0f) return glm::vec4(0.0f);
        }
        const glm::vec2 s{p};
        lo = i == 0 ? s : glm::min(lo, s);
        hi = i == 0 ? s : glm::max(hi, s);
    }
    return {lo, hi - lo};
}

void RectTransform::describe(TypeBuilder<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta)
        .field("pivot", &RectTransform::pivot);
    t.property("rectSize", [](const RectTransform& r) { return r.rectSize(); });
    t.property("screenRect", [](const RectTransform& r) { return r.screenRect(); });
}

}  // namespace sb
