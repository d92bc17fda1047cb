#include "engine/render/gl/GlMeshPass.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <string>

#include "engine/render/Frustum.h"
#include "engine/render/gl/GlShader.h"

namespace sb::render::gl {
namespace {

// Lambert from one directional light, a sky/ground ambient so shadowed sides keep their
// colour, a little rim light to lift silhouettes off the floor, and a faint haze with depth.
// All of it is worked out per vertex: on a software rasteriser per-pixel lighting was most of
// the frame, and the parts are small or flat (the floor is tessellated so its rim and haze
// still follow the view). The haze goes by view depth, which is affine in world position, so
// mixed in at the vertices it still follows depth smoothly across the floor's triangles.
const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec3 uCameraForward;
uniform vec3 uFogColor;
// The whole colour is worked out here, haze included, so a pixel only interpolates it: on a
// software rasteriser every value carried to the pixels costs on every pixel, and the colour
// varies too little across the small parts (and the tessellated floor) for the difference
// to show.
out vec3 vColor;  // premultiplied by the opacity
#ifdef FLOOR_GRID
out vec2 vGround;  // world x, z for the grid
#endif
flat out float vAlpha;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPos, 1.0);
    vec3 base = iColor.rgb;
#ifdef UNLIT
    vec3 lit = base;
    vec3 add = vec3(0.0);
#else
    // For translate-rotate-scale matrices the inverse transpose is R * S^-1, which is
    // mat3(model) applied to the normal divided by each axis's squared scale.
    mat3 linear = mat3(model);
    vec3 scale2 = vec3(dot(linear[0], linear[0]), dot(linear[1], linear[1]), dot(linear[2], linear[2]));
    vec3 n = normalize(linear * (aNormal / scale2));
    vec3 toEye = normalize(uCameraPos - world.xyz);
    // A face seen from behind (an open plane) is lit as its front.
    if (dot(n, toEye) < 0.0) n = -n;
    float diffuse = max(dot(n, uLightDir), 0.0);
    vec3 ambient = mix(uAmbient * vec3(0.75, 0.68, 0.60), uAmbient, n.y * 0.5 + 0.5);
    float edge = 1.0 - max(dot(n, toEye), 0.0);
    float rim = edge * edge * edge * 0.22;
    vec3 lit = base * (ambient + uLightColor * diffuse);
    vec3 add = rim * (uAmbient + 0.25 * uLightColor);
#endif
    float depth = dot(world.xyz - uCameraPos, uCameraForward);
    float fog = clamp((depth - 30.0) / 90.0, 0.0, 0.55);
    vColor = mix(lit + add, uFogColor, fog) * iColor.a;
#ifdef FLOOR_GRID
    vGround = world.xz;
#endif
    vAlpha = iColor.a;
    gl_Position = uViewProj * world;
}
)";

// Each variant is its own program: a software rasteriser runs both sides of every branch on
// every pixel, so the floor's grid would otherwise cost all meshes.
const char* kFragment = R"(
in vec3 vColor;
#ifdef FLOOR_GRID
in vec2 vGround;
#endif
flat in float vAlpha;
out vec4 outColor;
void main() {
#ifdef FLOOR_GRID
    // The lines darken the whole colour, haze and rim too: a few levels off darkening the lit
    // colour alone, and two fewer values to carry to every floor pixel.
    vec2 cell = abs(fract(vGround + 0.5) - 0.5) / max(fwidth(vGround), vec2(1e-4));
    float line = 1.0 - min(min(cell.x, cell.y), 1.0);
    outColor = vec4(vColor * (1.0 - 0.10 * line), vAlpha);
#else
    outColor = vec4(vColor, vAlpha);
#endif
}
)";

// Variant bits: 1 the floor's grid, 2 unlit (emissive).
int variantOf(const MeshInstance& m) {
    return (m.floorGrid ? 1 : 0) | (m.emissive ? 2 : 0);
}

constexpr GLsizei kStride = sizeof(float) * 20;

// The longest axis of a model matrix's linear part, and a bound on how far it carries any
// point of a unit sphere (its Frobenius norm holds under shear too).
struct AxisLengths {
    float largest;
    float bound;
};
AxisLengths axisLengths(const glm::mat4& model) {
    const glm::mat3 linear(model);
    const float a = glm::dot(linear[0], linear[0]), b = glm::dot(linear[1], linear[1]),
                c = glm::dot(linear[2], linear[2]);
    return {std::sqrt(std::max({a, b, c})), std::sqrt(a + b + c)};
}

bool outsideView(const Frustum& view, const MeshInstance& m, float bound) {
    return view.outside(glm::vec3(m.model[3]), meshRadius(m.mesh) * bound);
}

}  // namespace

