// A headless OpenGL ES 2.0 context for render tests and tools: EGL with no window and no X
// server. It takes Mesa's surfaceless platform, else the device platform, else the default
// display, and renders into an RGBA8 pbuffer of the given size, or into a framebuffer object
// when the platform has no pbuffers. On success it holds a RealApi filled from the context.
#pragma once

#include <memory>
#include <string>

#include "graphics/gl/RealApi.h"

namespace gl {

class EglContext {
public:
    static constexpr int kDefaultWidth = 640;
    static constexpr int kDefaultHeight = 960;

    // Null, with the reason logged, when no context can be made (no EGL, no ES 2.0 driver).
    static std::unique_ptr<EglContext> create(int width = kDefaultWidth,
                                              int height = kDefaultHeight);
    ~EglContext();

    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    // The back end of this context (install it with gl::setApi or gl::ScopedApi).
    RealApi& api() { return *api_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Makes the context (and its render target) current on the calling thread again.
    bool makeCurrent();
    // Which display and target were taken, and the renderer, e.g. "surfaceless, pbuffer,
    // llvmpipe (LLVM 15.0.6, 256 bits)".
    const std::string& description() const { return description_; }
    bool usesFramebufferObject() const { return fbo_ != 0; }

private:
    EglContext() = default;
    bool init(int width, int height);
    bool createFramebufferObject();

    void* display_ = nullptr;
    void* config_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
    unsigned int fbo_ = 0;
    unsigned int colorTexture_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::string description_;
    std::unique_ptr<RealApi> api_;
};

}  // namespace gl
