#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace sb::render {

// Everything one frame draws. The game fills it from its scene each frame; the renderer
// keeps nothing between frames except caches (meshes, text textures). World units are metres,
// +Y is up; screen units are drawable pixels with the origin bottom-left and y up.

struct Camera {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec4 clearColor{0.53f, 0.70f, 0.86f, 1.0f};

    // Builds view and projection from a camera pose. rotation turns the camera's local axes
    // (looking down -Z, +Y up) into world space. fovY in degrees; near and far in metres.
    void setPose(const glm::vec3& position, const glm::quat& rotation, float fovYDegrees,
                 float aspect, float nearPlane, float farPlane);
    // Same, aimed from eye at target with world +Y up.
    void lookAt(const glm::vec3& eye, const glm::vec3& target, float fovYDegrees, float aspect,
                float nearPlane, float farPlane);
    glm::vec3 position() const;  // from the inverse of view
};

struct DirectionalLight {
    glm::vec3 direction{-0.4f, -1.0f, -0.3f};  // the way the light travels; need not be unit
    glm::vec3 color{0.88f, 0.84f, 0.76f};
    glm::vec3 ambient{0.36f, 0.40f, 0.48f};  // sky-side ambient; the ground side gets a warmer half
};

struct MeshInstance {
    glm::mat4 model{1.0f};
    MeshKind mesh = MeshKind::Box;
    // rgb base colour and a = final opacity (material opacity properties already applied by
    // the caller). Instances with a < 1 go to the transparent pass, drawn back to front.
    glm::vec4 color{1.0f};
    int materialId = 0;      // instances of one material share its colour and properties
    bool emissive = false;   // unlit: drawn at its colour regardless of the light
    bool floorGrid = false;  // a faint 1 m world-space grid, for floors
};

// A soft dark disc lying on the floor under a character.
struct BlobShadow {
    glm::vec3 position{0.0f};  // on the floor, metres
    float radius = 0.5f;       // metres
    float darkness = 0.5f;     // 0..1, opacity at the centre
};

enum class BlendMode : uint8_t { Alpha, Additive };

// A camera-facing soft round quad.
struct Particle {
    glm::vec3 position{0.0f};  // centre, metres
    float size = 0.2f;         // width in metres
    glm::vec4 color{1.0f};
    BlendMode blend = BlendMode::Alpha;
};

// A camera-facing bar in the world (an enemy health bar above its head). The filled part
// grows from the left; the rest shows backColor.
struct WorldBar {
    glm::vec3 position{0.0f};     // centre, metres
    glm::vec2 size{1.0f, 0.12f};  // metres
    glm::vec4 color{0.9f, 0.2f, 0.2f, 1.0f};
    glm::vec4 backColor{0.0f, 0.0f, 0.0f, 0.55f};
    float fill = 1.0f;  // 0..1
};

enum class FillMethod : uint8_t {
    None,        // the whole shape
    Horizontal,  // from the left edge
    Vertical,    // from the bottom edge
    Radial360,   // from the top, clockwise
};

enum class Shape : uint8_t {
    Rectangle,  // corners rounded by cornerRadius
    Circle,     // a disc inscribed in the rectangle, soft edge
    Ring,       // the disc's outline, ringThickness wide
    Glow,       // full at the centre, fading to nothing at the inscribed ellipse
    Arrow,      // an arrowhead pointing up (+y) before the rotation, filling the rectangle
};

struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;  // bottom-left corner and size, pixels
    float rotation = 0;                // degrees, counter-clockwise about the centre
    glm::vec4 color{1.0f};
    float fill = 1.0f;  // 0..1, used unless fillMethod is None
    FillMethod fillMethod = FillMethod::None;
    Shape shape = Shape::Rectangle;
    float cornerRadius = 0;     // pixels, Rectangle only
    float ringThickness = 4;    // pixels, Ring only
    float edgeSoftness = 1.5f;  // pixels of anti-aliased fade at the edge
};

enum class TextAnchor : uint8_t {
    BottomLeft,
    Bottom,
    BottomRight,
    Left,
    Center,
    Right,
    TopLeft,
    Top,
    TopRight
};

struct ScreenText {
    std::string text;    // UTF-8
    float x = 0, y = 0;  // pixels; which point of the text box sits here is set by anchor
    TextAnchor anchor = TextAnchor::BottomLeft;
    int pixelSize = 24;  // font size in pixels
    glm::vec4 color{1.0f};
    float shadowOffset = 2;  // pixels, down and right; 0 draws no drop shadow
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.45f};
};

// One entry of the screen interface: a rectangle or a text, drawn in list order.
struct ScreenItem {
    enum class Kind : uint8_t { Rect, Text } kind = Kind::Rect;
    ScreenRect rect;
    ScreenText text;

    static ScreenItem makeRect(const ScreenRect& r) {
        ScreenItem i;
        i.kind = Kind::Rect;
        i.rect = r;
        return i;
    }
    static ScreenItem makeText(const ScreenText& t) {
        ScreenItem i;
        i.kind = Kind::Text;
        i.text = t;
        return i;
    }
};

struct RenderFrame {
    Camera camera;
    DirectionalLight light;
    std::vector<MeshInstance> meshes;
    std::vector<BlobShadow> shadows;
    std::vector<Particle> particles;
    std::vector<WorldBar> worldBars;
    std::vector<ScreenItem> screen;  // back to front

    void clear() {
        meshes.clear();
        shadows.clear();
        particles.clear();
        worldBars.clear();
        screen.clear();
    }
};

}  // namespace sb::render
