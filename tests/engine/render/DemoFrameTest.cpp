#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <set>
#include <vector>

#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "render_demo/DemoScene.h"

namespace sb::render {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

// One hidden window and renderer for the suite: creating GL contexts is slow on llvmpipe.
// Without a display the window falls back to SDL's offscreen driver; if GL still cannot be
// created the tests fail rather than skip.
class DemoFrameTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        window_ = platform::createSdlWindow().release();
        platform::WindowConfig config;
        config.width = kWidth;
        config.height = kHeight;
        config.hidden = true;
        config.vsync = false;
        if (!window_->open(config, error_)) return;
        renderer_ = createGlRenderer(error_).release();
    }
    static void TearDownTestSuite() {
        delete renderer_;
        delete window_;
        renderer_ = nullptr;
        window_ = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(renderer_, nullptr) << "no GL renderer: " << error_;
        const platform::DrawableSize size = window_->drawableSize();
        ASSERT_EQ(size.width, kWidth);
        ASSERT_EQ(size.height, kHeight);
        renderer_->resize(size.width, size.height);
    }

    // Draws the demo frame and reads it back, bottom row first.
    std::vector<uint8_t> render(const tools::DemoSceneOptions& options) {
        RenderFrame frame;
        tools::buildDemoFrame(frame, kWidth, kHeight, options);
        renderer_->draw(frame);
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(window_->readPixels(rgba, w, h));
        EXPECT_EQ(w, kWidth);
        EXPECT_EQ(h, kHeight);
        window_->swap();
        return rgba;
    }

    static glm::ivec3 pixel(const std::vector<uint8_t>& rgba, float x, float y) {
        const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }

    static platform::Window* window_;
    static Renderer* renderer_;
    static std::string error_;
};

platform::Window* DemoFrameTest::window_ = nullptr;
Renderer* DemoFrameTest::renderer_ = nullptr;
std::string DemoFrameTest::error_;

void expectColor(const glm::ivec3& got, const glm::vec3& want, int tolerance, const char* what) {
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(got[c], want[c] * 255.0f, tolerance)
            << what << " channel " << c << " is (" << got.r << ", " << got.g << ", " << got.b
            << ")";
}

TEST_F(DemoFrameTest, DrawsSceneAndHudWhereExpected) {
    const std::vector<uint8_t> rgba = render({});
    EXPECT_TRUE(renderer_->lastError().empty()) << renderer_->lastError();

    std::set<uint32_t> colours;
    for (size_t i = 0; i < rgba.size(); i += 4 * 97)
        colours.insert(rgba[i] | rgba[i + 1] << 8 | rgba[i + 2] << 16);
    EXPECT_GT(colours.size(), 200u) << "the frame looks blank";

    // The HP bar's fill is opaque, so its colour arrives unchanged.
    const tools::DemoHudLayout hud = tools::demoHudLayout(kWidth, kHeight);
    const ScreenRect& fill = hud.hpFill;
    expectColor(pixel(rgba, fill.x + fill.w * 0.3f, fill.y + fill.h * 0.5f), fill.color, 2,
                "HP fill");
    // Past the fill fraction only the dark frame shows over the 3D view.
    const glm::ivec3 empty = pixel(rgba, fill.x + fill.w * 0.9f, fill.y + fill.h * 0.5f);
    EXPECT_LT(empty.g, 100) << "HP bar past its fill is not dark";

    // The screen's centre looks at empty floor: lit floor colour, greener than red and blue.
    const glm::ivec3 floor = pixel(rgba, kWidth / 2, kHeight / 2);
    const glm::vec3 base = glm::vec3(hud.floorColor);
    EXPECT_GT(floor.g, floor.r);
    EXPECT_GT(floor.g, floor.b);
    for (int c = 0; c < 3; ++c) {
        EXPECT_GT(floor[c], base[c] * 255.0f * 0.6f) << "floor too dark";
        EXPECT_LE(floor[c], 255);
    }

    // The left stick's knob is a light disc.
    const glm::ivec3 knob = pixel(rgba, 170 + 30 * std::cos(0.0f), 170);
    EXPECT_GT(knob.r, 200);
    EXPECT_GT(knob.g, 200);
}

