#pragma once
// The animation module: the AnimationController component and the "animator"
// asset kind (scenes/anim/NAME.json under the data root).
namespace sb {

class Engine;
class TypeRegistry;

void registerAnimTypes(TypeRegistry& registry);
void installAnim(Engine& engine);

}  // namespace sb
