/*
 * Turns a frame's list of screen rectangles and texts into instanced quads, batched so that
 * neighbours sharing a program or a label texture cost one draw call. draw() walks the items in
 * order, addRect() and addText() append to batch_, and flush() uploads and draws it, so later
 * items cover earlier ones. batchProgram_ and batchTexture_ describe the waiting batch and may
 * change only after the old one is flushed. init() must succeed before draw() or warmUpText(). The
 * shaders output colour multiplied by alpha and draw() sets no blend state, so the caller's has to
 * suit premultiplied colour.
 */
#include "engine/render/gl/GlScreenPass.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/gl/GlShader.h"

namespace sb::render::gl {
namespace {

// Rotation is about the rectangle's centre, and vLocal keeps the unrotated offset, so the fragment
// shader measures its distances in the shape's own axes. A rect at (10, 20) of 100 x 40 puts its
// top right corner at local (50, 20) and pixel (110, 60). The v coordinate is flipped: the bottom
// edge takes v1 and the top edge v0, because a label's first bitmap row is its top one.
const char* kVertex = R"(
layout(location = 0) in vec2 aCorner;  // -0.5..0.5
layout(location = 1) in vec4 iRect;    // x, y (bottom-left), w, h in pixels
layout(location = 2) in vec4 iColor;
layout(location = 3) in vec4 iParams;  // rotation (radians), fill, fill method, shape
layout(location = 4) in vec4 iParams2; // corner radius, ring thickness, softness, textured
layout(location = 5) in vec4 iUv;      // u0, v0, u1, v1
uniform vec2 uScreen;
out vec2 vLocal;
out vec2 vUv;
flat out vec2 vHalf;
flat out vec4 vColor;
flat out vec4 vParams;
flat out vec4 vParams2;
void main() {
    vec2 size = iRect.zw;
    vec2 local = aCorner * size;
    float c = cos(iParams.x), s = sin(iParams.x);
    vec2 turned = vec2(c * local.x - s * local.y, s * local.x + c * local.y);
    vec2 pixel = iRect.xy + 0.5 * size + turned;
    vLocal = local;
    vHalf = 0.5 * size;
    vec2 t = aCorner + 0.5;
    vUv = vec2(mix(iUv.x, iUv.z, t.x), mix(iUv.w, iUv.y, t.y));
    vColor = iColor;
    vParams = iParams;
    vParams2 = iParams2;
    gl_Position = vec4(pixel / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Shapes are signed distances in pixels so every edge gets the same soft anti-aliased fade.
// A software rasteriser runs every side of a branch on every pixel, so each whole shape has a
// program of its own (SHAPE fixes it and the others' maths folds away: the joysticks' rings
// and discs alone cover a quarter of the screen), and partly filled shapes (a bar, the
// shield's dial) have one for each fill method (METHOD), where the shape stays a branch.
const char* kShapeFragment = R"(
in vec2 vLocal;
flat in vec2 vHalf;
flat in vec4 vColor;
flat in vec4 vParams;
flat in vec4 vParams2;
out vec4 outColor;
const float TAU = 6.2831853;
void main() {
    vec2 p = vLocal;
#ifdef SHAPE
    const int shape = SHAPE;
#else
    int shape = int(vParams.w + 0.5);
#endif
    float r = min(vHalf.x, vHalf.y);
    float d;
    if (shape == 0) {
        float k = min(vParams2.x, r);
        vec2 q = abs(p) - vHalf + k;
        d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - k;
    } else if (shape == 1) {
        d = length(p) - r;
    } else if (shape == 4) {
        // An isosceles arrowhead, apex at the top edge's middle, base along the bottom edge.
        vec2 q = vec2(vHalf.x, 2.0 * vHalf.y);
        vec2 t = vec2(abs(p.x), vHalf.y - p.y);
        vec2 a = t - q * clamp(dot(t, q) / dot(q, q), 0.0, 1.0);
        vec2 b = t - q * vec2(clamp(t.x / q.x, 0.0, 1.0), 1.0);
        vec2 e = min(vec2(dot(a, a), -(t.x * q.y - t.y * q.x)), vec2(dot(b, b), -(t.y - q.y)));
        d = -sqrt(e.x) * sign(e.y);
    } else {
        float t = min(vParams2.y, r);
        d = abs(length(p) - (r - 0.5 * t)) - 0.5 * t;
    }
    float alpha = clamp(0.5 - d / max(vParams2.z, 0.001), 0.0, 1.0);
    if (shape == 3) {
        // A glow has no edge: its light falls off smoothly to the inscribed ellipse.
        float e = clamp(1.0 - length(p / max(vHalf, vec2(1.0))), 0.0, 1.0);
        alpha = e * e * (3.0 - 2.0 * e);
    }
#ifdef FILLED
    const int method = METHOD;
    float fill = vParams.y;
    {
        if (fill <= 0.0) discard;
        if (method == 1) {
            alpha *= clamp(0.5 + (fill * 2.0 * vHalf.x - (p.x + vHalf.x)), 0.0, 1.0);
        } else if (method == 2) {
            alpha *= clamp(0.5 + (fill * 2.0 * vHalf.y - (p.y + vHalf.y)), 0.0, 1.0);
        } else {
            float a = atan(p.x, p.y);  // 0 at the top, growing clockwise
            if (a < 0.0) a += TAU;
            float arc = (fill - a / TAU) * TAU * length(p);  // pixels along the arc
            alpha *= clamp(0.5 + arc, 0.0, 1.0);
        }
    }
#endif
    float a = vColor.a * alpha;
    if (a <= 0.0) discard;
    outColor = vec4(vColor.rgb * a, a);
}
)";

// Text: the glyphs' coverage from the label's texture, in the item's colour.
const char* kTextFragment = R"(
in vec2 vUv;
flat in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() {
    float a = vColor.a * texture(uTexture, vUv).a;
    if (a <= 0.0) discard;
    outColor = vec4(vColor.rgb * a, a);
}
)";

// Five vec4s of 16 bytes, 80 in all. It has to agree with InstanceData and with inputs 1 to 5 of
// kVertex.
constexpr GLsizei kStride = sizeof(float) * 20;

// The counts size shapePrograms_ and number the SHAPE and METHOD defines, so a value added at the
// end of either enum stops the build here until the count and the shader's branches follow.
static_assert(static_cast<int>(Shape::Arrow) == GlScreenPass::kShapeCount - 1);
static_assert(static_cast<int>(FillMethod::Radial360) == GlScreenPass::kFillMethodCount);

// The shapes' program: one per whole shape, then one per fill method for partly filled ones.
int shapeProgramOf(const ScreenRect& r) {
    // Fill methods count from 1, as None is 0, hence the - 1: Radial360 is 3 and gives program 5 +
    // 3 - 1 = 7, the last one. A fill of 1 or more needs no cut and takes the cheaper whole-shape
    // program.
    if (r.fillMethod != FillMethod::None && r.fill < 1.0f)
        return GlScreenPass::kShapeCount + static_cast<int>(r.fillMethod) - 1;
    return static_cast<int>(r.shape);
}
constexpr float kDegToRad = 0.0174532925f;

}  // namespace

// Stops at the first program that fails, with err filled by buildProgram. Programs built before
// that stay in shapePrograms_, where destroy() finds them.
bool GlScreenPass::init(std::string& err) {
    for (int i = 0; i < kShapePrograms; ++i) {
        // Indices 0 to 4 become SHAPE 0 to 4, and 5 to 7 become METHOD 1 to 3, the same numbering
        // as shapeProgramOf uses.
        const std::string defines =
            i < kShapeCount
                ? "#define SHAPE " + std::to_string(i) + "\n"
                : "#define FILLED\n#define METHOD " + std::to_string(i - kShapeCount + 1) + "\n";
        // The defines must precede the body that tests them; buildProgram then puts the #version
        // line ahead of both.
        const std::string fragment = defines + kShapeFragment;
        ShapeProgram& program = shapePrograms_[i];
        program.id = buildProgram("screen shapes", kVertex, fragment.c_str(), err);
        if (!program.id) return false;
        program.screen = glGetUniformLocation(program.id, "uScreen");
    }
    textProgram_ = buildProgram("screen text", kVertex, kTextFragment, err);
    if (!textProgram_) return false;
    uTextScreen_ = glGetUniformLocation(textProgram_, "uScreen");
    // glUniform1i acts on the program in use, so it is bound for this one call. The sampler stays
    // on unit 0, the unit draw() and warmUpText() make active.
    glUseProgram(textProgram_);
    glUniform1i(glGetUniformLocation(textProgram_, "uTexture"), 0);
    glUseProgram(0);
    vao_ = makeInstancedQuad(quadVbo_, 1, 5);
    instances_.create();
    return true;
}

// Needs the GL context current. Program ids go back to 0, so a second call does not delete them
// again.
void GlScreenPass::destroy() {
    text_.destroy();
    for (ShapeProgram& program : shapePrograms_) {
        if (program.id) glDeleteProgram(program.id);
        program.id = 0;
    }
    if (textProgram_) glDeleteProgram(textProgram_);
    textProgram_ = 0;
    destroyInstancedQuad(vao_, quadVbo_);
    instances_.destroy();
}

// Packs one rectangle in the order of kVertex's inputs: iRect, iColor, iParams, iParams2, iUv.
// Degrees become radians, and fill is clamped, so -0.2 becomes 0 and the filled program discards
// its pixels. The enums travel as floats because each input is a float vec4; the filled program
// gets the shape back by adding 0.5 and truncating.
void GlScreenPass::addRect(const ScreenRect& r) {
    // caller flushes a text batch first
    const float shape = static_cast<float>(static_cast<int>(r.shape));
    const float method = static_cast<float>(static_cast<int>(r.fillMethod));
    batch_.push_back({{r.x,
                       r.y,
                       r.w,
                       r.h,
                       r.color.r,
                       r.color.g,
                       r.color.b,
                       r.color.a,
                       r.rotation * kDegToRad,
                       std::clamp(r.fill, 0.0f, 1.0f),
                       method,
                       shape,
                       r.cornerRadius,
                       r.ringThickness,
                       r.edgeSoftness,
                       0.0f,
                       0,
                       0,
                       1,
                       1}});
}

// Appends a label's quad, preceded by its shadow if it has one. A null entry (empty text, a size
// of 0 or less, or a failed rasterisation) adds nothing, and the other items still draw.
void GlScreenPass::addText(const ScreenText& t, std::string& err) {
    const GlTextCache::Entry* e = text_.get(t.text, t.pixelSize, err);
    if (!e) return;
    if (batchTexture_ != 0 && batchTexture_ != e->texture) return;  // caller flushes first
    batchTexture_ = e->texture;
    const float w = static_cast<float>(e->width), h = static_cast<float>(e->height);
    // Anchors number a 3 x 3 grid row by row from the bottom left. Value 5 gives fx = 1 and fy =
    // 0.5, right and middle: a 100 x 20 label at (400, 300) starts at (300, 290).
    const int a = static_cast<int>(t.anchor);
    const float fx = static_cast<float>(a % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
    const float fy = static_cast<float>(a / 3) * 0.5f;  // 0 bottom, 0.5 middle, 1 top
    // Whole pixels keep glyphs crisp.
    const float x = std::round(t.x - fx * w), y = std::round(t.y - fy * h);
    auto quad = [&](float qx, float qy, const glm::vec4& c) {
        batch_.push_back(
            {{qx, qy, w, h, c.r, c.g, c.b, c.a, 0, 1, 0, 0, 0, 0, 0, 1.0f, 0, 0, 1, 1}});
    };
    // Instances are drawn in the order they were added, so the shadow goes in first to lie under
    // the text. y grows upwards, so subtracting the offset moves it down.
    if (t.shadowOffset > 0 && t.shadowColor.a > 0)
        quad(x + t.shadowOffset, y - t.shadowOffset, t.shadowColor);
    quad(x, y, t.color);
}

// Draws the waiting batch and empties it. The caller has already bound vao_ and made unit 0
// active. An empty batch costs no draw call.
void GlScreenPass::flush(RenderStats& stats) {
    if (batch_.empty()) return;
    instances_.upload(batch_.data(), batch_.size() * sizeof(InstanceData));
    // Inputs 1 to 5 start at bytes 0, 16, 32, 48 and 64 of an instance. A pointer records the
    // buffer bound at the moment it is set, so this follows the upload.
    for (GLuint a = 0; a < 5; ++a)
        glVertexAttribPointer(1 + a, 4, GL_FLOAT, GL_FALSE, kStride,
                              reinterpret_cast<void*>(static_cast<size_t>(a) * 16));
    if (batchTexture_) {
        glUseProgram(textProgram_);
        glUniform2f(uTextScreen_, screenWidth_, screenHeight_);
        // Bound right before drawing, because GlTextCache::get binds each new label's texture to
        // the same unit while the batch waits.
        glBindTexture(GL_TEXTURE_2D, batchTexture_);
    } else {
        const ShapeProgram& program = shapePrograms_[batchProgram_];
        glUseProgram(program.id);
        glUniform2f(program.screen, screenWidth_, screenHeight_);
    }
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(batch_.size()));
    stats.drawCalls++;
    stats.instances += static_cast<int>(batch_.size());
    batch_.clear();
    // Back to 0, the mark of a shape batch, until addText sets a texture again.
    batchTexture_ = 0;
}

void GlScreenPass::warmUpText(RenderStats& stats) {
    // Not a power of two in either direction, like nearly every label: the driver builds its
    // texture sampling code for that separately.
    constexpr int kWidth = 3, kHeight = 5;
    // Opaque white keeps the alpha above 0, so the text shader's discard does not skip the pixels.
    const std::vector<uint8_t> white(kWidth * kHeight * 4, 255);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 white.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindVertexArray(vao_);
    batch_.clear();
    // A 1 x 1 quad at the bottom left. Before the first draw() the screen size is still 1 x 1, so
    // it covers the whole bound viewport.
    batch_.push_back({{0, 0, 1, 1, 1, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 1.0f, 0, 0, 1, 1}});
    batchTexture_ = texture;
    flush(stats);
    glBindVertexArray(0);
    glDeleteTextures(1, &texture);
}

// Cuts the list into runs without reordering it: two discs, a ring and another disc make three
// draw calls. Two equal labels in a row share a texture and so a call.
void GlScreenPass::draw(const std::vector<ScreenItem>& items, int width, int height,
                        RenderStats& stats, std::string& err) {
    if (!items.empty()) {
        screenWidth_ = static_cast<float>(width);
        screenHeight_ = static_cast<float>(height);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(vao_);
        batch_.clear();
        batchTexture_ = 0;
        for (const ScreenItem& item : items) {
            if (item.kind == ScreenItem::Kind::Rect) {
                const int program = shapeProgramOf(item.rect);
                // The flush comes before batchProgram_ changes, since flush() reads it to draw the
                // old batch.
                if (batchTexture_ != 0 || (!batch_.empty() && program != batchProgram_))
                    flush(stats);
                batchProgram_ = program;
                addRect(item.rect);
                continue;
            }
            // Looked up before addText so the flush can happen first; addText's own lookup then
            // finds the cached entry.
            const GlTextCache::Entry* e = text_.get(item.text.text, item.text.pixelSize, err);
            if (e && batchTexture_ != e->texture) flush(stats);
            addText(item.text, err);
        }
        flush(stats);
        glBindVertexArray(0);
    }
    // Runs even with no items, so unused labels still age. It may delete textures, so it has to
    // follow the last flush.
    text_.endFrame();
}

}  // namespace sb::render::gl
