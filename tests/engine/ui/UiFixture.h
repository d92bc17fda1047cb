#pragma once
// A small interface scene for the ui tests: an engine with the ui module, a
// canvas, elements placed by anchors, and probes that record pointer events.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace sbtest {

struct PointerRecord {
    std::string kind;  // "down", "drag", "up"
    long long id = 0;
    glm::vec2 position{0.0f};
};

// Records every pointer event it gets.
class PointerProbe : public sb::Component {
    SB_COMPONENT(PointerProbe)
  public:
    std::vector<PointerRecord> events;
    bool handlesPointer() const override { return true; }
    void onPointerDown(const sb::PointerEvent& e) override {
        events.push_back({"down", e.pointerId, e.position});
    }
    void onDrag(const sb::PointerEvent& e) override {
        events.push_back({"drag", e.pointerId, e.position});
    }
    void onPointerUp(const sb::PointerEvent& e) override {
        events.push_back({"up", e.pointerId, e.position});
    }
    // "down 1, drag 1, up 1"
    std::string summary() const;
};

// Operations a button binds to; each call is written to a shared log.
class ClickRecorder : public sb::Component {
    SB_COMPONENT(ClickRecorder)
  public:
    static std::vector<std::string>& log();
    void First() { log().push_back(gameObject().name() + ".First"); }
    void Second() { log().push_back(gameObject().name() + ".Second"); }
};

sb::TypeRegistry& uiTestTypes();

struct ElementLayout {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 size{100.0f};
    glm::vec2 pivot{0.5f};
};

class UiScene {
  public:
    explicit UiScene(int width = 1280, int height = 720);

    sb::Engine engine;
    sb::Scene* scene = nullptr;

    // A canvas object with a Canvas and a RectTransform.
    sb::GameObject& canvas(const std::string& name, int sortingOrder = 0);
    // An element with a RectTransform and an Image; probe adds a PointerProbe.
    sb::GameObject& element(sb::GameObject& parent, const std::string& name,
                            const ElementLayout& layout, bool probe = true);

    void down(long long finger, glm::vec2 at, sb::GameObject* target = nullptr);
    void move(long long finger, glm::vec2 at);
    void up(long long finger, glm::vec2 at);
    // One frame of 1/60 s, which applies the queued touches.
    void frame(float realDt = -1.0f);
};

}  // namespace sbtest
