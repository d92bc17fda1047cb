/*
 * Registers the audio components, teaches the asset system to load clips by name and picks the
 * sound device. The asset kind is added before the device is chosen, so clips load the same way
 * whether or not a real device opens. Components look the device up as AudioDevice and need not
 * know which one they got.
 */
#include "engine/audio/AudioModule.h"

#include <cctype>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/HeadlessAudioDevice.h"
#ifdef __EMSCRIPTEN__
#include "engine/audio/openal/OpenAlAudioDevice.h"
#else
#include "engine/audio/sdl/MixerAudioDevice.h"
#endif
#include "engine/core/Engine.h"

namespace sb {

namespace {

// Sets one object under two module types: components find it as AudioDevice, and its own type
// gives access to the recorded plays.
void useHeadless(Engine& engine) {
    auto device = std::make_shared<audio::HeadlessAudioDevice>();
    engine.setModule<audio::HeadlessAudioDevice>(device);
    engine.setModule<audio::AudioDevice>(device);
}

}  // namespace

void registerAudioTypes(TypeRegistry& registry) {
    registry.add<AudioSource>();
    registry.add<AudioListener>();
}

void installAudio(Engine& engine, bool headless) {
    // The loader below captures a copy, since it can run long after this function has returned.
    const std::string root = engine.config().dataRoot;
    engine.assets().addKind(
        AudioClipAsset::assetKind,
        [root](const std::string& name, std::string& err) -> std::shared_ptr<void> {
            if (!isPlainAssetName(name)) {
                err = "sound '" + name + "' is not a plain name (letters, digits, '_', '-')";
                return nullptr;
            }
            auto clip = audio::loadClipFile(audio::clipPathIn(root + "/assets/sounds", name), err);
            if (!clip) return nullptr;
            auto asset = std::make_shared<AudioClipAsset>();
            asset->clip = std::move(*clip);
            return asset;
        });

    if (headless) {
        useHeadless(engine);
        return;
    }
    std::string err;
#ifdef __EMSCRIPTEN__
    std::unique_ptr<audio::AudioDevice> mixer = audio::createOpenAlAudioDevice(err);
#else
    std::unique_ptr<audio::AudioDevice> mixer = audio::createMixerAudioDevice(err);
#endif
    if (!mixer) {
        engine.log().warning("audio: no sound device (" + err + "); sounds are only recorded");
        useHeadless(engine);
        return;
    }
    // This path sets no HeadlessAudioDevice module.
    engine.setModule<audio::AudioDevice>(std::shared_ptr<audio::AudioDevice>(std::move(mixer)));
}

}  // namespace sb
