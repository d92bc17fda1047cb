#include <gtest/gtest.h>

#include "engine/render/RenderScale.h"

namespace sb::render {
namespace {

TEST(RenderScale, SoftwareDrawsFullSizeAndGraphicsCardsCapTheWorldsPixels) {
    const struct {
        const char* device;
        int w, h;
        float scale;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 1280, 720, 1.0f},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 3840, 2160, 1.0f},
        {"Google SwiftShader", 2400, 1080, 1.0f},
        {"Mali-G78", 1920, 1080, 1.0f},  // at the cap
        {"Mali-G78", 3840, 2160, 0.5f},  // four times the cap
        {"Adreno (TM) 650", 3200, 1440, 0.625f},
        {"Adreno (TM) 650", 8000, 4000, 0.5f},  // never below the floor
        {"Adreno (TM) 650", 0, 0, 1.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(chooseRenderScale(c.device, c.w, c.h), c.scale)
            << c.device << " at " << c.w << "x" << c.h;
}

}  // namespace
}  // namespace sb::render
