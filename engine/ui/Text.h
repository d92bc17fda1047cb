/*
 * Declares the label component and the table that lets its alignment be stored by name.
 */
#pragma once
// A text label of the interface.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/NamedEnumTraits.h"

namespace sb {

enum class TextAnchor { Left, Center, Right };

// Indexed by enumerator value, so it must keep TextAnchor's order and its length of 3.
inline constexpr const char* kTextAnchorNames[] = {"Left", "Center", "Right"};
template <>
struct FieldTraits<TextAnchor> : NamedEnumTraits<TextAnchor, kTextAnchorNames, 3> {};

class Text : public Graphic {
    SB_COMPONENT(Text)
  public:
    std::string text;
    float fontSize = 32.0f;  // canvas units
    TextAnchor alignment = TextAnchor::Center;
    bool bold = false;
};

}  // namespace sb
