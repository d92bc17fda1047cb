/*
 * Draws floor shadows, particles and world bars as instanced quads. One fragment source is
 * compiled into a program per kind, and the three kinds share one instance buffer. After init(),
 * prepare() culls each kind against the view, sorts the particles and packs everything as shadows,
 * then particles, then bars. Each draw method then draws its own range of that buffer, found from
 * the counts prepare() left. The frame is kept by pointer, so it must stay alive and its camera
 * unchanged until the last draw.
 */
#include "engine/render/gl/GlBillboardPass.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Frustum.h"
#include "engine/render/gl/GlShader.h"

namespace sb::render::gl {
namespace {

// Which look the billboard shader gives a quad: codes, not measures.
constexpr float kShadow = 0.0f, kParticle = 1.0f, kBar = 2.0f;
constexpr float kShadowLift = 0.015f;     // metres above the floor, against z-fighting
constexpr float kHalfDiagonal = 1.4143f;  // of a square, in half its side (a little over root 2)

// A kind below 0.5 (kShadow) lies flat in the xz plane, while the others span the camera's right
// and up and so face it. Attributes 1 to 4 take the 16 floats of an instance in the order
// prepare() packs them.
const char* kVertex = R"(
layout(location = 0) in vec2 aCorner;  // -0.5..0.5
layout(location = 1) in vec4 iCentre;  // xyz, w = kind
layout(location = 2) in vec4 iSize;    // xy size, z param, w param
layout(location = 3) in vec4 iColor;
layout(location = 4) in vec4 iColor2;
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
out vec2 vUv;
flat out vec4 vSize;
flat out vec4 vColor;
flat out vec4 vColor2;
flat out float vKind;
void main() {
    vec3 world;
    if (iCentre.w < 0.5) {
        world = iCentre.xyz + vec3(aCorner.x * iSize.x, 0.0, aCorner.y * iSize.y);
    } else {
        world = iCentre.xyz + uCamRight * (aCorner.x * iSize.x) + uCamUp * (aCorner.y * iSize.y);
    }
    vUv = aCorner + 0.5;
    vSize = iSize;
    vColor = iColor;
    vColor2 = iColor2;
    vKind = iCentre.w;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Output is premultiplied; an additive particle writes alpha 0 so it only adds light.
const char* kFragment = R"(
in vec2 vUv;
flat in vec4 vSize;
flat in vec4 vColor;
flat in vec4 vColor2;
flat in float vKind;
out vec4 outColor;
void main() {
    vec2 p = vUv * 2.0 - 1.0;
    float d = length(p);
#if defined(SHADOW)
    float a = vSize.z * (1.0 - smoothstep(0.15, 1.0, d));
    outColor = vec4(vec3(0.05, 0.06, 0.10) * a, a);
#elif defined(PARTICLE)
    float core = 1.0 - smoothstep(0.0, 0.35, d);
    float a = vColor.a * (1.0 - smoothstep(0.35, 1.0, d));
    vec3 rgb = mix(vColor.rgb, vec3(1.0, 0.95, 0.8), core * 0.35) * a;
    outColor = vec4(rgb, vSize.z > 0.5 ? 0.0 : a);
#else
    // A thin dark frame (in metres, from the bar's height) around the fill.
    float border = 0.18;
    vec2 px = vUv * vSize.xy;
    float edge = min(min(px.x, vSize.x - px.x), min(px.y, vSize.y - px.y));
    vec4 c;
    if (edge < vSize.y * border) {
        c = vec4(0.05, 0.05, 0.08, 0.85);
    } else {
        float inner = (vUv.x * vSize.x - vSize.y * border) / (vSize.x - 2.0 * vSize.y * border);
        c = inner <= vSize.z ? vColor : vColor2;
    }
    outColor = vec4(c.rgb * c.a, c.a);
#endif
}
)";

// Four vec4 attributes, 64 bytes. It must equal the size of InstanceData, which drawRange() uses
// to find where a range begins.
constexpr GLsizei kStride = sizeof(float) * 16;

}  // namespace

bool GlBillboardPass::init(std::string& err) {
    // In the order of the Kind values, because drawRange() picks its program by kind. The shader
    // does not test BAR: bars are its #else branch.
    const char* defines[kKindCount] = {"#define SHADOW\n", "#define PARTICLE\n", "#define BAR\n"};
    for (int k = 0; k < kKindCount; ++k) {
        const std::string fragment = std::string(defines[k]) + kFragment;
        Program& p = programs_[k];
        p.id = buildProgram("billboard", kVertex, fragment.c_str(), err);
        // Programs built before the failure keep their ids, so destroy() can still delete them.
        if (!p.id) return false;
        p.viewProj = glGetUniformLocation(p.id, "uViewProj");
        p.camRight = glGetUniformLocation(p.id, "uCamRight");
        p.camUp = glGetUniformLocation(p.id, "uCamUp");
    }
    vao_ = makeInstancedQuad(quadVbo_, 1, 4);
    instances_.create();
    return true;
}

void GlBillboardPass::destroy() {
    for (Program& p : programs_) {
        if (p.id) glDeleteProgram(p.id);
        // A zero id keeps a second destroy() from deleting the program again.
        p.id = 0;
    }
    destroyInstancedQuad(vao_, quadVbo_);
    instances_.destroy();
}

void GlBillboardPass::prepare(const RenderFrame& frame) {
    frame_ = &frame;
    data_.clear();
    // What lies wholly outside the view is left out: a quad's corners are at most half its
    // diagonal from its centre.
    const Frustum view(frame.camera.projection * frame.camera.view);
    for (const BlobShadow& s : frame.shadows) {
        const float diameter = s.radius * 2.0f;
        // The drawn quad sits kShadowLift above the tested position, so the radius grows by as
        // much.
        if (view.outside(s.position, std::fabs(s.radius) * kHalfDiagonal + kShadowLift)) continue;
        data_.push_back(
            {{s.position.x, s.position.y + kShadowLift, s.position.z, kShadow, diameter, diameter,
              std::clamp(s.darkness, 0.0f, 1.0f), 0, 0, 0, 0, 0, 0, 0, 0, 0}});
    }
    // The counts also serve as offsets: with 3 shadows, 5 particles and 2 bars, particles start at
    // instance 3 and bars at 8.
    shadowCount_ = data_.size();

    // Alpha-blended particles must go back to front; additive ones do not care but share the
    // call, so all are sorted together.
    particleOrder_.clear();
    for (size_t i = 0; i < frame.particles.size(); ++i) {
        const glm::vec4 v = frame.camera.view * glm::vec4(frame.particles[i].position, 1.0f);
        // The camera looks down -Z, so view z falls with distance: a particle at -10 sorts before
        // one at -2 and is drawn first.
        particleOrder_.emplace_back(v.z, i);
    }
    std::sort(particleOrder_.begin(), particleOrder_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [depth, i] : particleOrder_) {
        const Particle& p = frame.particles[i];
        if (view.outside(p.position, 0.5f * std::fabs(p.size) * kHalfDiagonal)) continue;
        // The third size value is 1 for an additive particle, which makes the shader write alpha
        // 0.
        data_.push_back({{p.position.x, p.position.y, p.position.z, kParticle, p.size, p.size,
                          p.blend == BlendMode::Additive ? 1.0f : 0.0f, 0, p.color.r, p.color.g,
                          p.color.b, p.color.a, 0, 0, 0, 0}});
    }
    particleCount_ = data_.size() - shadowCount_;

    for (const WorldBar& b : frame.worldBars) {
        // Half the length of the size vector is exactly half the bar's diagonal, so kHalfDiagonal
        // is not needed here.
        if (view.outside(b.position, 0.5f * glm::length(b.size))) continue;
        data_.push_back({{b.position.x, b.position.y, b.position.z, kBar, b.size.x, b.size.y,
                          std::clamp(b.fill, 0.0f, 1.0f), 0, b.color.r, b.color.g, b.color.b,
                          b.color.a, b.backColor.r, b.backColor.g, b.backColor.b, b.backColor.a}});
    }
    barCount_ = data_.size() - shadowCount_ - particleCount_;
    // With all three counts at 0, drawRange() returns early and the buffer's old contents are not
    // drawn.
    if (data_.empty()) return;

    instances_.upload(data_.data(), data_.size() * sizeof(InstanceData));
}

// Sets no blend or depth state, so the caller's applies. The shader's colours are premultiplied,
// so the blend must take the source at full weight (GL_ONE), not scale it by alpha again.
void GlBillboardPass::drawRange(Kind kind, size_t first, size_t count, RenderStats& stats) {
    if (count == 0 || !frame_) return;
    const glm::mat4 viewProj = frame_->camera.projection * frame_->camera.view;
    // The camera's world-space right and up are the first two rows of the view rotation.
    const glm::vec3 right(frame_->camera.view[0][0], frame_->camera.view[1][0],
                          frame_->camera.view[2][0]);
    // glm indexes the column first, so these three elements run along the second row.
    const glm::vec3 up(frame_->camera.view[0][1], frame_->camera.view[1][1],
                       frame_->camera.view[2][1]);
    const Program& p = programs_[kind];
    glUseProgram(p.id);
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(p.camRight, 1, glm::value_ptr(right));
    glUniform3fv(p.camUp, 1, glm::value_ptr(up));
    glBindVertexArray(vao_);
    // glVertexAttribPointer records the buffer bound at the time of the call, so this bind has to
    // come before the loop.
    glBindBuffer(GL_ARRAY_BUFFER, instances_.id());
    const size_t base = first * sizeof(InstanceData);
    // OpenGL 3.3 cannot start an instanced draw at a later instance, so the attribute pointers are
    // moved to the range instead. For first = 3 the base is 3 * 64 = 192, and the attributes start
    // at bytes 192, 208, 224 and 240.
    for (GLuint a = 0; a < 4; ++a)
        glVertexAttribPointer(1 + a, 4, GL_FLOAT, GL_FALSE, kStride,
                              reinterpret_cast<void*>(base + a * 16));
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
    glBindVertexArray(0);
    stats.drawCalls++;
    stats.instances += static_cast<int>(count);
}

void GlBillboardPass::drawShadows(RenderStats& stats) {
    drawRange(kShadowProgram, 0, shadowCount_, stats);
}

void GlBillboardPass::drawParticles(RenderStats& stats) {
    drawRange(kParticleProgram, shadowCount_, particleCount_, stats);
}

// Bars are packed last, so both earlier counts are skipped.
void GlBillboardPass::drawWorldBars(RenderStats& stats) {
    drawRange(kBarProgram, shadowCount_ + particleCount_, barCount_, stats);
}

}  // namespace sb::render::gl
