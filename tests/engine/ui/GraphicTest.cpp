/*
 * Checks how a picture's tint fades over time, how its fill amount is limited, and how both it and
 * the enum fields are read from scene text. The fade test drives frames with separate game and
 * real time steps, and compares the tint, the drawn colour and the picture's own colour. The limit
 * on the fill amount is tried through the setter and again through loading, since both ways must
 * give the same range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace sbtest {
namespace {

// The tolerance absorbs the rounding that builds up when a fade advances in steps of 0.1f.
void expectColor(const sb::Color& actual, const sb::Color& expected) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "channel " << i;
}

TEST(Graphic, CrossFadeRunsOnRealTimeAndReachesTheTarget) {
    UiScene ui;
    sb::GameObject& canvas = ui.canvas("Canvas_UI");
    auto& image = *ui.element(canvas, "Pad", {}).getComponent<sb::Image>();
    image.color = {1.0f, 0.5f, 1.0f, 1.0f};
    ui.frame();
    const sb::Color press{0.0f, 1.0f, 0.0f, 0.0f};
    image.crossFadeColor(press, 1.0f);
    // Game time stands still (a paused or slowed game); real time runs.
    for (int i = 0; i < 5; ++i) ui.engine.frame(0.0f, 0.1f);
    // Five frames of 0.1 s are half of the one-second fade, so the tint is midway from white to
    // the target: red goes from 1 to 0.5 and green stays at 1.
    expectColor(image.fadeTint(), {0.5f, 1.0f, 0.5f, 0.5f});
    // The drawn colour is the product of colour and tint, channel by channel: green is 0.5 * 1 and
    // red is 1 * 0.5.
    expectColor(image.drawnColor(), {0.5f, 0.5f, 0.5f, 0.5f});
    // Seven more frames make 1.2 s, past the end, so the tint has to stop at the target and not
    // overshoot.
    for (int i = 0; i < 7; ++i) ui.engine.frame(0.0f, 0.1f);
    expectColor(image.fadeTint(), press);
    EXPECT_FALSE(image.fading());
    expectColor(image.color, {1.0f, 0.5f, 1.0f, 1.0f});  // the fade leaves color alone

    // A new fade starts from the tint it finds; a zero duration is at once.
    image.crossFadeColor({1, 1, 1, 1}, 2.0f);
    // One second of two, starting from (0, 1, 0, 0) towards white, gives half of the way again.
    ui.engine.frame(0.0f, 1.0f);
    expectColor(image.fadeTint(), {0.5f, 1.0f, 0.5f, 0.5f});
    // The earlier fade still has a second to run and is replaced. No frame follows, so the call
    // itself must set the tint.
    image.crossFadeColor({0.2f, 0.2f, 0.2f, 1.0f}, 0.0f);
    expectColor(image.fadeTint(), {0.2f, 0.2f, 0.2f, 1.0f});
}

TEST(Image, FillAmountIsClamped) {
    struct Case {
        float in, out;
    };
    // NaN needs a row of its own: it compares false with both limits, so a plain clamp would let
    // it through. Here it has to become 0.
    const Case cases[] = {{-0.5f, 0.0f},
                          {0.0f, 0.0f},
                          {0.37f, 0.37f},
                          {1.0f, 1.0f},
                          {1.7f, 1.0f},
                          {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                          {std::numeric_limits<float>::infinity(), 1.0f}};
    sb::Image image;
    for (const Case& c : cases) {
        image.setFillAmount(c.in);
        EXPECT_EQ(image.fillAmount(), c.out) << "set to " << c.in;
    }
}

TEST(UiData, EnumsAreReadByNameAndFillFromDataIsClamped) {
    UiScene ui;
    std::string err;
    ASSERT_TRUE(ui.engine.loadSceneFromText(R"({"objects": [
      {"name": "Canvas_UI", "components": [{"type": "Canvas", "renderMode": "WorldSpace"}],
       "children": [
         {"name": "Cooltime", "components": [{"type": "RectTransform"},
           {"type": "Image", "shape": "Ring", "fillMethod": "Radial360", "fillAmount": 3}]},
         {"name": "Count", "components": [{"type": "RectTransform"},
           {"type": "Text", "text": "27", "alignment": "Right"}]}]}]})",
                                            "scenes/Hud.json", err))
        << err;
    sb::Scene& s = *ui.engine.scene();
    auto* image = s.findPath("Canvas_UI/Cooltime")->getComponent<sb::Image>();
    EXPECT_EQ(image->shape, sb::ImageShape::Ring);
    EXPECT_EQ(image->fillMethod, sb::FillMethod::Radial360);
    // The 3 in the text loads without an error and is cut to 1, unlike a bad enum name, which
    // fails the load.
    EXPECT_EQ(image->fillAmount(), 1.0f);
    EXPECT_EQ(s.findPath("Canvas_UI")->getComponent<sb::Canvas>()->renderMode,
              sb::CanvasRenderMode::WorldSpace);
    EXPECT_EQ(s.findPath("Canvas_UI/Count")->getComponent<sb::Text>()->alignment,
              sb::TextAnchor::Right);

    EXPECT_FALSE(ui.engine.loadSceneFromText(R"({"objects": [{"name": "Bar", "components": [
      {"type": "Image", "fillMethod": "Radial180"}]}]})",
                                             "scenes/Hud.json", err));
    // The message has to lead to the mistake: file, object, field, the refused name, and a name
    // that would be accepted.
    for (const char* needle : {"scenes/Hud.json", "Bar", "fillMethod", "Radial180", "Radial360"})
        EXPECT_NE(err.find(needle), std::string::npos) << needle << " missing in: " << err;
}

}  // namespace
}  // namespace sbtest
