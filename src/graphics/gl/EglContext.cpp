// Headless EGL context creation on Mesa.
#include "graphics/gl/EglContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/LoadedLibraries.h"
#include "engine/Log.h"

namespace gl {

namespace {

// Opens an EGL display, picks a config, creates an ES 2.0 context, makes it current and only then
// fills a RealApi from it, since GL entry points need a current context. A pbuffer is the
// preferred target; without one the context runs surfaceless and draws into a texture-backed
// framebuffer object. Each handle is stored in its member as soon as it exists, so when a later
// step fails, the destructor releases exactly what was made.
constexpr const char* kTag = "gl";

// Matches whole space-separated names, because one extension name can be a prefix of another:
// looking for "EGL_EXT_foo" in "EGL_EXT_foo_bar" finds the text, sees '_' after it and searches
// on. A null list, which EGL returns when the query is unsupported, counts as having no
// extensions.
bool hasExtension(const char* list, const char* name) {
    if (!list)
        return false;
    const size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n) {
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0'))
            return true;
    }
    return false;
}

void* loadProc(const char* name) {
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

// The first display that initialises, in order of preference; `which` names it.
EGLDisplay openDisplay(std::string& which) {
    const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    // Writes `which` only after eglInitialize succeeds, so a platform that was tried and rejected
    // leaves no name behind.
    auto tryDisplay = [&](EGLDisplay d, const char* name) -> EGLDisplay {
        if (d == EGL_NO_DISPLAY)
            return EGL_NO_DISPLAY;
        EGLint major = 0, minor = 0;
        if (!eglInitialize(d, &major, &minor))
            return EGL_NO_DISPLAY;
        which = name;
        return d;
    };
    // The extension string decides, not the pointer alone: eglGetProcAddress may return a non-null
    // pointer for a function the implementation does not support.
    if (getPlatformDisplay && hasExtension(client, "EGL_MESA_platform_surfaceless")) {
        EGLDisplay d = tryDisplay(
            getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr),
            "surfaceless");
        if (d != EGL_NO_DISPLAY)
            return d;
    }
    auto queryDevices =
        reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
    if (getPlatformDisplay && queryDevices && hasExtension(client, "EGL_EXT_platform_device")) {
        EGLint count = 0;
        // The first call only asks for the number of devices; the second fills the array and sets
        // count to the number actually written, which bounds the loop.
        if (queryDevices(0, nullptr, &count) && count > 0) {
            std::vector<EGLDeviceEXT> devices(static_cast<size_t>(count));
            queryDevices(count, devices.data(), &count);
            for (EGLint i = 0; i < count; ++i) {
                EGLDisplay d =
                    tryDisplay(getPlatformDisplay(EGL_PLATFORM_DEVICE_EXT,
                                                  devices[static_cast<size_t>(i)], nullptr),
                               "device");
                if (d != EGL_NO_DISPLAY)
                    return d;
            }
        }
    }
    return tryDisplay(eglGetDisplay(EGL_DEFAULT_DISPLAY), "default display");
}

// Asks for at least 8 bits per channel. Without pbuffer the surface type mask is 0, which matches
// every config; leaving the attribute out would instead apply EGL's default, which demands window
// support.
EGLConfig chooseConfig(EGLDisplay display, bool pbuffer) {
    const EGLint attributes[] = {EGL_SURFACE_TYPE,
                                 pbuffer ? EGL_PBUFFER_BIT : 0,
                                 EGL_RED_SIZE,
                                 8,
                                 EGL_GREEN_SIZE,
                                 8,
                                 EGL_BLUE_SIZE,
                                 8,
                                 EGL_ALPHA_SIZE,
                                 8,
                                 EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_ES2_BIT,
                                 EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, attributes, &config, 1, &count) || count < 1)
        return nullptr;
    return config;
}

}  // namespace

std::unique_ptr<EglContext> EglContext::create(int width, int height) {
    std::unique_ptr<EglContext> context(new EglContext());
    if (!context->init(width, height))
        return nullptr;
    return context;
}

