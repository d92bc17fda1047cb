#pragma once
// A drawn interface element with a colour that can cross-fade.
#include "engine/core/Component.h"
#include "engine/core/FieldTraits.h"

namespace sb {

class Graphic : public Component {
  public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;  // takes pointer events

    // Moves the drawn tint to target over duration seconds of real time (alpha
    // included), like the interface system's colour fade; 0 is at once. The
    // fade multiplies color, so color itself stays as set. A new fade starts
    // from the tint it finds.
    void crossFadeColor(const Color& target, float duration);
    // The tint the fade currently applies, and what is drawn: color * tint.
    Color fadeTint() const { return tint_; }
    Color drawnColor() const { return color * tint_; }
    bool fading() const { return fading_; }

    void onLateUpdate() override;  // advances the fade

  protected:
    // The fields every graphic stores; each graphic's describe() starts with it.
    template <class C>
    static void describeGraphic(TypeBuilder<C>& t) {
        t.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
    }

  private:
    void advanceFade();

    Color tint_{1.0f};
    Color fadeFrom_{1.0f};
    Color fadeTo_{1.0f};
    double fadeStart_ = 0.0;  // real time, seconds
    float fadeDuration_ = 0.0f;
    bool fading_ = false;
};

}  // namespace sb
