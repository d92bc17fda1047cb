/*
 * Checks what is shown when a phone is held upright, and the margins kept free on very wide
 * screens. Both come from plain functions of the drawable's width and height, so no window or
 * engine is needed. The prompt is built into a RenderFrame, whose screen items are then inspected
 * one by one: background first, then shapes and texts.
 */
#include <gtest/gtest.h>

#include "app/shell/DefaultSafeArea.h"
#include "app/shell/TurnPhoneScreen.h"

namespace sb::shell {
namespace {

TEST(TurnPhoneScreen, ShownOnlyWhenTheDrawableIsTallerThanWide) {
    // Portrait needs a height strictly greater than the width, so the 720x720 square is not. A
    // width of 0 is not portrait either, although 720 is greater than 0.
    const struct {
        int w, h;
        bool portrait;
    } cases[] = {{405, 720, true},  {720, 1280, true}, {1280, 720, false},
                 {720, 720, false}, {960, 720, false}, {0, 720, false}};
    for (const auto& c : cases) EXPECT_EQ(isPortrait(c.w, c.h), c.portrait) << c.w << "x" << c.h;
}

// The prompt fills a phone held upright: an opaque background over the whole drawable, and
// everything else inside it, the title above the hint.
TEST(TurnPhoneScreen, FillsTheDrawableWithThePromptInside) {
    for (const auto& [w, h] : {std::pair{405, 720}, std::pair{1080, 2400}}) {
        render::RenderFrame frame;
        frame.meshes.emplace_back();  // whatever the frame held before is gone
        buildTurnPhoneFrame(w, h, frame);
        EXPECT_TRUE(frame.meshes.empty());
        ASSERT_FALSE(frame.screen.empty());
        const render::ScreenRect& back = frame.screen.front().rect;
        EXPECT_EQ(back.x, 0.0f);
        EXPECT_EQ(back.y, 0.0f);
        EXPECT_EQ(back.w, static_cast<float>(w));
        EXPECT_EQ(back.h, static_cast<float>(h));
        EXPECT_EQ(back.color.a, 1.0f);
        std::vector<const render::ScreenText*> texts;
        for (const render::ScreenItem& item : frame.screen) {
            if (item.kind == render::ScreenItem::Kind::Text) {
                // The pointers lead into frame.screen, so the frame must not change while texts is
                // in use.
                texts.push_back(&item.text);
                // About 0.55 em a character: the line fits the width.
                EXPECT_LT(0.55f * item.text.pixelSize * item.text.text.size(), 0.95f * w)
                    << item.text.text << " at " << w;
                // Texts are checked by their estimated width; the bounds check below reads
                // item.rect, which is for shapes.
                continue;
            }
            const render::ScreenRect& r = item.rect;
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= w && r.y + r.h <= h)
                << "a shape leaves the " << w << "x" << h << " drawable";
        }
        // Stops the test here if a text is missing, since the lines below index both.
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0]->text, kTurnPhoneTitle);
        // y grows upwards, so the title above the hint has the larger y.
        EXPECT_GT(texts[0]->y, texts[1]->y);
        EXPECT_GT(texts[0]->pixelSize, texts[1]->pixelSize);
    }
}

TEST(DefaultSafeArea, MarginsOnTheShortSidesOnlyBeyondTwoToOne) {
    EXPECT_EQ(defaultSafeArea(1280, 720), SafeArea{});
    EXPECT_EQ(defaultSafeArea(1440, 720), SafeArea{});  // exactly 2:1
    // 1560 / 720 is about 2.17, past the 2:1 limit that 1440 / 720 meets exactly.
    const SafeArea wide = defaultSafeArea(1560, 720);
    EXPECT_GT(wide.left, 30.0f);
    EXPECT_EQ(wide.left, wide.right);
    EXPECT_EQ(wide.top, 0.0f);
    EXPECT_EQ(wide.bottom, 0.0f);
    // An empty drawable has no ratio to work out and must give no margins.
    EXPECT_EQ(defaultSafeArea(0, 0), SafeArea{});
}

}  // namespace
}  // namespace sb::shell
