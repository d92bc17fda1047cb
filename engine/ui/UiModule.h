#pragma once
// The interface module: canvases, rectangles, images, texts, buttons, and the
// per-scene event system that lays them out and routes touches to them.
namespace sb {

class Engine;
class TypeRegistry;

void registerUiTypes(TypeRegistry& registry);
void installUi(Engine& engine);

}  // namespace sb