bool GlMeshPass::init(std::string& err) {
    for (int v = 0; v < kVariantCount; ++v) {
        const std::string defines =
            std::string(v & 1 ? "#define FLOOR_GRID\n" : "") + (v & 2 ? "#define UNLIT\n" : "");
        const std::string vertex = defines + kVertex, fragment = defines + kFragment;
        Program& p = programs_[v];
        p.id = buildProgram("mesh", vertex.c_str(), fragment.c_str(), err);
        if (!p.id) return false;
        p.viewProj = glGetUniformLocation(p.id, "uViewProj");
        p.lightDir = glGetUniformLocation(p.id, "uLightDir");
        p.lightColor = glGetUniformLocation(p.id, "uLightColor");
        p.ambient = glGetUniformLocation(p.id, "uAmbient");
        p.cameraPos = glGetUniformLocation(p.id, "uCameraPos");
        p.fogColor = glGetUniformLocation(p.id, "uFogColor");
        p.cameraForward = glGetUniformLocation(p.id, "uCameraForward");
    }

    // All kinds in both details share one vertex and one index buffer; indices are already
    // offset to the mesh's first vertex so no base-vertex draw is needed (WebGL 2 has none).
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    for (int r = 0; r < kRangeCount; ++r) {
        const MeshData& m = proceduralMesh(static_cast<MeshKind>(r % kMeshKindCount),
                                           r < kMeshKindCount ? MeshDetail::Full : MeshDetail::Far);
        const uint32_t base = static_cast<uint32_t>(vertices.size());
        ranges_[r].firstIndex = static_cast<GLsizei>(indices.size());
        ranges_[r].indexCount = static_cast<GLsizei>(m.indices.size());
        vertices.insert(vertices.end(), m.vertices.begin(), m.vertices.end());
        for (uint32_t i : m.indices) indices.push_back(base + i);
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &meshVbo_);
    glGenBuffers(1, &meshIbo_);
    instances_.create();
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, meshVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4),
                 indices.data(), GL_STATIC_DRAW);
    enableInstanceAttributes(2, 6);
    glBindVertexArray(0);
    return true;
}

void GlMeshPass::destroy() {
    for (Program& p : programs_) {
        if (p.id) glDeleteProgram(p.id);
        p.id = 0;
    }
    if (vao_) glDeleteVertexArrays(1, &vao_);
    instances_.destroy();
    const GLuint buffers[] = {meshVbo_, meshIbo_};
    glDeleteBuffers(2, buffers);
    vao_ = meshVbo_ = meshIbo_ = 0;
}

void GlMeshPass::setCommonUniforms(const RenderFrame& frame) {
    const glm::mat4 viewProj = frame.camera.projection * frame.camera.view;
    const glm::vec3 toLight = -glm::normalize(frame.light.direction);
    const glm::vec3 eye = frame.camera.position();
    // The camera looks down its -Z: the third row of the view rotation, negated.
    const glm::vec3 forward =
        -glm::vec3(frame.camera.view[0][2], frame.camera.view[1][2], frame.camera.view[2][2]);
    for (const Program& p : programs_) {
        glUseProgram(p.id);
        glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform3fv(p.lightDir, 1, glm::value_ptr(toLight));
        glUniform3fv(p.lightColor, 1, glm::value_ptr(frame.light.color));
        glUniform3fv(p.ambient, 1, glm::value_ptr(frame.light.ambient));
        glUniform3fv(p.cameraPos, 1, glm::value_ptr(eye));
        glUniform3fv(p.cameraForward, 1, glm::value_ptr(forward));
        glUniform3fv(p.fogColor, 1, glm::value_ptr(glm::vec3(frame.camera.clearColor)));
    }
    glBindVertexArray(vao_);
}

static void pack(const MeshInstance& m, float* out) {
    std::memcpy(out, glm::value_ptr(m.model), sizeof(float) * 16);
    std::memcpy(out + 16, glm::value_ptr(m.color), sizeof(float) * 4);
}

void GlMeshPass::drawRun(int variant, int range, size_t first, size_t count, RenderStats& stats) {
    if (count == 0) return;
    glUseProgram(programs_[variant].id);
    glBindBuffer(GL_ARRAY_BUFFER, instances_.id());
    const size_t base = first * sizeof(InstanceData);
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, kStride,
                              reinterpret_cast<void*>(base + c * 16));
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(base + 64));
    const Range& r = ranges_[range];
    glDrawElementsInstanced(GL_TRIANGLES, r.indexCount, GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<size_t>(r.firstIndex) * 4),
                            static_cast<GLsizei>(count));
    stats.drawCalls++;
    stats.instances += static_cast<int>(count);
    stats.triangles += static_cast<int>(count) * (r.indexCount / 3);
}

