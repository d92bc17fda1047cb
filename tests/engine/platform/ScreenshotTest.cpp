/*
 * Writes a small image to a PNG in a scratch folder and decodes it with stb_image, so the flip
 * from bottom-first to top-first rows is checked on the real file; bad input must return false
 * with a telling message.
 */
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <vector>

#include "engine/platform/Screenshot.h"
#include "tests/support/ScratchDir.h"

namespace sb::platform {
namespace {

TEST(Screenshot, RoundTripsWithRowsFlipped) {
    // 3x2 image as GL gives it: bottom row first.
    const int w = 3, h = 2;
    std::vector<uint8_t> rgba(w * h * 4);
    for (int i = 0; i < w * h; ++i) {
        // The index i stops at 5, so red peaks at 200 and green bottoms out at 55: no byte wraps
        // and no two pixels match.
        rgba[i * 4 + 0] = static_cast<uint8_t>(i * 40);
        rgba[i * 4 + 1] = static_cast<uint8_t>(255 - i * 40);
        rgba[i * 4 + 2] = static_cast<uint8_t>(i < w ? 10 : 200);  // bottom row 10, top 200
        rgba[i * 4 + 3] = 255;
    }
    const sb::test::ScratchDir dir("stagebreak-screenshot");
    const std::string path = dir.file("shot.png");
    std::string err;
    ASSERT_TRUE(writePng(path, rgba.data(), w, h, err)) << err;

    int rw = 0, rh = 0, channels = 0;
    uint8_t* back = stbi_load(path.c_str(), &rw, &rh, &channels, 4);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(rw, w);
    ASSERT_EQ(rh, h);
    // File row 0 must equal buffer row 1, the last one given.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w * 4; ++x)
            EXPECT_EQ(back[y * w * 4 + x], rgba[(h - 1 - y) * w * 4 + x]) << "row " << y;
    stbi_image_free(back);
}

TEST(Screenshot, ReportsBadPathAndEmptyImage) {
    const uint8_t pixel[4] = {1, 2, 3, 4};
    std::string err;
    EXPECT_FALSE(writePng("no/such/folder/shot.png", pixel, 1, 1, err));
    EXPECT_NE(err.find("no/such/folder/shot.png"), std::string::npos) << err;
    err.clear();
    // Zero width alone must count as empty, though the height is 1.
    EXPECT_FALSE(writePng("empty.png", pixel, 0, 1, err));
    EXPECT_NE(err.find("empty"), std::string::npos) << err;
}

}  // namespace
}  // namespace sb::platform
