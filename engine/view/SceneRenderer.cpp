/*
 * Rebuilds a render frame from the scene in one pass: camera and light, then meshes and particles,
 * then the canvases in drawing order. Each root canvas is walked parent before child, and its
 * render mode decides whether the elements become flat screen items or bars placed in the world.
 * Whatever crosses from the scene's world to the renderer's goes through the z mirror, and the
 * camera matrices are built to match. Between elements of a world canvas the walk remembers the
 * last unfilled image, so that the next filled one can merge with it.
 */
#include "engine/view/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace sb::view {

namespace {

// z mirror between the engine's left-handed world and the renderer's right-handed one.
const glm::mat4 kMirror = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));

// Same effect as kMirror on a point or a direction; applying it twice gives the input back.
glm::vec3 mirrored(const glm::vec3& p) {
    return {p.x, p.y, -p.z};
}

// Templates and objects on their way out stay in the scene's list, so each walk has to filter them
// here.
bool drawable(const GameObject& object) {
    return object.activeInHierarchy() && !object.isBeingRemoved() && !object.isTemplate();
}

// Null both when the component is missing and when it is switched off, so callers need one test.
template <class C>
C* enabledComponent(const GameObject& object) {
    C* c = object.getComponent<C>();
    return c && c->enabled() ? c : nullptr;
}

// The switch has no default, which lets the compiler warn when a MeshShape is added without a
// case; the return after it covers values outside the enum.
render::MeshKind meshKind(MeshShape shape) {
    switch (shape) {
        case MeshShape::Box:
            return render::MeshKind::Box;
        case MeshShape::Capsule:
            return render::MeshKind::Capsule;
        case MeshShape::Sphere:
            return render::MeshKind::Sphere;
        case MeshShape::Cylinder:
            return render::MeshKind::Cylinder;
        case MeshShape::Cone:
            return render::MeshKind::Cone;
        case MeshShape::Plane:
            return render::MeshKind::Plane;
        case MeshShape::Bubble:
            return render::MeshKind::Bubble;
    }
    return render::MeshKind::Box;
}

render::FillMethod fillMethod(FillMethod m) {
    switch (m) {
        case FillMethod::None:
            return render::FillMethod::None;
        case FillMethod::Horizontal:
            return render::FillMethod::Horizontal;
        case FillMethod::Vertical:
            return render::FillMethod::Vertical;
        case FillMethod::Radial360:
            return render::FillMethod::Radial360;
    }
    return render::FillMethod::None;
}

// A plane this wide or wider (metres) is a floor and gets the 1 m grid.
constexpr float kFloorGridMinSize = 8.0f;
// Kept as a float so that it can be compared before the size is converted to int.
constexpr float kLargestTextPixels = 2048.0f;  // a label's height in pixels, at most

// Used when the scene has no active camera. The numbers are already in the renderer's space and
// are not mirrored: the eye at z = 14 stands at z = -14 in the engine's world.
void defaultCamera(render::Camera& camera, float aspect) {
    camera.lookAt({0.0f, 12.0f, 14.0f}, {0.0f, 0.0f, 0.0f}, 60.0f, aspect, 0.1f, 500.0f);
}

}  // namespace

// Ids start at 1, and 0 stands for no material. The size is read before the insertion, so the
// first material gets 1 and the second 2; one already known keeps its id because emplace leaves
// the entry alone. The map outlives the frame, so ids do not change from one frame to the next.
int SceneRenderer::materialId(const Material* material) {
    if (!material) return 0;
    auto [it, added] = materialIds_.emplace(material, static_cast<int>(materialIds_.size()) + 1);
    (void)added;
    return it->second;
}

