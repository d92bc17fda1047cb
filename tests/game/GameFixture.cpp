/*
 * Builds the world the game component tests run in: scenes, an animation controller, materials and
 * silent sounds as text and bytes, and the GameTest fixture that drives an engine over them. The
 * first fixture in a process makes the data folder and writes every file into it; later ones reuse
 * that folder but each gets an engine of its own. A test then loads scene text, queues finger
 * events, runs frames and reads back animator parameters or sound plays. Queued input needs a
 * frame after it before its effect can be checked.
 */
#include "GameFixture.h"

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/setup/EngineSetup.h"
#include "game/GameTypes.h"
#include "tests/support/ScratchDir.h"

namespace gametest {

namespace fs = std::filesystem;

// The component fields refer to other objects by path and to templates by "@" and name, so
// renaming an object or template here means changing each field that points at it, and the paths
// the tests pass in.
const char* const kPlayerScene = R"({
  "objects": [
    {"name": "Canvas_UI",
     "components": [{"type": "Canvas"}, {"type": "AnimationController", "controller": "game_test"}],
     "children": [
       {"name": "Joystick",
        "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
           "anchoredPosition": [200, 150], "sizeDelta": [200, 200]},
          {"type": "Image"},
          {"type": "zt_Joystick", "StickRect": "./Knob", "CenterReference": "./Center"}],
        "children": [
          {"name": "Center", "components": [{"type": "RectTransform", "sizeDelta": [1, 1]}]},
          {"name": "Knob", "components": [{"type": "RectTransform", "sizeDelta": [60, 60]},
                                          {"type": "Image", "raycastTarget": false}]},
          {"name": "Rest", "components": [{"type": "RectTransform", "sizeDelta": [1, 1]}]}]},
       {"name": "CameraJoystick",
        "components": [
          {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0],
           "anchoredPosition": [-200, 150], "sizeDelta": [200, 200]},
          {"type": "Image"},
          {"type": "cm_Joystick", "StickRect": "./Knob", "CenterReference": "./Center"}],
        "children": [
          {"name": "Center", "components": [{"type": "RectTransform", "sizeDelta": [1, 1]}]},
          {"name": "Knob", "components": [{"type": "RectTransform", "sizeDelta": [60, 60]},
                                          {"type": "Image", "raycastTarget": false}]},
          {"name": "Rest", "components": [{"type": "RectTransform", "sizeDelta": [1, 1]}]}]},
       {"name": "AttackButton",
        "components": [
          {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0],
           "anchoredPosition": [-200, 450], "sizeDelta": [120, 120]},
          {"type": "Image"},
          {"type": "AttackCtrl", "anim": "Rig/PlayerCharacter", "animUI": "Canvas_UI",
           "bullet": "@Bullet", "firePos": "Rig/PlayerCharacter/Muzzle", "fireSafe": true,
           "PBB1": "@Flash", "PBB2": "@Shell"}]},
       {"name": "HPBar", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
    {"name": "Rig",
     "components": [{"type": "CameraCtrl2", "CameraJoystick": "Canvas_UI/CameraJoystick"}],
     "children": [
       {"name": "PlayerCharacter",
        "components": [
          {"type": "AnimationController", "controller": "game_test"},
          {"type": "zt_ControllerExample", "Joystick": "Canvas_UI/Joystick",
           "min": [-1000, 0, -1000], "max": [1000, 0, 1000]}],
        "children": [{"name": "Muzzle", "position": [0, 1, 0.5], "rotation": [0, 30, 0]}]}]},
    {"name": "PlayerCenter", "position": [0, 1, 0]},
    {"name": "Tavi",
     "components": [{"type": "PlayerCtrl", "Img": "Canvas_UI/HPBar",
                     "StickRect": "Canvas_UI/Joystick/Knob", "SP": "Canvas_UI/Joystick/Rest",
                     "CameraRect": "Canvas_UI/CameraJoystick/Knob",
                     "CP": "Canvas_UI/CameraJoystick/Rest", "AudioS": "GameOver"}]},
    {"name": "GameOver",
     "components": [{"type": "AudioSource"}, {"type": "GameOverSfx", "sfx": "gameover", "AS": "."}]}
  ],
  "templates": [
    {"name": "Bullet", "tag": "BULLET", "components": [{"type": "BulletCtrl"}]},
    {"name": "Flash"},
    {"name": "Shell"}
  ]
})";