// Opaque meshes are drawn one instanced run per kind and detail, nearest first within the
// run. A part that covers only a few pixels is drawn with the far tessellation: once a wave
// fills the arena the triangles of its heads and bodies are most of a software rasteriser's
// frame. The big backdrops (the floor, the walls) go after everything that stands in front of
// them, so the depth test skips hidden pixels before they are shaded, except on a software
// rasteriser: there they go first and are flushed, so its threads fill the floor and walls
// (a third of the frame) while this thread still transforms and bins the crowd, which it
// otherwise did with the rasteriser idle. The crowd's pixels then cover some already shaded
// floor, but on two llvmpipe threads the slowest frames came out faster: with the backdrops
// last and no flush the two cores did about a fifth less work in all, yet the slowest
// frames of the largest wave were slower still.
void GlMeshPass::drawOpaque(const RenderFrame& frame, RenderStats& stats) {
    opaque_.clear();
    const Frustum view(frame.camera.projection * frame.camera.view);
    for (size_t i = 0; i < frame.meshes.size(); ++i) {
        const MeshInstance& m = frame.meshes[i];
        if (m.color.a < 1.0f) continue;
        const AxisLengths axes = axisLengths(m.model);
        if (outsideView(view, m, axes.bound)) continue;
        const float largest = axes.largest;
        const bool backdrop = m.floorGrid || largest > kBackdropSize;
        const float depth = -(frame.camera.view * m.model[3]).z;
        // Height on screen as a fraction of the half-viewport, for a part in front of the eye.
        const float onScreen = largest * frame.camera.projection[1][1] / std::max(depth, 1e-3f);
        const bool far = depth > 0.0f && onScreen < kFarDetailBelow;
        const int group = backdrop ? 2 : far ? 1 : 0;
        const int run = (variantOf(m) * 3 + group) * kMeshKindCount + static_cast<int>(m.mesh);
        opaque_.push_back({run, depth, i});
    }
    if (opaque_.empty()) return;
    const bool backdropsFirst = backdropsFirst_;
    auto isBackdrop = [](int run) { return run / kMeshKindCount % 3 == 2; };
    std::sort(opaque_.begin(), opaque_.end(), [&](const OpaqueItem& a, const OpaqueItem& b) {
        if (backdropsFirst && isBackdrop(a.run) != isBackdrop(b.run)) return isBackdrop(a.run);
        return a.run != b.run ? a.run < b.run : a.depth < b.depth;
    });
    scratch_.resize(opaque_.size());
    for (size_t i = 0; i < opaque_.size(); ++i) pack(frame.meshes[opaque_[i].index], scratch_[i].v);

    setCommonUniforms(frame);
    instances_.upload(scratch_.data(), scratch_.size() * sizeof(InstanceData));
    size_t runStart = 0;
    for (size_t i = 1; i <= opaque_.size(); ++i) {
        if (i == opaque_.size() || opaque_[i].run != opaque_[runStart].run) {
            const int run = opaque_[runStart].run;
            const int kind = run % kMeshKindCount, group = run / kMeshKindCount % 3;
            drawRun(run / (3 * kMeshKindCount), group == 1 ? kMeshKindCount + kind : kind, runStart,
                    i - runStart, stats);
            if (backdropsFirst && group == 2 &&
                (i == opaque_.size() || !isBackdrop(opaque_[i].run)))
                glFlush();
            runStart = i;
        }
    }
    glBindVertexArray(0);
}

void GlMeshPass::drawTransparent(const RenderFrame& frame, RenderStats& stats) {
    order_.clear();
    const Frustum view(frame.camera.projection * frame.camera.view);
    for (size_t i = 0; i < frame.meshes.size(); ++i) {
        const MeshInstance& m = frame.meshes[i];
        if (m.color.a >= 1.0f || m.color.a <= 0.0f) continue;
        if (outsideView(view, m, axisLengths(m.model).bound)) continue;
        const glm::vec4 viewPos = frame.camera.view * m.model[3];
        order_.emplace_back(viewPos.z, i);  // more negative is farther
    }
    if (order_.empty()) return;
    std::stable_sort(order_.begin(), order_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    scratch_.resize(order_.size());
    for (size_t i = 0; i < order_.size(); ++i) pack(frame.meshes[order_[i].second], scratch_[i].v);

    setCommonUniforms(frame);
    instances_.upload(scratch_.data(), scratch_.size() * sizeof(InstanceData));
    // Back to front across kinds: a new call at each change of kind or variant.
    auto runOf = [&](size_t i) {
        const MeshInstance& m = frame.meshes[order_[i].second];
        return variantOf(m) * kMeshKindCount + static_cast<int>(m.mesh);
    };
    size_t runStart = 0;
    for (size_t i = 1; i <= order_.size(); ++i) {
        const int run = runOf(runStart);
        if (i == order_.size() || runOf(i) != run) {
            drawRun(run / kMeshKindCount, run % kMeshKindCount, runStart, i - runStart, stats);
            runStart = i;
        }
    }
    glBindVertexArray(0);
}

}  // namespace sb::render::gl
