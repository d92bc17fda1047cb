#pragma once
// Layout of an interface element inside its parent's rectangle.
//
// An element's rectangle is its parent's rectangle cut by anchorMin/anchorMax
// (fractions), offset by anchoredPosition and grown by sizeDelta (canvas
// units); the pivot (fraction of the element's own rectangle) is where the
// object's transform sits. The layout writes the transform's position when the
// element enters the scene and whenever the screen size changes (for an overlay
// canvas, screen pixels with z = 0). In between, the transform is the truth:
// code may move an element (a stick's knob) and it is drawn where it is, its
// size scaled by the transform's scale.
//
// A parent without a RectTransform passes its own parent's rectangle through.
// The layout writes positions only; rotation and scale stay as the scene set them.
#include "engine/core/Component.h"

namespace sb {

class Canvas;

class RectTransform : public Component {
    SB_COMPONENT(RectTransform)
  public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
    glm::vec2 pivot{0.5f, 0.5f};

    // The element's size in canvas units, from the last layout.
    glm::vec2 rectSize() const { return size_; }
    // Screen-space rectangle (pixels, origin bottom left) where the element is
    // now: x, y of the lower-left corner, then width, height. Computed from the
    // transform as it stands; for a camera or world canvas, the bounds of the
    // projected corners (zero if the element is behind the camera).
    glm::vec4 screenRect() const;
    bool containsScreenPoint(const glm::vec2& screen) const;
    // The nearest canvas on this object or above it, or null.
    Canvas* canvas() const;

    // Screen point to a point in this rectangle's plane, seen by camera (null
    // for an overlay canvas); false if the ray misses the plane. The point is in
    // the element's own space (its transform's inverse, scale included), so
    // transform().transformPoint({local, 0}) is where it lies in the world. For
    // an unscaled overlay element that is the screen point minus its position.
    bool screenPointToLocalPoint(const glm::vec2& screen, glm::vec2& local) const;

    // Computes the size from the anchors and writes the transform's position
    // (the canvas places its own object instead).
    void applyLayout();
    // The rectangle in the element's own space: lower-left corner, then size.
    glm::vec4 localRect() const { return {-pivot * size_, size_}; }

    // For the layout pass.
    void setLayout(const glm::vec2& size, const glm::vec4& screenRect) {
        size_ = size;
        screenRect_ = screenRect;
    }

    void onCreate() override { applyLayout(); }

  private:
    glm::vec2 size_{0.0f};
    glm::vec4 screenRect_{0.0f};  // kept for setLayout; screenRect() is computed live
};

}  // namespace sb