// The frame is emptied first and the counts are read from its lists at the end, so they describe
// this frame alone.
void SceneRenderer::build(Scene& scene, int width, int height, render::RenderFrame& frame) {
    frame.clear();
    frame.light = {};
    counts_ = {};
    counts_.objects = static_cast<int>(scene.liveObjectCount());
    // A height of 0 would divide by zero, so the aspect falls back to 1.
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;

    if (Camera* camera = Camera::main(scene)) {
        // The mirror is its own inverse, so the inner pairs cancel: projection * view comes to P *
        // V * mirror. Applied to a mirrored point, that gives the clip position P * V would give
        // for the original one.
        frame.camera.view = kMirror * camera->viewMatrix() * kMirror;
        frame.camera.projection = camera->projectionMatrix(aspect) * kMirror;
        frame.camera.clearColor = camera->clearColor;
    } else {
        defaultCamera(frame.camera, aspect);
    }
    if (Light* light = Light::main(scene)) {
        frame.light.direction = mirrored(light->direction());
        frame.light.color = glm::vec3(light->color) * light->intensity;
        frame.light.ambient = glm::vec3(light->ambientColor);
    }

    addWorld(scene, frame);

    // These pointers are good for one build only; those of the previous frame may belong to
    // objects that are gone.
    canvases_.clear();
    openBack_ = nullptr;
    for (const auto& object : scene.objects()) {
        if (!drawable(*object)) continue;
        if (Canvas* canvas = enabledComponent<Canvas>(*object)) canvases_.push_back(canvas);
    }
    // Higher sortingOrder draws later, on top.
    std::stable_sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
        // The sort is stable, so canvases with equal sortingOrder stay in the scene's order and do
        // not swap between frames.
        return a->sortingOrder < b->sortingOrder;
    });
    for (Canvas* canvas : canvases_) {
        // A canvas inside another canvas is drawn by the outer one's walk.
        if (canvas->isRoot()) addCanvas(*canvas, frame);
    }
    counts_.meshes = static_cast<int>(frame.meshes.size());
    counts_.particles = static_cast<int>(frame.particles.size());
    counts_.screenItems = static_cast<int>(frame.screen.size());
}

void SceneRenderer::addWorld(Scene& scene, render::RenderFrame& frame) {
    for (const auto& object : scene.objects()) {
        if (!drawable(*object)) continue;
        // Works per component, so an object with two mesh renderers yields two instances.
        for (const auto& component : object->components()) {
            if (!component->enabled()) continue;
            if (auto* mesh = dynamic_cast<MeshRenderer*>(component.get())) {
                render::MeshInstance instance;
                const glm::mat4 model = object->transform().localToWorld();
                // Mirrored on both sides: the right one takes a mesh vertex into engine space, the
                // left one brings the result back. Two mirrors leave the determinant's sign alone,
                // so front faces stay front faces.
                instance.model = kMirror * model * kMirror;
                instance.mesh = meshKind(mesh->mesh);
                instance.color = mesh->drawnColor();
                // Written as a negated test so that a NaN alpha is dropped too. Skipping here also
                // leaves out the shadow.
                if (!(instance.color.a > 0.0f)) continue;  // faded out entirely
                const Material* material = mesh->material.get();
                instance.materialId = materialId(material);
                instance.emissive = material && material->unlit;
                if (mesh->mesh == MeshShape::Plane) {
                    const glm::vec3 s = object->transform().lossyScale();
                    // Both sides must reach the limit: a plane scaled 10 by 10 gets the grid, one
                    // scaled 10 by 4 does not.
                    instance.floorGrid =
                        std::fabs(s.x) >= kFloorGridMinSize && std::fabs(s.z) >= kFloorGridMinSize;
                }
                frame.meshes.push_back(instance);
                if (mesh->castShadow) {
                    const glm::vec3 p = object->transform().position();
                    render::BlobShadow shadow;
                    // Only x and z follow the object; the shadow stays at floor height however
                    // high the object is.
                    shadow.position = mirrored({p.x, kShadowHeight, p.z});
                    shadow.radius = mesh->shadowRadius;
                    // Fades along with the mesh: alpha 0.4 gives 0.2, and alpha above 1 stays at
                    // 0.5.
                    shadow.darkness = 0.5f * std::min(instance.color.a, 1.0f);
                    frame.shadows.push_back(shadow);
                }
            } else if (auto* system = dynamic_cast<ParticleSystem*>(component.get())) {
                const auto blend =
                    system->additive ? render::BlendMode::Additive : render::BlendMode::Alpha;
                for (const auto& p : system->particles()) {
                    render::Particle particle;
                    particle.position = mirrored(p.position);
                    particle.size = system->sizeOf(p);
                    particle.color = system->colorOf(p);
                    particle.blend = blend;
                    // Particles with no size or no opacity are not handed over, so
                    // counts().particles can be lower than the number alive.
                    if (particle.size > 0.0f && particle.color.a > 0.0f)
                        frame.particles.push_back(particle);
                }
            }
        }
    }
}

