#pragma once
// A text label of the interface.
#include <string>

#include "engine/ui/Graphic.h"

namespace sb {

enum class TextAnchor { Left, Center, Right };

class Text : public Graphic {
    SB_COMPONENT(Text)
  public:
    std::string text;
    float fontSize = 32.0f;  // canvas units
    TextAnchor alignment = TextAnchor::Center;
    bool bold = false;
};

}  // namespace sb
