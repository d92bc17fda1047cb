#include "engine/ui/Image.h"

#include <algorithm>

namespace sb {

void Image::setFillAmount(float f) {
    // NaN (a division by a zero cool-down, say) reads as empty rather than poisoning the draw.
    fillAmount_ = f >= 0.0f ? std::min(f, 1.0f) : 0.0f;
}

void Image::describe(TypeBuilder<Image>& t) {
    describeGraphic(t);
    t.field("shape", &Image::shape)
        .field("fillMethod", &Image::fillMethod)
        .field("fillAmount", &Image::fillAmount_)
        .field("rotation", &Image::rotation);
    t.operation("setFillAmount", &Image::setFillAmount);
}

}  // namespace sb
