#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/render/RasteriserThreads.h"
#include "engine/render/RenderScale.h"

namespace sb::render::gl {

GlRenderer::~GlRenderer() {
    scaled_.destroy();
    meshes_.destroy();
    billboards_.destroy();
    screen_.destroy();
}

bool GlRenderer::init(std::string& err) {
    if (const GLubyte* name = glGetString(GL_RENDERER))
        deviceName_ = reinterpret_cast<const char*>(name);
    const bool software = isSoftwareRasteriser(deviceName_);
    meshes_.setBackdropsFirst(software);
    // The driver started its workers with the context.
    if (software) placeRasteriserThreads();
    if (!meshes_.init(err) || !billboards_.init(err) || !screen_.init(err) || !scaled_.init(err))
        return false;
    warmUp();
    return true;
}

// A software rasteriser compiles each program's pixel code for each blend and depth state at
// its first draw: on llvmpipe the first frame of a scene took 40-70 ms, a visible hitch and
// several frames' worth of a 60 fps budget. One tiny frame here with every program in every
// state a real frame uses (opaque and translucent meshes of each variant, shadows, both
// kinds of particle, a bar, each shape and each fill, a label) moves that work to start-up.
// It lands in the 1x1 viewport the renderer starts with, and the first real frame clears it.
void GlRenderer::warmUp() {
    RenderFrame frame;
    frame.camera.lookAt({0.0f, 0.0f, 3.0f}, {0.0f, 0.0f, 0.0f}, 60.0f, 1.0f, 0.1f, 10.0f);
    for (const float alpha : {1.0f, 0.5f}) {
        for (int variant = 0; variant < 4; ++variant) {
            MeshInstance m;
            m.color.a = alpha;
            m.floorGrid = (variant & 1) != 0;
            m.emissive = (variant & 2) != 0;
            frame.meshes.push_back(m);
        }
    }
    frame.shadows.push_back({});
    for (const BlendMode blend : {BlendMode::Alpha, BlendMode::Additive}) {
        Particle p;
        p.blend = blend;
        frame.particles.push_back(p);
    }
    frame.worldBars.push_back({});
    ScreenRect shape;
    shape.w = shape.h = 1.0f;
    for (const Shape kind :
         {Shape::Rectangle, Shape::Circle, Shape::Ring, Shape::Glow, Shape::Arrow}) {
        shape.shape = kind;
        frame.screen.push_back(ScreenItem::makeRect(shape));
    }
    shape.fill = 0.5f;
    for (const FillMethod method :
         {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360}) {
        shape.fillMethod = method;
        frame.screen.push_back(ScreenItem::makeRect(shape));
    }
    draw(frame);
    screen_.warmUpText(stats_);
    glFinish();
    stats_ = {};
}

void GlRenderer::resize(int width, int height) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    setViewport(0, 0, width_, height_);
}

void GlRenderer::setViewport(int x, int y, int width, int height) {
    viewX_ = std::clamp(x, 0, width_ - 1);
    viewY_ = std::clamp(y, 0, height_ - 1);
    viewWidth_ = std::clamp(width, 1, width_ - viewX_);
    viewHeight_ = std::clamp(height, 1, height_ - viewY_);
}

void GlRenderer::finish() {
    glFinish();
}

void GlRenderer::setRenderScale(float scale) {
    renderScale_ = std::clamp(scale, 0.25f, 1.0f);
}

void GlRenderer::drawWorld(const RenderFrame& frame) {
    const glm::vec4& c = frame.camera.clearColor;
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    meshes_.drawOpaque(frame, stats_);

    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    billboards_.prepare(frame);
    glDisable(GL_CULL_FACE);
    billboards_.drawShadows(stats_);
    glEnable(GL_CULL_FACE);
    meshes_.drawTransparent(frame, stats_);
    glDisable(GL_CULL_FACE);
    billboards_.drawParticles(stats_);
    billboards_.drawWorldBars(stats_);
    glDisable(GL_DEPTH_TEST);
}

void GlRenderer::draw(const RenderFrame& frame) {
    stats_ = {};
    glDepthMask(GL_TRUE);
    const bool letterboxed = viewWidth_ != width_ || viewHeight_ != height_;
    if (letterboxed) {
        // The bars: the whole drawable black, then the frame clipped to its viewport (the
        // clear and the screen items would otherwise reach past it).
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, width_, height_);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(viewX_, viewY_, viewWidth_, viewHeight_);
    }

    if (renderScale_ < 1.0f) {
        const int w = std::max(1, static_cast<int>(std::lround(viewWidth_ * renderScale_)));
        const int h = std::max(1, static_cast<int>(std::lround(viewHeight_ * renderScale_)));
        scaled_.bind(w, h);
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, w, h);
        drawWorld(frame);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (letterboxed) glEnable(GL_SCISSOR_TEST);
        glViewport(viewX_, viewY_, viewWidth_, viewHeight_);
        scaled_.present();
        glEnable(GL_BLEND);  // the interface blends over the stretched world
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        stats_.drawCalls++;
    }
    glViewport(viewX_, viewY_, viewWidth_, viewHeight_);
    if (renderScale_ >= 1.0f) drawWorld(frame);

    std::string textError;
    screen_.draw(frame.screen, viewWidth_, viewHeight_, stats_, textError);
    if (!textError.empty()) {
        lastError_ = textError;
        if (!reportedError_) std::fprintf(stderr, "error: renderer: %s\n", textError.c_str());
        reportedError_ = true;
    }
    glDepthMask(GL_TRUE);
    if (letterboxed) glDisable(GL_SCISSOR_TEST);
}

}  // namespace sb::render::gl

namespace sb::render {

std::unique_ptr<Renderer> createGlRenderer(std::string& err) {
    auto r = std::make_unique<gl::GlRenderer>();
    if (!r->init(err)) return nullptr;
    return r;
}

std::unique_ptr<Renderer> createGlRenderer() {
    std::string err;
    auto r = createGlRenderer(err);
    if (!r) std::fprintf(stderr, "error: renderer: %s\n", err.c_str());
    return r;
}

}  // namespace sb::render