namespace {

// The single state has no clip, so the controller serves to hold parameters that tests can read
// back. Blend starts at 1.0, which keeps it apart from the -1 that animFloat gives when there is
// no value.
const char* const kAnimator = R"({
  "name": "GameTest",
  "parameters": [
    {"name": "Run", "type": "bool"}, {"name": "Attack", "type": "bool"},
    {"name": "Shoot", "type": "bool"}, {"name": "Blend", "type": "float", "default": 1.0},
    {"name": "Die", "type": "trigger"}, {"name": "LowHP", "type": "trigger"},
    {"name": "UIDie", "type": "bool"}, {"name": "END", "type": "trigger"}
  ],
  "states": [{"name": "Idle", "clip": null}]
})";

const char* const kMaterials = R"({
  "Body": {"opacityProperty": "_Alpha"}, "Light": {"opacityProperty": "_LightAlpha"},
  "Base": {"opacityProperty": "_BaseAlpha"}, "Hair": {"opacityProperty": "_HairAlpha"},
  "Gun": {"opacityProperty": "_GunAlpha"}
})";

// The three scenes of the flow, reduced to the components that move between them.
const char* const kTitle = R"({"objects": [
  {"name": "TitleScreen", "components": [{"type": "TitleCtrl", "Black": "Black", "A": "A",
    "B": "B", "C": "C", "D": "D", "E": "E", "F": "F"}]},
  {"name": "Black"}, {"name": "A"}, {"name": "B"}, {"name": "C"}, {"name": "D"}, {"name": "E"},
  {"name": "F"},
  {"name": "Music", "components": [{"type": "AudioSource"}, {"type": "BGMCtrl", "sfx": "bgm",
    "AS": "."}]}]})";
const char* const kIngame = R"({"objects": [
  {"name": "StageManager", "components": [{"type": "StageManager"}]},
  {"name": "Canvas_UI", "components": [{"type": "AnimationController", "controller": "game_test"}]},
  {"name": "Restart", "components": [{"type": "Replay"}]}]})";
const char* const kEnding = R"({"objects": [
  {"name": "EndingScreen", "components": [{"type": "EndingCtrl"}]}]})";

// The parent folders come first because an ofstream does not create them. Binary mode keeps the
// WAV bytes from newline translation, and the temporary stream closes at the end of its statement,
// so the file is complete on return.
void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Low byte first, as RIFF files need whatever the host's byte order: 8000 is 0x1F40 and goes out
// as 40 1F.
void put16(std::string& s, uint16_t v) {
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>(v >> 8));
}
// The low half goes first, so the four bytes together are little-endian too: 196 becomes C4 00 00
// 00.
void put32(std::string& s, uint32_t v) {
    put16(s, static_cast<uint16_t>(v & 0xffff));
    put16(s, static_cast<uint16_t>(v >> 16));
}

// A short silent 16-bit mono WAV.
std::string silentWav() {
    // 80 frames at 8000 a second last 10 ms.
    const uint32_t frames = 80, rate = 8000;
    std::string s = "RIFF";
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of format chunk, 8 of
    // data header and 160 of samples, 196 in all. A change to the chunks must change the 36.
    put32(s, 36 + frames * 2);
    s += "WAVEfmt ";
    // Length of the format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes.
    put32(s, 16);
    // Format 1 is plain PCM; the next 1 is the channel count.
    put16(s, 1);
    put16(s, 1);
    put32(s, rate);
    // Bytes a second: 8000 frames of 2 bytes give 16000. It must agree with the block size of 2
    // and the 16 bits written next.
    put32(s, rate * 2);
    put16(s, 2);
    put16(s, 16);
    s += "data";
    put32(s, frames * 2);
    // Zero is the silent level for signed 16-bit samples. The count is in bytes, hence twice the
    // frames.
    s.append(frames * 2, '\0');
    return s;
}

