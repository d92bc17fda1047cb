/*
 * Runs scenes and components on an engine with a headless audio device and checks what reaches
 * that device. A small test component plays a clip through an AudioSource when its operation is
 * invoked; the device records the request, and takePlays hands it back. Errors are read from the
 * engine's log, or from the error string when an asset is refused.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/OperationBinding.h"

namespace sb {
namespace {

// Plays its clip on its source when told to, like the game's sound components.
class StepSound : public Component {
    SB_COMPONENT(StepSound)
  public:
    AudioClipRef sfx;
    Ref<AudioSource> AS;
    float scale = 1.0f;

  private:
    // AS is used without a check, so the scene must bind it before Step is invoked.
    void Step() { AS->playOneShot(sfx, scale); }
};

// These names are the keys the scene text below uses, and "Step" is what invokeOnObject looks up.
void StepSound::describe(TypeBuilder<StepSound>& t) {
    t.field("sfx", &StepSound::sfx)
        .field("AS", &StepSound::AS)
        .field("scale", &StepSound::scale)
        .operation("Step", &StepSound::Step);
}

class AudioSourceTest : public ::testing::Test {
  protected:
    AudioSourceTest() : engine(types()) { installAudio(engine, true); }
    static TypeRegistry& types() {
        // Built on first use and shared by the fixtures of all tests, so the types are registered
        // once.
        static TypeRegistry t = [] {
            TypeRegistry r;
            registerAudioTypes(r);
            r.add<StepSound>();
            return r;
        }();
        return t;
    }
    audio::HeadlessAudioDevice& device() { return *engine.module<audio::HeadlessAudioDevice>(); }
    Engine engine;  // data root: the repository, whose assets/sounds the game ships
};

TEST_F(AudioSourceTest, HeadlessDeviceRecordsEachPlayWithSourceVolumeTimesScale) {
    ASSERT_EQ(engine.module<audio::AudioDevice>(), engine.module<audio::HeadlessAudioDevice>());
    std::string err;
    ASSERT_TRUE(engine.loadSceneFromText(R"({"objects": [
      {"name": "Player", "components": [
        {"type": "AudioSource", "volume": 0.5},
        {"type": "StepSound", "sfx": "footstep", "AS": ".", "scale": 2},
        {"type": "StepSound", "sfx": "explosion", "AS": ".", "scale": 5}]}
    ]})",
                                         "scenes/Test.json", err))
        << err;
    GameObject& player = *engine.scene()->findPath("Player");
    // The count is of operations run: one for each of the two StepSound components on the player.
    ASSERT_EQ(invokeOnObject(player, "Step", "", err), 2) << err;

    const auto plays = device().takePlays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].clipName, "footstep");
    // The source's volume multiplies the scale of each shot: 0.5 * 2 = 1 here and 0.5 * 5 = 2.5
    // below, so values above 1 are passed on unclamped.
    EXPECT_FLOAT_EQ(plays[0].volumeScale, 1.0f);
    EXPECT_EQ(plays[1].clipName, "explosion");
    EXPECT_FLOAT_EQ(plays[1].volumeScale, 2.5f);
    EXPECT_TRUE(engine.log().take().empty());
}

TEST_F(AudioSourceTest, MissingClipIsLoggedAndPlaysNothing) {
    Scene& scene = engine.createEmptyScene("t");
    GameObject& speaker = scene.createObject("Speaker");
    // An empty clip reference must not reach the device. It leaves one log entry, which names the
    // object so the faulty speaker can be found in a scene.
    speaker.addComponent<AudioSource>().playOneShot(AudioClipRef{}, 3);
    EXPECT_TRUE(device().takePlays().empty());
    const auto errors = engine.log().take();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Speaker"), std::string::npos) << errors[0];
}

TEST_F(AudioSourceTest, UnknownOrPathLikeSoundNamesAreRefusedAtLoad) {
    // The second name would lead to a real sound if it were joined to the folder as a path, so its
    // refusal shows that names with path parts are not followed.
    for (const char* name : {"no_such_sound", "../assets/sounds/footstep"}) {
        std::string err;
        EXPECT_FALSE(engine.assets().get<AudioClipAsset>(name, err)) << name;
        EXPECT_NE(err.find(name), std::string::npos) << err;
    }
}

}  // namespace
}  // namespace sb
