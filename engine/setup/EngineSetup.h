#pragma once
// Puts the engine modules together: their component types and their services.
namespace sb {

class Engine;
class TypeRegistry;

void registerEngineTypes(TypeRegistry& types);
// headless: no window, no audio device (plays are recorded for the console).
void installEngine(Engine& engine, bool headless);

}  // namespace sb
