/*
 * Copies Stagenumber into the label on every update, so a breaking box just adds to the number and
 * never touches the text.
 */
#include "game/stages/StageCount.h"

#include <string>

namespace game {

void StageCount::describe(sb::TypeBuilder<StageCount>& t) {
    t.field("Stagenumber", &StageCount::Stagenumber)
        .field("Stagecounttext", &StageCount::Stagecounttext);
}

void StageCount::onStart() {
    Stagenumber = 0;
}

void StageCount::onUpdate() {
    if (Stagecounttext) Stagecounttext->text = std::to_string(Stagenumber);
}

}  // namespace game
