#include "engine/render/gl/GlRenderer.h"

#include <cstdio>

namespace sb::render::gl {

GlRenderer::~GlRenderer() {
    meshes_.destroy();
    billboards_.destroy();
    screen_.destroy();
}

bool GlRenderer::init(std::string& err) {
    return meshes_.init(err) && billboards_.init(err) && screen_.init(err);
}

void GlRenderer::resize(int width, int height) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
}

void GlRenderer::draw(const RenderFrame& frame) {
    stats_ = {};
    glViewport(0, 0, width_, height_);
    const glm::vec4& c = frame.camera.clearColor;
    glClearColor(c.r, c.g, c.b, c.a);
    glDepthMask(GL_TRUE);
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
    std::string textError;
    screen_.draw(frame.screen, width_, height_, stats_, textError);
    if (!textError.empty()) {
        lastError_ = textError;
        if (!reportedError_) std::fprintf(stderr, "renderer: %s\n", textError.c_str());
        reportedError_ = true;
    }
    glDepthMask(GL_TRUE);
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
    if (!r) std::fprintf(stderr, "renderer: %s\n", err.c_str());
    return r;
}

}  // namespace sb::render
