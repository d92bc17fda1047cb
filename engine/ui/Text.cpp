#include "engine/ui/Text.h"

namespace sb {

void Text::describe(TypeBuilder<Text>& t) {
    describeGraphic(t);
    t.field("text", &Text::text)
        // The rasterised label's size in pixels follows it.
        .field("fontSize", &Text::fontSize, between(0, 1000))
        .field("alignment", &Text::alignment)
        .field("bold", &Text::bold);
}

}  // namespace sb
