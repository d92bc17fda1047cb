/*
 * Builds interface scenes in code for tests and drives them with touches. Touches from down, move
 * and up wait in the engine's input queue until frame runs, so a test queues them, runs a frame
 * and then reads what PointerProbe recorded or ClickRecorder logged. The type registry and the
 * click log are function statics, shared by the scenes of one process.
 */
#include "tests/engine/ui/UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiModule.h"

namespace sbtest {

std::string PointerProbe::summary() const {
    std::string s;
    for (const PointerRecord& r : events) {
        if (!s.empty()) s += ", ";
        s += r.kind + " " + std::to_string(r.id);
    }
    return s;
}
void PointerProbe::describe(sb::TypeBuilder<PointerProbe>&) {
}

std::vector<std::string>& ClickRecorder::log() {
    // Lives until the process ends, so calls from an earlier scene stay in the log unless a test
    // clears it.
    static std::vector<std::string> calls;
    return calls;
}
void ClickRecorder::describe(sb::TypeBuilder<ClickRecorder>& t) {
    t.operation("First", &ClickRecorder::First).operation("Second", &ClickRecorder::Second);
}

sb::TypeRegistry& uiTestTypes() {
    // Filled once, on the first call, with the ui types and the two test components; later scenes
    // reuse it.
    static sb::TypeRegistry types = [] {
        sb::TypeRegistry t;
        sb::registerUiTypes(t);
        t.add<PointerProbe>();
        t.add<ClickRecorder>();
        return t;
    }();
    return types;
}

UiScene::UiScene(int width, int height)
    : engine(uiTestTypes(), sb::EngineConfig{".", width, height}) {
    sb::installUi(engine);
    scene = &engine.createEmptyScene("ui");
}

sb::GameObject& UiScene::canvas(const std::string& name, int sortingOrder) {
    sb::GameObject& o = scene->createObject(name);
    o.addComponent<sb::RectTransform>();
    o.addComponent<sb::Canvas>().sortingOrder = sortingOrder;
    return o;
}

sb::GameObject& UiScene::element(sb::GameObject& parent, const std::string& name,
                                 const ElementLayout& layout, bool probe) {
    sb::GameObject& o = scene->createObject(name, &parent);
    auto& rect = o.addComponent<sb::RectTransform>();
    rect.anchorMin = layout.anchorMin;
    rect.anchorMax = layout.anchorMax;
    rect.anchoredPosition = layout.anchoredPosition;
    rect.sizeDelta = layout.size;
    rect.pivot = layout.pivot;
    rect.applyLayout();  // fields set after creation: lay out again
    o.addComponent<sb::Image>();
    if (probe) o.addComponent<PointerProbe>();
    return o;
}

void UiScene::down(long long finger, glm::vec2 at, sb::GameObject* target) {
    // Only a Down can name a target object; move and up leave that field empty.
    engine.input().queue({sb::TouchEvent::Kind::Down, finger, at, sb::Ref<sb::GameObject>(target)});
}
void UiScene::move(long long finger, glm::vec2 at) {
    engine.input().queue({sb::TouchEvent::Kind::Move, finger, at, {}});
}
void UiScene::up(long long finger, glm::vec2 at) {
    engine.input().queue({sb::TouchEvent::Kind::Up, finger, at, {}});
}
void UiScene::frame(float realDt) {
    // The step is fixed at 1/60 s; realDt is handed on separately and defaults to -1.
    engine.frame(1.0f / 60.0f, realDt);
}

}  // namespace sbtest
