// The interface of the three scenes at the phone aspects the game is drawn at: no element
// overlaps another, each stays on the screen, and every text reads at 4.5:1 or better
// against what is drawn behind it, whatever the world behind that shows.
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "app/shell/DefaultSafeArea.h"
#include "engine/anim/AnimationController.h"
#include "engine/core/GameObject.h"
#include "engine/input/Letterbox.h"
#include "engine/render/FontLocator.h"
#include "engine/render/scene/SceneRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace scenetest {
namespace {

struct Aspect {
    const char* name;
    int width, height;  // the drawable; the game draws in its letterboxed viewport
    sb::SafeArea safe;  // of the viewport, pixels
};
// A window 19.5:9 wide gets the desktop's margins; a phone reports its own (a notch on the
// left, rounded corners, a gesture bar).
const Aspect kAspects[] = {{"16:9", 1280, 720, {}},
                           {"19.5:9", 1560, 720, sb::shell::defaultSafeArea(1560, 720)},
                           {"19.5:9 notched", 1560, 720, {110, 60, 0, 28}},
                           {"4:3", 960, 720, {}}};

struct Box {
    glm::vec2 lo{0.0f}, hi{0.0f};  // pixels, origin bottom left
    bool empty() const { return !(hi.x > lo.x && hi.y > lo.y); }
    Box merged(const Box& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        return {glm::min(lo, o.lo), glm::max(hi, o.hi)};
    }
    bool overlaps(const Box& o) const {
        return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y;
    }
};

std::string str(const Box& b) {
    char s[96];
    std::snprintf(s, sizeof s, "(%.0f, %.0f)-(%.0f, %.0f)", b.lo.x, b.lo.y, b.hi.x, b.hi.y);
    return s;
}

// Text extents measured with the font the renderer draws with.
class TextMeter {
  public:
    TextMeter() {
        if (!TTF_WasInit()) TTF_Init();
        std::string err;
        path_ = sb::render::findInterfaceFont(err);
    }
    ~TextMeter() {
        for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    }
    bool ok() const { return !path_.empty(); }
    glm::vec2 size(const std::string& text, int pixelSize) {
        TTF_Font*& font = fonts_[pixelSize];
        if (!font) font = TTF_OpenFont(path_.c_str(), pixelSize);
        int w = 0, h = 0;
        if (font) TTF_SizeUTF8(font, text.c_str(), &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }
    // Where the renderer puts a text item's texture (see GlScreenPass::addText).
    Box box(const sb::render::ScreenText& t) {
        const glm::vec2 s = size(t.text, t.pixelSize);
        const int a = static_cast<int>(t.anchor);
        const glm::vec2 lo(std::round(t.x - static_cast<float>(a % 3) * 0.5f * s.x),
                           std::round(t.y - static_cast<float>(a / 3) * 0.5f * s.y));
        // The texture has the line's full height; the glyphs of capitals and digits sit
        // inside its middle.
        return {lo + glm::vec2(0.0f, 0.15f * s.y), lo + s - glm::vec2(0.0f, 0.15f * s.y)};
    }

  private:
    std::string path_;
    std::map<int, TTF_Font*> fonts_;
};

// WCAG relative luminance and contrast ratio of two sRGB colours.
float luminance(glm::vec3 c) {
    auto lin = [](float v) {
        return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
float contrast(glm::vec3 a, glm::vec3 b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Whether a drawn shape covers the whole box (a disc: all four corners inside it).
bool covers(const sb::render::ScreenRect& r, const Box& b) {
    if (r.fillMethod != sb::render::FillMethod::None && r.fill < 1.0f) return false;
    if (r.shape == sb::render::Shape::Ring) return false;
    const glm::vec2 lo(r.x, r.y), hi(r.x + r.w, r.y + r.h);
    if (r.shape == sb::render::Shape::Circle) {
        const glm::vec2 c = 0.5f * (lo + hi);
        const float radius = 0.5f * std::min(r.w, r.h);
        for (const glm::vec2 p : {b.lo, b.hi, glm::vec2(b.lo.x, b.hi.y), glm::vec2(b.hi.x, b.lo.y)})
            if (glm::length(p - c) > radius) return false;
        return true;
    }
    const float inset = 0.3f * r.cornerRadius;  // rounded corners
    return b.lo.x >= lo.x + inset && b.lo.y >= lo.y + inset && b.hi.x <= hi.x - inset &&
           b.hi.y <= hi.y - inset;
}

class Hud : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        ASSERT_TRUE(meter.ok()) << "no interface font";
    }

    // Lays the running scene out for a drawable of the aspect's size.
    sb::input::Viewport useAspect(const Aspect& aspect) {
        const sb::input::Viewport v = sb::input::letterboxViewport(aspect.width, aspect.height);
        engine->setScreenSize(v.width, v.height);
        engine->setSafeArea(aspect.safe);
        run("frames 1");
        return v;
    }

    // The drawn extent of an interface object and its active descendants.
    Box extent(sb::GameObject& object) {
        Box box;
        if (!object.activeInHierarchy()) return box;
        const auto* rect = object.getComponent<sb::RectTransform>();
        if (const auto* image = object.getComponent<sb::Image>();
            rect && image && image->enabled() && image->drawnColor().a > 0.0f) {
            const glm::vec4 r = rect->screenRect();
            // A horizontal fill draws only its filled part (a bar's fill may be
            // wider than its background so that it reads full below an amount of 1).
            const float w =
                image->fillMethod == sb::FillMethod::Horizontal ? r.z * image->fillAmount() : r.z;
            box = box.merged({{r.x, r.y}, {r.x + w, r.y + r.w}});
        }
        for (sb::Transform* child : object.transform().children())
            box = box.merged(extent(child->gameObject()));
        return box;
    }

    // Fails for each pair of the named elements that overlap and each that leaves the screen.
    // Texts count with their measured size, wherever they spill past their own rectangle.
    void expectApart(const std::vector<std::pair<std::string, sb::GameObject*>>& elements,
                     const sb::input::Viewport& view, const std::string& where) {
        std::vector<Box> boxes;
        for (const auto& [name, object] : elements) {
            ASSERT_NE(object, nullptr) << name << " is missing (" << where << ")";
            Box box = extent(*object);
            textsUnder(*object, view, [&](const Box& text) { box = box.merged(text); });
            ASSERT_FALSE(box.empty()) << name << " draws nothing (" << where << ")";
            const sb::SafeArea& safe = engine->safeArea();
            const float slack = 0.5f;  // pixels of rounding
            EXPECT_TRUE(box.lo.x >= safe.left - slack && box.lo.y >= safe.bottom - slack &&
                        box.hi.x <= view.width - safe.right + slack &&
                        box.hi.y <= view.height - safe.top + slack)
                << name << " " << str(box) << " leaves the safe part of the " << view.width << "x"
                << view.height << " screen (" << where << ")";
            boxes.push_back(box);
        }
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(boxes[i].overlaps(boxes[j]))
                    << elements[i].first << " " << str(boxes[i]) << " overlaps "
                    << elements[j].first << " " << str(boxes[j]) << " (" << where << ")";
    }

    void textsUnder(sb::GameObject& object, const sb::input::Viewport& view,
                    const std::function<void(const Box&)>& each) {
        if (!object.activeInHierarchy()) return;
        const auto* text = object.getComponent<sb::Text>();
        const auto* rect = object.getComponent<sb::RectTransform>();
        if (text && rect && text->enabled() && !text->text.empty()) {
            // Placed the way SceneRenderer places labels.
            const glm::vec4 r = rect->screenRect();
            sb::render::ScreenText t;
            t.text = text->text;
            t.pixelSize = std::max(
                1, static_cast<int>(
                       std::lround(text->fontSize * std::fabs(object.transform().lossyScale().y))));
            t.y = r.y + 0.5f * r.w;
            t.anchor = text->alignment == sb::TextAnchor::Left    ? sb::render::TextAnchor::Left
                       : text->alignment == sb::TextAnchor::Right ? sb::render::TextAnchor::Right
                                                                  : sb::render::TextAnchor::Center;
            t.x = text->alignment == sb::TextAnchor::Left    ? r.x
                  : text->alignment == sb::TextAnchor::Right ? r.x + r.z
                                                             : r.x + 0.5f * r.z;
            each(meter.box(t));
        }
        (void)view;
        for (sb::Transform* child : object.transform().children())
            textsUnder(child->gameObject(), view, each);
    }

    // Every text drawn now against the shapes drawn before it, over a black and a white world.
    void expectLegible(const sb::input::Viewport& view, const std::string& where) {
        sb::render::RenderFrame frame;
        renderer.build(scene(), view.width, view.height, frame);
        int texts = 0;
        for (size_t i = 0; i < frame.screen.size(); ++i) {
            if (frame.screen[i].kind != sb::render::ScreenItem::Kind::Text) continue;
            const sb::render::ScreenText& t = frame.screen[i].text;
            const Box box = meter.box(t);
            ++texts;
            for (const glm::vec3 world : {glm::vec3(0.0f), glm::vec3(1.0f)}) {
                glm::vec3 behind = world;
                for (size_t j = 0; j < i; ++j) {
                    const auto& item = frame.screen[j];
                    if (item.kind != sb::render::ScreenItem::Kind::Rect || !covers(item.rect, box))
                        continue;
                    const glm::vec4 c = item.rect.color;
                    behind = glm::vec3(c) * c.a + behind * (1.0f - c.a);
                }
                const glm::vec3 ink = glm::vec3(t.color) * t.color.a + behind * (1.0f - t.color.a);
                EXPECT_GE(contrast(ink, behind), 4.5f)
                    << "\"" << t.text << "\" over a " << (world.r > 0 ? "white" : "black")
                    << " world (" << where << ")";
            }
        }
        EXPECT_GT(texts, 0) << "no text drawn (" << where << ")";
    }

    sb::GameObject* ui(const std::string& path) {
        sb::GameObject* canvas = find("Canvas_UI");
        sb::Transform* t = canvas ? canvas->transform().find(path) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }

    TextMeter meter;
    sb::SceneRenderer renderer;
};

TEST_F(Hud, InGameElementsStayApartAtEveryAspect) {
    load("Ingame");
    run("frames 2\nspawn EnemyBoss1 at (0, 0, 12)\nset Tavi.PlayerCtrl.HP 0.2\nseconds 0.5");
    sb::GameObject* boss = find("EnemyBoss1");
    ASSERT_NE(boss, nullptr);
    sb::GameObject* bossBar = &boss->transform().find("HPCanvas/HPBar")->gameObject();
    for (const Aspect& a : kAspects) {
        const sb::input::Viewport v = useAspect(a);
        ASSERT_TRUE(ui("LowHP")->activeInHierarchy());
        expectApart({{"HPBar", ui("HPBar")},
                     {"EnemyCount", ui("EnemyCount")},
                     {"STAGE", ui("STAGE")},
                     {"Joystick", ui("Joystick")},
                     {"CameraJoystick", ui("CameraJoystick")},
                     {"AttackButton", ui("AttackButton")},
                     {"ShieldButton", ui("ShieldButton")},
                     {"LowHP/Warning", ui("LowHP/Warning")},
                     {"boss HPBar", bossBar}},
                    v, std::string("low HP with the boss at ") + a.name);
        expectLegible(v, std::string("low HP at ") + a.name);
    }

    // The stage-clear display comes with the ending and stands among the same controls.
    find("Canvas_UI")
        ->getComponent<sb::AnimationController>()
        ->setTrigger({"END", sb::anim::ParameterKind::Trigger});
    run("seconds 2");
    for (const Aspect& a : kAspects) {
        const sb::input::Viewport v = useAspect(a);
        ASSERT_TRUE(ui("EndDisplay")->activeInHierarchy());
        expectApart({{"HPBar", ui("HPBar")},
                     {"STAGE", ui("STAGE")},
                     {"Joystick", ui("Joystick")},
                     {"CameraJoystick", ui("CameraJoystick")},
                     {"AttackButton", ui("AttackButton")},
                     {"ShieldButton", ui("ShieldButton")},
                     {"EndDisplay", ui("EndDisplay")},
                     {"boss HPBar", bossBar}},
                    v, std::string("stage clear at ") + a.name);
        expectLegible(v, std::string("stage clear at ") + a.name);
    }
}

TEST_F(Hud, GameOverPanelIsLegibleAndOnScreen) {
    load("Ingame");
    run("frames 2\nset Tavi.PlayerCtrl.HP 0\nseconds 1.5");
    for (const Aspect& a : kAspects) {
        const sb::input::Viewport v = useAspect(a);
        ASSERT_TRUE(ui("GameOver")->activeInHierarchy());
        expectApart({{"GameOver/Panel", ui("GameOver/Panel")}}, v,
                    std::string("game over at ") + a.name);
        expectLegible(v, std::string("game over at ") + a.name);
    }
}

// The title's and the ending's texts, sampled over their animations once they have come in.
TEST_F(Hud, TitleAndEndingTextsAreLegibleThroughTheirAnimations) {
    for (const auto& [name, settle] :
         {std::pair<const char*, const char*>{"Title", "seconds 1"}, {"Ending", "seconds 4"}}) {
        load(name);
        run(settle);
        for (int sample = 0; sample < 8; ++sample) {
            run("seconds 0.2");
            for (const Aspect& a : kAspects) {
                const sb::input::Viewport v = useAspect(a);
                expectLegible(v, std::string(name) + " at " + a.name);
            }
        }
    }
}

}  // namespace
}  // namespace scenetest
