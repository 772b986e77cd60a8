// The director: the GL view and its design resolution, the frame interval, the running scene,
// and the touch dispatcher. The host (desktop loop or headless runner) decides when frames
// happen and calls drawScene for each.
#pragma once

#include <memory>
#include <vector>

#include "engine/Node.h"

namespace engine {

// The surface: its size in pixels and the logical design size it is stretched from.
class GLView {
public:
    GLView(float widthPx, float heightPx) : frameWidth_(widthPx), frameHeight_(heightPx) {}
    enum Policy { ExactFit = 0 };
    void setFrameSize(float w, float h) {
        frameWidth_ = w;
        frameHeight_ = h;
    }
    void setDesignResolutionSize(float w, float h, int policy);
    float frameWidth() const { return frameWidth_; }
    float frameHeight() const { return frameHeight_; }
    float designWidth() const { return designWidth_; }
    float designHeight() const { return designHeight_; }
    int policy() const { return policy_; }
    // A pixel position (origin top-left, y down) in logical units (origin bottom-left, y up).
    Touch toLogical(int id, float px, float py) const;

private:
    float frameWidth_, frameHeight_;
    float designWidth_ = 0, designHeight_ = 0;
    int policy_ = ExactFit;
};

// Targeted single-touch dispatch: delegates are asked in priority order (lower first); the
// first that claims a touch receives its moves and its end. While one touch is claimed every
// other finger is ignored.
class TouchDispatcher {
public:
    void addTargetedDelegate(Layer* layer, int priority, bool swallows);
    void removeDelegate(Layer* layer);
    bool hasDelegate(const Layer* layer) const;

    void touchBegan(const Touch& t);
    void touchMoved(const Touch& t);
    void touchEnded(const Touch& t);
    void touchCancelled(const Touch& t);

private:
    struct Entry {
        Layer* layer;
        int priority;
        bool swallows;
    };
    std::vector<Entry> delegates_;
    Layer* owner_ = nullptr;  // the layer that claimed the current touch
    int touchId_ = -1;
};

class Director {
public:
    static Director& shared();

    GLView* openGLView() const { return view_.get(); }
    void setOpenGLView(std::unique_ptr<GLView> view) { view_ = std::move(view); }

    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double animationInterval() const { return interval_; }

    void runWithScene(std::unique_ptr<Scene> scene) { scene_ = std::move(scene); }
    Scene* runningScene() const { return scene_.get(); }

    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    // One frame: visits the running scene. Does nothing while animation is stopped.
    // Returns whether a frame was drawn.
    bool drawScene();
    long frames() const { return frames_; }

    TouchDispatcher& touchDispatcher() { return touches_; }

    // Drops the scene, the view and every setting (end of a headless run, tests).
    void reset();

private:
    // Declared first so it outlives the scene, whose layers unregister from it.
    TouchDispatcher touches_;
    std::unique_ptr<GLView> view_;
    std::unique_ptr<Scene> scene_;
    double interval_ = 1.0 / 60.0;
    bool animating_ = true;
    long frames_ = 0;
};

}  // namespace engine
