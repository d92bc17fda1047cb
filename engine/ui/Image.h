#pragma once
// A filled shape of the interface: bars, pads, knobs, buttons, indicators.
#include "engine/ui/Graphic.h"

namespace sb {

enum class ImageShape { Rectangle, Circle, Ring, RoundedRectangle };
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Graphic {
    SB_COMPONENT(Image)
  public:
    ImageShape shape = ImageShape::Rectangle;
    FillMethod fillMethod = FillMethod::None;

    // 0..1; values outside are clamped when set.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float f);

  private:
    float fillAmount_ = 1.0f;
};

}  // namespace sb
