#pragma once
// The audio module: the AudioSource and AudioListener components, the "audio" asset kind
// (assets/sounds/NAME.ogg or NAME.wav under the data root) and the engine's sound device.
namespace sb {

class Engine;
class TypeRegistry;

void registerAudioTypes(TypeRegistry& registry);
// Sets the engine module audio::AudioDevice: a recording HeadlessAudioDevice when
// headless (also set as the module audio::HeadlessAudioDevice), else the
// SDL_mixer device, or the headless one if that cannot open (logged).
void installAudio(Engine& engine, bool headless);

}  // namespace sb
