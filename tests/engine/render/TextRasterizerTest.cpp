#include <gtest/gtest.h>

#include "engine/render/TextRasterizer.h"

namespace sb::render {
namespace {

// One font serves every size: going back to a size drawn before gives the same pixels as
// the first time, and each size is drawn at its own height.
TEST(TextRasterizer, SwitchingSizesKeepsEachSizesPixels) {
    auto text = createTextRasterizer();
    std::string err;
    TextBitmap large, small, largeAgain, smallAgain;
    ASSERT_TRUE(text->draw("Stagebreak 55", 32, large, err)) << err;
    ASSERT_TRUE(text->draw("Stagebreak 55", 16, small, err)) << err;
    ASSERT_TRUE(text->draw("Stagebreak 55", 32, largeAgain, err)) << err;
    ASSERT_TRUE(text->draw("Stagebreak 55", 16, smallAgain, err)) << err;
    EXPECT_NEAR(small.height * 2, large.height, 3);
    EXPECT_NEAR(small.width * 2, large.width, 8);
    EXPECT_EQ(largeAgain.width, large.width);
    EXPECT_EQ(largeAgain.height, large.height);
    EXPECT_EQ(largeAgain.rgba, large.rgba);
    EXPECT_EQ(smallAgain.rgba, small.rgba);
}

}  // namespace
}  // namespace sb::render
