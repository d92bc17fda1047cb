/*
 * Asks for its object's removal once, at start, with the delay seconds holds then.
 */
#include "engine/world/Lifetime.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace sb {

void Lifetime::onStart() {
    destroy(gameObject(), seconds);
}

void Lifetime::describe(TypeBuilder<Lifetime>& t) {
    t.field("seconds", &Lifetime::seconds, above(0.0f));
}

}  // namespace sb
