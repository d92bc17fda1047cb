/*
 * Registers the interface's component types and gives scenes their touch handling through a
 * service factory.
 */
#include "engine/ui/UiModule.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace sb {

void registerUiTypes(TypeRegistry& registry) {
    registry.add<Canvas>();
    registry.add<RectTransform>();
    registry.add<Image>();
    registry.add<Text>();
    registry.add<Button>();
}

// The factory builds a separate EventSystem for the scene it is handed, which then owns it.
void installUi(Engine& engine) {
    engine.addServiceFactory(
        [](Scene& scene) { scene.addService(std::make_unique<EventSystem>(scene)); });
}

}  // namespace sb
