#include "engine/render/gl/GlScreenPass.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/gl/GlShader.h"

namespace sb::render::gl {
namespace {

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
// Partly filled shapes (a bar, the shield's dial) have a program of their own: the fill's
// arc maths would otherwise run on every pixel of every shape.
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
    int shape = int(vParams.w + 0.5);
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
    int method = int(vParams.z + 0.5);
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

constexpr GLsizei kStride = sizeof(float) * 20;
constexpr float kDegToRad = 0.0174532925f;

}  // namespace

bool GlScreenPass::init(std::string& err) {
    const std::string filled = std::string("#define FILLED\n") + kShapeFragment;
    shapeProgram_ = buildProgram("screen shapes", kVertex, kShapeFragment, err);
    if (!shapeProgram_) return false;
    filledProgram_ = buildProgram("screen filled shapes", kVertex, filled.c_str(), err);
    if (!filledProgram_) return false;
    uFilledScreen_ = glGetUniformLocation(filledProgram_, "uScreen");
    textProgram_ = buildProgram("screen text", kVertex, kTextFragment, err);
    if (!textProgram_) return false;
    uShapeScreen_ = glGetUniformLocation(shapeProgram_, "uScreen");
    uTextScreen_ = glGetUniformLocation(textProgram_, "uScreen");
    glUseProgram(textProgram_);
    glUniform1i(glGetUniformLocation(textProgram_, "uTexture"), 0);
    glUseProgram(0);
    vao_ = makeInstancedQuad(quadVbo_, 1, 5);
    instances_.create();
    return true;
}

void GlScreenPass::destroy() {
    text_.destroy();
    if (shapeProgram_) glDeleteProgram(shapeProgram_);
    if (filledProgram_) glDeleteProgram(filledProgram_);
    if (textProgram_) glDeleteProgram(textProgram_);
    shapeProgram_ = filledProgram_ = textProgram_ = 0;
    destroyInstancedQuad(vao_, quadVbo_);
    instances_.destroy();
}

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

void GlScreenPass::addText(const ScreenText& t, std::string& err) {
    const GlTextCache::Entry* e = text_.get(t.text, t.pixelSize, err);
    if (!e) return;
    if (batchTexture_ != 0 && batchTexture_ != e->texture) return;  // caller flushes first
    batchTexture_ = e->texture;
    const float w = static_cast<float>(e->width), h = static_cast<float>(e->height);
    const int a = static_cast<int>(t.anchor);
    const float fx = static_cast<float>(a % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
    const float fy = static_cast<float>(a / 3) * 0.5f;  // 0 bottom, 0.5 middle, 1 top
    // Whole pixels keep glyphs crisp.
    const float x = std::round(t.x - fx * w), y = std::round(t.y - fy * h);
    auto quad = [&](float qx, float qy, const glm::vec4& c) {
        batch_.push_back(
            {{qx, qy, w, h, c.r, c.g, c.b, c.a, 0, 1, 0, 0, 0, 0, 0, 1.0f, 0, 0, 1, 1}});
    };
    if (t.shadowOffset > 0 && t.shadowColor.a > 0)
        quad(x + t.shadowOffset, y - t.shadowOffset, t.shadowColor);
    quad(x, y, t.color);
}

void GlScreenPass::flush(RenderStats& stats) {
    if (batch_.empty()) return;
    instances_.upload(batch_.data(), batch_.size() * sizeof(InstanceData));
    for (GLuint a = 0; a < 5; ++a)
        glVertexAttribPointer(1 + a, 4, GL_FLOAT, GL_FALSE, kStride,
                              reinterpret_cast<void*>(static_cast<size_t>(a) * 16));
    if (batchTexture_) {
        glUseProgram(textProgram_);
        glUniform2f(uTextScreen_, screenWidth_, screenHeight_);
        glBindTexture(GL_TEXTURE_2D, batchTexture_);
    } else if (batchFilled_) {
        glUseProgram(filledProgram_);
        glUniform2f(uFilledScreen_, screenWidth_, screenHeight_);
    } else {
        glUseProgram(shapeProgram_);
        glUniform2f(uShapeScreen_, screenWidth_, screenHeight_);
    }
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(batch_.size()));
    stats.drawCalls++;
    stats.instances += static_cast<int>(batch_.size());
    batch_.clear();
    batchTexture_ = 0;
}

void GlScreenPass::warmUpText(RenderStats& stats) {
    // Not a power of two in either direction, like nearly every label: the driver builds its
    // texture sampling code for that separately.
    constexpr int kWidth = 3, kHeight = 5;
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
    batch_.push_back({{0, 0, 1, 1, 1, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 1.0f, 0, 0, 1, 1}});
    batchTexture_ = texture;
    flush(stats);
    glBindVertexArray(0);
    glDeleteTextures(1, &texture);
}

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
                const bool filled =
                    item.rect.fillMethod != FillMethod::None && item.rect.fill < 1.0f;
                if (batchTexture_ != 0 || (!batch_.empty() && filled != batchFilled_)) flush(stats);
                batchFilled_ = filled;
                addRect(item.rect);
                continue;
            }
            const GlTextCache::Entry* e = text_.get(item.text.text, item.text.pixelSize, err);
            if (e && batchTexture_ != e->texture) flush(stats);
            addText(item.text, err);
        }
        flush(stats);
        glBindVertexArray(0);
    }
    text_.endFrame();
}

}  // namespace sb::render::gl