// Each kind of surface is drawn by its own shader: an unlit part keeps its exact colour, a
// lit one of the same colour does not, and a floor shows its metre grid as darker lines.
TEST_F(DemoFrameTest, UnlitLitAndGridSurfacesEachGetTheirShading) {
    RenderFrame frame;
    frame.camera.lookAt({0, 10, 0.001f}, {0, 0, 0}, 60.0f, float(kWidth) / kHeight, 0.1f, 100.0f);
    const glm::vec4 colour(0.2f, 0.8f, 0.4f, 1.0f);
    auto box = [&](float x, bool emissive) {
        MeshInstance m;
        m.model = glm::translate(glm::mat4(1.0f), {x, 1.0f, -2.0f});
        m.color = colour;
        m.emissive = emissive;
        frame.meshes.push_back(m);
    };
    box(-2.0f, true);
    box(2.0f, false);
    MeshInstance floor;
    floor.mesh = MeshKind::Plane;
    floor.model = glm::scale(glm::mat4(1.0f), {12.0f, 1.0f, 12.0f});
    floor.color = glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
    floor.floorGrid = true;
    frame.meshes.push_back(floor);
    renderer_->draw(frame);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(window_->readPixels(rgba, w, h));
    window_->swap();

    const glm::mat4 viewProj = frame.camera.projection * frame.camera.view;
    auto at = [&](const glm::vec3& world) {
        const glm::vec4 clip = viewProj * glm::vec4(world, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return pixel(rgba, (ndc.x * 0.5f + 0.5f) * kWidth, (ndc.y * 0.5f + 0.5f) * kHeight);
    };
    expectColor(at({-2.0f, 1.5f, -2.0f}), glm::vec3(colour), 2, "unlit box top");
    const glm::ivec3 lit = at({2.0f, 1.5f, -2.0f});
    EXPECT_GT(std::abs(lit.g - static_cast<int>(colour.g * 255.0f)), 10) << "lit box is unlit";
    // Mid-cell against the darkest pixel across the line x = 1.
    const glm::ivec3 cell = at({1.5f, 0.0f, 2.5f});
    int line = 255;
    for (float dx : {-0.02f, 0.0f, 0.02f}) line = std::min(line, at({1.0f + dx, 0.0f, 2.5f}).g);
    EXPECT_LT(line, cell.g - 4) << "no grid line on the floor";
}

// Translucent meshes are premultiplied once and blended over what is behind them: over the
// black sky and over an opaque white box, by their opacity.
TEST_F(DemoFrameTest, TranslucentMeshesBlendByTheirOpacity) {
    RenderFrame frame;
    frame.camera.lookAt({0, 0, 5}, {0, 0, 0}, 60.0f, float(kWidth) / kHeight, 0.1f, 100.0f);
    frame.camera.clearColor = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    auto box = [&](float x, float z, const glm::vec4& colour) {
        MeshInstance m;
        m.model = glm::translate(glm::mat4(1.0f), {x, 0.0f, z});
        m.color = colour;
        m.emissive = true;
        frame.meshes.push_back(m);
    };
    const glm::vec4 glass(1.0f, 0.5f, 0.0f, 0.5f);
    box(-1.0f, 0.0f, glass);
    box(1.0f, -1.0f, glm::vec4(1.0f));
    box(1.0f, 0.0f, glass);
    renderer_->draw(frame);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(window_->readPixels(rgba, w, h));
    window_->swap();

    const glm::mat4 viewProj = frame.camera.projection * frame.camera.view;
    auto at = [&](const glm::vec3& world) {
        const glm::vec4 clip = viewProj * glm::vec4(world, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return pixel(rgba, (ndc.x * 0.5f + 0.5f) * kWidth, (ndc.y * 0.5f + 0.5f) * kHeight);
    };
    expectColor(at({-1.0f, 0.0f, 0.5f}), {0.5f, 0.25f, 0.0f}, 3, "glass over the sky");
    expectColor(at({1.0f, 0.0f, 0.5f}), {1.0f, 0.75f, 0.5f}, 3, "glass over white");
}

// Below a render scale of 1 the world is drawn small and stretched over the viewport, the
// right way up, and the interface still blends over it at full resolution.
TEST_F(DemoFrameTest, ScaledWorldIsStretchedUnderASharpInterface) {
    const std::vector<uint8_t> full = render({});
    renderer_->setRenderScale(0.5f);
    const std::vector<uint8_t> half = render({});
    renderer_->setRenderScale(1.0f);
    EXPECT_TRUE(renderer_->lastError().empty()) << renderer_->lastError();

    const tools::DemoHudLayout hud = tools::demoHudLayout(kWidth, kHeight);
    const ScreenRect& fill = hud.hpFill;
    expectColor(pixel(half, fill.x + fill.w * 0.3f, fill.y + fill.h * 0.5f), fill.color, 2,
                "HP fill at half scale");
    // The world matches the full-scale picture away from edges (the floor at the centre, the
    // sky at the top), and so does the corner of the left stick, whose pad is translucent.
    auto mean = [](const std::vector<uint8_t>& rgba, int x0, int y0, int x1, int y1) {
        glm::vec3 sum(0.0f);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) sum += glm::vec3(pixel(rgba, x, y));
        return sum / static_cast<float>((x1 - x0) * (y1 - y0));
    };
    const glm::ivec4 areas[] = {{kWidth / 2 - 4, kHeight / 2 - 4, kWidth / 2 + 4, kHeight / 2 + 4},
                                {kWidth / 2 - 4, kHeight - 12, kWidth / 2 + 4, kHeight - 4},
                                {40, 40, 300, 300}};
    for (const glm::ivec4& a : areas) {
        const glm::vec3 want = mean(full, a.x, a.y, a.z, a.w), got = mean(half, a.x, a.y, a.z, a.w);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(got[c], want[c], 8.0f) << "area from " << a.x << ", " << a.y;
    }
}

TEST_F(DemoFrameTest, DrawCallsDoNotGrowWithTheCrowd) {
    // A crowd uses every mesh kind near and far; ten times the crowd costs no more calls.
    tools::DemoSceneOptions crowd;
    crowd.characters = 60;
    crowd.particles = 100;
    render(crowd);
    const RenderStats big = renderer_->stats();
    tools::DemoSceneOptions huge;
    huge.characters = 600;
    huge.particles = 1000;
    render(huge);
    const RenderStats bigger = renderer_->stats();
    EXPECT_EQ(bigger.drawCalls, big.drawCalls);
    // Much of the bigger crowd stands outside the view and is not handed to the driver; the
    // rest still adds more than one part for each character added.
    EXPECT_GT(bigger.instances, big.instances + 540);
    // per shader, kind and detail, and per shape of the interface, never per character
    EXPECT_LE(big.drawCalls, 40);
}

// Every pixel a circle's, a ring's or a glow's edge reaches is drawn, checked against the
// shape's own signed distance (a circle's and a ring's soft edge, a glow's ellipse) over
// squares and stretched rectangles, turned or not, thin and thick rings, wide soft edges: the
// guard for any tighter geometry than the shape's quad.
TEST_F(DemoFrameTest, RoundShapesDrawEveryPixelTheirEdgeTouches) {
    struct Case {
        Shape shape;
        float w, h, rotation, ring, soft;
    };
    const Case cases[] = {
        {Shape::Circle, 230, 230, 0, 0, 1.5f}, {Shape::Circle, 37, 37, 0, 0, 1.5f},
        {Shape::Circle, 160, 90, 30, 0, 1.5f}, {Shape::Circle, 60, 60, 0, 0, 12.0f},
        {Shape::Ring, 230, 230, 0, 23, 1.5f},  {Shape::Ring, 38, 38, 0, 4, 1.5f},
        {Shape::Ring, 140, 200, 45, 3, 1.5f},  {Shape::Ring, 120, 120, 0, 100, 1.5f},
        {Shape::Ring, 120, 120, 0, 10, 16.0f}, {Shape::Glow, 200, 120, 0, 0, 1.5f},
        {Shape::Glow, 150, 150, 20, 0, 1.5f},
    };
    for (const Case& c : cases) {
        RenderFrame frame;
        frame.camera.clearColor = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
        ScreenRect r;
        r.w = c.w;
        r.h = c.h;
        r.x = 0.5f * kWidth - 0.5f * c.w + 0.3f;  // off the pixel grid, as a laid-out item may be
        r.y = 0.5f * kHeight - 0.5f * c.h + 0.6f;
        r.rotation = c.rotation;
        r.color = glm::vec4(1.0f);
        r.shape = c.shape;
        r.ringThickness = c.ring;
        r.edgeSoftness = c.soft;
        frame.screen.push_back(ScreenItem::makeRect(r));
        renderer_->draw(frame);
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        ASSERT_TRUE(window_->readPixels(rgba, w, h));
        window_->swap();

        const glm::vec2 centre(r.x + 0.5f * r.w, r.y + 0.5f * r.h), half(0.5f * r.w, 0.5f * r.h);
        const float turn = glm::radians(r.rotation), radius = std::min(half.x, half.y);
        int missing = 0, drawn = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // The pixel's centre in the shape's own unturned frame.
                const glm::vec2 d = glm::vec2(x + 0.5f, y + 0.5f) - centre;
                const glm::vec2 p(std::cos(turn) * d.x + std::sin(turn) * d.y,
                                  -std::sin(turn) * d.x + std::cos(turn) * d.y);
                if (std::fabs(p.x) > half.x - 0.01f || std::fabs(p.y) > half.y - 0.01f) continue;
                float alpha;
                if (c.shape == Shape::Glow) {
                    const float e = std::clamp(
                        1.0f - glm::length(p / glm::max(half, glm::vec2(1.0f))), 0.0f, 1.0f);
                    alpha = e * e * (3.0f - 2.0f * e);
                } else {
                    const float len = glm::length(p);
                    const float t = std::min(c.ring, radius);
                    const float dist = c.shape == Shape::Circle
                                           ? len - radius
                                           : std::fabs(len - (radius - 0.5f * t)) - 0.5f * t;
                    alpha = 0.5f - dist / c.soft;
                }
                if (alpha < 0.02f) continue;  // clear of the edge, or nearly so
                drawn++;
                if (rgba[(static_cast<size_t>(y) * kWidth + x) * 4] == 0) missing++;
            }
        EXPECT_GT(drawn, 0);
        EXPECT_EQ(missing, 0) << "shape " << static_cast<int>(c.shape) << " " << c.w << "x" << c.h
                              << " turned " << c.rotation << ": " << missing << " of " << drawn
                              << " pixels left out";
    }
}

}  // namespace
}  // namespace sb::render