// The root's mode holds for the whole walk; a nested canvas's own renderMode is not consulted.
void SceneRenderer::addCanvas(Canvas& canvas, render::RenderFrame& frame) {
    walkCanvas(canvas.gameObject(), canvas.renderMode == CanvasRenderMode::WorldSpace, frame);
}

// Depth first, parent before children, so children land on top of their parent. An object that is
// not drawable hides its whole subtree.
void SceneRenderer::walkCanvas(GameObject& object, bool world, render::RenderFrame& frame) {
    if (!drawable(object)) return;
    if (world)
        addWorldElement(object, frame);
    else
        addOverlayElement(object, frame);
    for (Transform* child : object.transform().children())
        walkCanvas(child->gameObject(), world, frame);
}

// Emits the image before the text, so a label on the same object is drawn over its picture.
void SceneRenderer::addOverlayElement(GameObject& object, render::RenderFrame& frame) {
    const auto* rect = object.getComponent<RectTransform>();
    if (!rect) return;
    if (Image* image = enabledComponent<Image>(object)) {
        const glm::vec4 r = rect->screenRect();
        render::ScreenRect item;
        item.x = r.x;
        item.y = r.y;
        item.w = r.z;
        item.h = r.w;
        item.color = image->drawnColor();
        // Fetched without the enabled test, since a disabled button has a tint of its own, which
        // wins over the pressed one.
        if (const Button* button = object.getComponent<Button>()) {
            if (!button->enabled())
                item.color *= button->disabledTint;
            else if (button->pressed())
                item.color *= button->pressedTint;
        }
        item.rotation = image->rotation;
        item.fillMethod = fillMethod(image->fillMethod);
        item.fill = image->fillAmount();
        // A horizontal fill wider than its background (so that it reads full below a
        // fill amount of 1) stops at the background's right edge.
        if (image->fillMethod == FillMethod::Horizontal && item.w > 0.0f)
            if (const Transform* parent = object.transform().parent()) {
                const GameObject& backObject = parent->gameObject();
                const auto* backRect = backObject.getComponent<RectTransform>();
                const Image* back = enabledComponent<Image>(backObject);
                if (backRect && back && back->fillMethod == FillMethod::None) {
                    const glm::vec4 b = backRect->screenRect();
                    // With a background at x = 100, 200 wide, and a fill at x = 100, 250 wide, the
                    // limit is (300 - 100) / 250 = 0.8. A fill of 1 is cut to 0.8 and ends at 300;
                    // 0.6 passes unchanged.
                    item.fill =
                        std::clamp(std::min(item.fill, (b.x + b.z - item.x) / item.w), 0.0f, 1.0f);
                }
            }
        // The shorter side sets corners and ring width, so long shapes keep their look: 200 x 40
        // gets a corner radius of 10.
        const float side = std::min(std::fabs(item.w), std::fabs(item.h));
        switch (image->shape) {
            case ImageShape::Rectangle:
                item.shape = render::Shape::Rectangle;
                break;
            case ImageShape::RoundedRectangle:
                item.shape = render::Shape::Rectangle;
                item.cornerRadius = 0.25f * side;
                break;
            case ImageShape::Circle:
                item.shape = render::Shape::Circle;
                break;
            case ImageShape::Ring:
                item.shape = render::Shape::Ring;
                // Never thinner than 2 pixels, so small rings stay visible.
                item.ringThickness = std::max(2.0f, 0.1f * side);
                break;
            case ImageShape::Glow:
                item.shape = render::Shape::Glow;
                break;
            case ImageShape::Arrow:
                item.shape = render::Shape::Arrow;
                break;
        }
        if (item.color.a > 0.0f && item.w != 0.0f && item.h != 0.0f)
            frame.screen.push_back(render::ScreenItem::makeRect(item));
    }
    if (Text* text = enabledComponent<Text>(object)) {
        if (text->text.empty()) return;
        const glm::vec4 r = rect->screenRect();
        const glm::vec3 scale = object.transform().lossyScale();
        render::ScreenText item;
        item.text = text->text;
        item.color = text->drawnColor();
        // Clamped before the cast: a label scaled far up would not fit an int, nor a texture.
        const float pixels = text->fontSize * std::fabs(scale.y);
        // Font size 32 at scale 1.5 gives 48 pixels. A NaN fails the comparison and takes the cap,
        // so it never reaches the cast.
        item.pixelSize = pixels < kLargestTextPixels
                             ? std::max(1, static_cast<int>(std::lround(pixels)))
                             : static_cast<int>(kLargestTextPixels);
        // The vertical middle of the rectangle, whatever the alignment; only x and the anchor vary
        // below.
        item.y = r.y + 0.5f * r.w;
        switch (text->alignment) {
            case TextAnchor::Left:
                item.anchor = render::TextAnchor::Left;
                item.x = r.x;
                break;
            case TextAnchor::Center:
                item.anchor = render::TextAnchor::Center;
                item.x = r.x + 0.5f * r.z;
                break;
            case TextAnchor::Right:
                item.anchor = render::TextAnchor::Right;
                item.x = r.x + r.z;
                break;
        }
        // A 48 pixel label gets 2.88 pixels; at 10 pixels 0.6 is raised to 1.
        item.shadowOffset = std::max(1.0f, 0.06f * static_cast<float>(item.pixelSize));
        if (item.color.a > 0.0f) frame.screen.push_back(render::ScreenItem::makeText(item));
    }
}