bool EglContext::init(int width, int height) {
    if (width <= 0 || height <= 0) {
        engine::logFormat(kTag, "cannot make a %d x %d render target", width, height);
        return false;
    }
    width_ = width;
    height_ = height;
    // Taken before any display is opened, because initialising one can already load driver
    // libraries, which must count as new in keepLoadedSince.
    const std::set<std::string> loadedBefore = engine::loadedLibraries();
    std::string which;
    EGLDisplay display = openDisplay(which);
    if (display == EGL_NO_DISPLAY) {
        engine::logFormat(kTag, "no EGL display could be initialised (error 0x%x)", eglGetError());
        return false;
    }
    display_ = display;
    // eglCreateContext makes a context for the API bound on the calling thread, so this has to
    // come first.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        engine::logFormat(kTag, "EGL cannot bind OpenGL ES (error 0x%x)", eglGetError());
        return false;
    }
    EGLConfig config = chooseConfig(display, true);
    const bool pbuffer = config != nullptr;
    if (!config)
        config = chooseConfig(display, false);
    if (!config) {
        engine::logFormat(kTag, "no RGBA8 OpenGL ES 2.0 config on the %s", which.c_str());
        return false;
    }
    config_ = config;
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        engine::logFormat(kTag, "eglCreateContext failed (error 0x%x)", eglGetError());
        return false;
    }
    context_ = context;
    // A failed pbuffer is not fatal: surface_ stays null and the framebuffer object path takes
    // over.
    if (pbuffer) {
        const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
        EGLSurface surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
        if (surface != EGL_NO_SURFACE)
            surface_ = surface;
    }
    // Making a context current with EGL_NO_SURFACE needs this extension of the display, not of the
    // client.
    if (!surface_ &&
        !hasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
        engine::logFormat(kTag, "the %s has neither pbuffers nor surfaceless contexts",
                          which.c_str());
        return false;
    }
    // At this point api_ is null and fbo_ is 0, so this binds only the context, not a framebuffer.
    if (!makeCurrent())
        return false;
    // The driver is loaded by now: it stays mapped (engine/LoadedLibraries.h).
    engine::keepLoadedSince(loadedBefore);
    api_ = RealApi::create(&loadProc);
    if (!api_)
        return false;
    if (!surface_ && !createFramebufferObject())
        return false;
    // A context first made current without a surface starts with an empty viewport, so the size is
    // set explicitly for both kinds of target.
    api_->viewport(0, 0, width, height);
    description_ =
        which + (surface_ ? ", pbuffer, " : ", framebuffer object, ") + api_->getString(RENDERER);
    return true;
}

// Leaves the new framebuffer bound on success, so drawing goes to it at once. When it is
// incomplete, both names stay in their members for the destructor to delete.
bool EglContext::createFramebufferObject() {
    api_->genTextures(1, &colorTexture_);
    api_->bindTexture(TEXTURE_2D, colorTexture_);
    api_->texParameteri(TEXTURE_2D, TEXTURE_MIN_FILTER, NEAREST);
    api_->texParameteri(TEXTURE_2D, TEXTURE_MAG_FILTER, NEAREST);
    // Null pixels allocate the storage but leave its contents undefined until something is drawn
    // or cleared.
    api_->texImage2D(TEXTURE_2D, 0, static_cast<Int>(RGBA), width_, height_, 0, RGBA, UNSIGNED_BYTE,
                     nullptr);
    api_->bindTexture(TEXTURE_2D, 0);
    api_->genFramebuffers(1, &fbo_);
    api_->bindFramebuffer(FRAMEBUFFER, fbo_);
    api_->framebufferTexture2D(FRAMEBUFFER, COLOR_ATTACHMENT0, TEXTURE_2D, colorTexture_, 0);
    if (api_->checkFramebufferStatus(FRAMEBUFFER) != FRAMEBUFFER_COMPLETE) {
        engine::logFormat(kTag, "the %d x %d framebuffer object is incomplete", width_, height_);
        return false;
    }
    return true;
}

// Uses one surface for drawing and reading. Rebinding fbo_ brings back the render target if other
// code bound another framebuffer in the meantime. It does not install api_ as the active back end.
bool EglContext::makeCurrent() {
    EGLSurface surface = surface_ ? static_cast<EGLSurface>(surface_) : EGL_NO_SURFACE;
    if (!eglMakeCurrent(display_, surface, surface, context_)) {
        engine::logFormat(kTag, "eglMakeCurrent failed (error 0x%x)", eglGetError());
        return false;
    }
    if (fbo_ && api_)
        api_->bindFramebuffer(FRAMEBUFFER, fbo_);
    return true;
}

EglContext::~EglContext() {
    // Restores the default back end if this one is installed, so gl::api() does not refer to the
    // RealApi freed with this object.
    if (api_ && &gl::api() == api_.get())
        setApi(nullptr);
    if (!display_)
        return;
    if (context_ && api_) {
        if (fbo_)
            api_->deleteFramebuffers(1, &fbo_);
        if (colorTexture_)
            api_->deleteTextures(1, &colorTexture_);
    }
    // A context that is still current is only marked for deletion by eglDestroyContext, so it is
    // released first; the display goes last because the surface and context belong to it.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_)
        eglDestroySurface(display_, surface_);
    if (context_)
        eglDestroyContext(display_, context_);
    eglTerminate(display_);
}

}  // namespace gl