// Both statics are made on the first call, scratch before root because the lambda writes under its
// path. Later calls only return the stored string.
const std::string& testDataRoot() {
    // One folder a test process, removed when it exits: ctest runs every case in a process
    // of its own, and a folder named by the process id alone was left behind by each.
    static const sb::test::ScratchDir scratch("stagebreak-game-test");
    static const std::string root = [] {
        const fs::path& dir = scratch.path();
        writeFile(dir / "scenes/anim/game_test.json", kAnimator);
        writeFile(dir / "scenes/materials.json", kMaterials);
        writeFile(dir / "scenes/Title.json", kTitle);
        writeFile(dir / "scenes/Ingame.json", kIngame);
        writeFile(dir / "scenes/Ending.json", kEnding);
        // These four exist whatever the shipped folder holds; a shipped clip of the same stem just
        // writes the same silence again. The stem drops the shipped extension, so each copy ends
        // in .wav. The shipped folder is a relative path, and iterating it throws if the working
        // directory is wrong.
        for (const char* clip : {"bgm", "gameover", "stageend", "step"})
            writeFile(dir / "assets/sounds" / (std::string(clip) + ".wav"), silentWav());
        // Shipped templates copied in by the fixtures name the shipped clips: a silent one
        // of each (tests run from the repository root).
        for (const auto& shipped : fs::directory_iterator("assets/sounds"))
            writeFile(dir / "assets/sounds" / (shipped.path().stem().string() + ".wav"),
                      silentWav());
        return dir.string();
    }();
    return root;
}

}  // namespace

// The data root has to be in the config before the engine is constructed from it, and the modules
// are installed on the finished engine. Loading a scene is left to the test.
GameTest::GameTest() {
    dataRoot = testDataRoot();
    sb::EngineConfig config;
    config.dataRoot = dataRoot;
    engine = std::make_unique<sb::Engine>(game::allComponentTypes(), config);
    sb::installEngine(*engine, /*headless=*/true);
}

// The engine is declared after dataRoot and so is destroyed before it. The folder itself belongs
// to a static and outlasts each fixture.
GameTest::~GameTest() = default;

// A failed ASSERT returns from this function only; the calling test carries on unless it checks
// for the failure itself.
void GameTest::load(const std::string& json) {
    std::string err;
    ASSERT_TRUE(engine->loadSceneFromText(json, "test scene", err)) << err;
}

void GameTest::frames(int count, float dt) {
    for (int i = 0; i < count; ++i) engine->frame(dt);
}

// Adding a half before the cast rounds to the nearest frame, so a product just under a whole
// number loses none: 1 s gives 60 frames, 0.01 s gives 1 and 0.005 s gives 0.
void GameTest::runSeconds(float seconds) {
    frames(static_cast<int>(seconds * 60.0f + 0.5f));
}

// A missing object marks the test failed but does not stop it, and the null is handed back to the
// caller.
sb::GameObject* GameTest::object(const std::string& path) {
    sb::GameObject* o = scene().findPath(path);
    EXPECT_NE(o, nullptr) << "no object at " << path;
    return o;
}

// The target is looked up from path when the event is queued, not worked out from screen, so the
// object must already be in the loaded scene.
void GameTest::queue(sb::TouchEvent::Kind kind, long long finger, const std::string& path,
                     glm::vec2 screen) {
    sb::TouchEvent e;
    e.kind = kind;
    e.fingerId = finger;
    e.position = screen;
    e.target = object(path);
    engine->input().queue(e);
}

void GameTest::press(long long finger, const std::string& path, glm::vec2 screen) {
    queue(sb::TouchEvent::Kind::Down, finger, path, screen);
}
void GameTest::move(long long finger, const std::string& path, glm::vec2 screen) {
    queue(sb::TouchEvent::Kind::Move, finger, path, screen);
}
void GameTest::lift(long long finger, const std::string& path, glm::vec2 screen) {
    queue(sb::TouchEvent::Kind::Up, finger, path, screen);
}

// An engine without the headless device gives an empty list, which looks the same as nothing
// having played.
std::vector<sb::audio::PlayRecord> GameTest::takePlays() {
    auto* device = engine->module<sb::audio::HeadlessAudioDevice>();
    return device ? device->takePlays() : std::vector<sb::audio::PlayRecord>{};
}

// The path must lead to an object whose controller already has its runtime, since a reference
// leaves no way to return nothing. The helpers below read from it at once and do not keep it.
const sb::anim::Animator& GameTest::animator(const std::string& path) {
    auto* controller = component<sb::AnimationController>(path);
    EXPECT_TRUE(controller && controller->runtime()) << "no animation controller at " << path;
    return *controller->runtime();
}

// No value reads as false, just like a parameter that is off, so a false result does not show that
// the name is declared.
bool GameTest::animBool(const std::string& path, const std::string& name) {
    return animator(path).getBool(name).value_or(false);
}
float GameTest::animFloat(const std::string& path, const std::string& name) {
    return animator(path).getFloat(name).value_or(-1.0f);
}
// As with animBool, false covers both a trigger that is not set and a name that yields no value.
bool GameTest::triggerSet(const std::string& path, const std::string& name) {
    return animator(path).isTriggerSet(name).value_or(false);
}

}  // namespace gametest