// Draws images only. While openBack_ is set, the last entry of frame.worldBars is that object's
// bar: an unfilled image sets both together, and a filled one clears the pointer before it adds or
// changes a bar.
void SceneRenderer::addWorldElement(GameObject& object, render::RenderFrame& frame) {
    Image* image = enabledComponent<Image>(object);
    const auto* rect = object.getComponent<RectTransform>();
    if (!image || !rect) return;
    const glm::vec3 scale = object.transform().lossyScale();
    const glm::vec2 size = rect->rectSize() * glm::vec2(std::fabs(scale.x), std::fabs(scale.y));
    const glm::vec4 local = rect->localRect();
    const Transform& transform = object.transform();
    // An unfilled image is a bar's background: it is drawn as the back of the
    // filled bar that follows it, or on its own if none does.
    if (image->fillMethod == FillMethod::None) {
        render::WorldBar bar;
        bar.position = mirrored(
            transform.transformPoint({local.x + 0.5f * local.z, local.y + 0.5f * local.w, 0.0f}));
        bar.size = size;
        bar.color = image->drawnColor();
        // Transparent, so a background that no fill joins shows just its own colour.
        bar.backColor = glm::vec4(0.0f);
        bar.fill = 1.0f;
        frame.worldBars.push_back(bar);
        openBack_ = &object;
        return;
    }
    const GameObject* back = openBack_;
    // Cleared at once, so a background takes a single fill; a second filled image gets a bar of
    // its own.
    openBack_ = nullptr;
    const auto* backRect = back ? back->getComponent<RectTransform>() : nullptr;
    if (!backRect || frame.worldBars.empty()) {
        render::WorldBar bar;
        bar.position = mirrored(
            transform.transformPoint({local.x + 0.5f * local.z, local.y + 0.5f * local.w, 0.0f}));
        bar.size = size;
        bar.color = image->drawnColor();
        bar.fill = image->fillAmount();
        frame.worldBars.push_back(bar);
        return;
    }
    // Folds the fill into the background drawn just before it. The bar keeps the
    // background's size and place; the fill is measured along the fill image's
    // own width (which may be wider than the background, so that a bar can read
    // full below a fill amount of 1) and clipped to the background.
    const Transform& backTransform = back->transform();
    const glm::vec4 backLocal = backRect->localRect();
    const float midY = local.y + 0.5f * local.w;
    // Both ends of the fill go through world space into the background's local space, so differing
    // scales or offsets of the two objects are accounted for.
    const float left =
        backTransform.inverseTransformPoint(transform.transformPoint({local.x, midY, 0.0f})).x;
    const float right =
        backTransform
            .inverseTransformPoint(transform.transformPoint({local.x + local.z, midY, 0.0f}))
            .x;
    // Background from -50, 100 wide; fill image from -50, 125 wide; amount 0.6: left is -50, right
    // 75, filledTo 25, so bar.fill is 75 / 100 = 0.75. At an amount of 0.8 the bar is already
    // full.
    const float filledTo = left + (right - left) * image->fillAmount();
    render::WorldBar& bar = frame.worldBars.back();
    // The background's colour has to be moved over before the next line overwrites it.
    bar.backColor = bar.color;
    bar.color = image->drawnColor();
    bar.fill =
        backLocal.z > 0.0f ? std::clamp((filledTo - backLocal.x) / backLocal.z, 0.0f, 1.0f) : 0.0f;
}

}  // namespace sb::view
