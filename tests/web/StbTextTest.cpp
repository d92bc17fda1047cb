#include <gtest/gtest.h>

#include "engine/render/TextRasterizer.h"
#include "engine/render/stb/Utf8.h"

using namespace sb::render;

TEST(Utf8, DecodesAndReplacesWhatIsMalformed) {
    struct Case {
        std::string text;
        std::vector<uint32_t> expected;
    };
    const uint32_t bad = kReplacementCharacter;
    const Case cases[] = {
        {"Ab", {'A', 'b'}},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", {0xE9, 0x20AC, 0x1F600}},
        {"a\xC3", {'a', bad}},                       // cut off at the end
        {"\xC3(", {bad, '('}},                       // continuation byte missing
        {"\xC0\xAF", {bad, bad}},                    // overlong '/'
        {"\xED\xA0\x80", {bad, bad, bad}},           // a surrogate
        {"\xF4\x90\x80\x80", {bad, bad, bad, bad}},  // past U+10FFFF
        {"\x80x", {bad, 'x'}},                       // stray continuation byte
    };
    for (const Case& c : cases) EXPECT_EQ(decodeUtf8(c.text), c.expected) << c.text;
}

namespace {

int inkedColumns(const TextBitmap& b) {
    int columns = 0;
    for (int x = 0; x < b.width; ++x)
        for (int y = 0; y < b.height; ++y)
            if (b.rgba[(static_cast<size_t>(y) * b.width + x) * 4 + 3] > 128) {
                ++columns;
                break;
            }
    return columns;
}

}  // namespace

// The suite runs from the repository root on the real file system; the page has the font at
// assets/fonts/, the machine at its system path (one of the locator's candidates).
TEST(StbText, DrawsALineWhiteOnTransparentAtTheFontsHeight) {
    auto text = createTextRasterizer();
    TextBitmap line, wide, empty;
    std::string err;
    ASSERT_TRUE(text->draw("Stagebreak", 32, line, err)) << err << " (font " << SB_WEB_FONT << ")";
    ASSERT_TRUE(text->draw("Stagebreak Stagebreak", 32, wide, err)) << err;
    // DejaVu Sans: ascent to descent is about 1.16 em.
    EXPECT_GE(line.height, 35);
    EXPECT_LE(line.height, 40);
    EXPECT_EQ(wide.height, line.height);
    EXPECT_GT(wide.width, 2 * line.width);  // plus the space
    EXPECT_EQ(line.rgba.size(), static_cast<size_t>(line.width) * line.height * 4);
    EXPECT_GT(inkedColumns(line), line.width / 2);
    for (size_t i = 0; i < line.rgba.size(); i += 4)
        ASSERT_EQ(line.rgba[i] & line.rgba[i + 1] & line.rgba[i + 2], 255) << "pixel " << i / 4;
    // A space alone or a malformed byte still gives a bitmap, never a failure.
    EXPECT_TRUE(text->draw(" ", 20, empty, err)) << err;
    EXPECT_TRUE(text->draw("bad \xC3(", 20, empty, err)) << err;
    EXPECT_GT(empty.width, 0);
}
