#pragma once
// A filled shape of the interface: bars, pads, knobs, buttons, indicators.
#include "engine/ui/Graphic.h"
#include "engine/ui/NamedEnumTraits.h"

namespace sb {

// Glow: a soft light inscribed in the rectangle, full at its centre and fading to nothing at
// the ellipse through the edges' midpoints (a hurt glow). Arrow: an arrowhead filling the
// rectangle, pointing up before the image's rotation.
enum class ImageShape { Rectangle, Circle, Ring, RoundedRectangle, Glow, Arrow };
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

inline constexpr const char* kImageShapeNames[] = {"Rectangle",        "Circle", "Ring",
                                                   "RoundedRectangle", "Glow",   "Arrow"};
inline constexpr const char* kFillMethodNames[] = {"None", "Horizontal", "Vertical", "Radial360"};
template <>
struct FieldTraits<ImageShape> : NamedEnumTraits<ImageShape, kImageShapeNames, 6> {};
template <>
struct FieldTraits<FillMethod> : NamedEnumTraits<FillMethod, kFillMethodNames, 4> {};

class Image : public Graphic {
    SB_COMPONENT(Image)
  public:
    ImageShape shape = ImageShape::Rectangle;
    FillMethod fillMethod = FillMethod::None;
    float rotation = 0.0f;  // degrees, counter-clockwise about the rectangle's centre (overlay)

    // 0..1; values outside are clamped when set (a value from scene data too).
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float f);

    void onCreate() override { setFillAmount(fillAmount_); }

  private:
    float fillAmount_ = 1.0f;
};

}  // namespace sb
