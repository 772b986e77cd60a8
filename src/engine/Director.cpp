// Director, GL view and touch dispatch.
#include "engine/Director.h"

#include <algorithm>

namespace engine {

// Converts frame positions to design coordinates, passes one touch at a time to the registered
// layers, and counts and draws frames. A touch is offered to layers when it begins; the dispatcher
// then remembers an owner and the touch id, and moves, end and cancel go to that owner only. The
// policy is stored here, but toLogical does not consult it.
void GLView::setDesignResolutionSize(float w, float h, int policy) {
    designWidth_ = w;
    designHeight_ = h;
    policy_ = policy;
}

Touch GLView::toLogical(int id, float px, float py) const {
    Touch t;
    t.id = id;
    float dw = designWidth_ > 0 ? designWidth_ : frameWidth_;
    float dh = designHeight_ > 0 ? designHeight_ : frameHeight_;
    // Exact fit: each axis is stretched on its own.
    t.x = frameWidth_ > 0 ? px * dw / frameWidth_ : px;
    // Also turns the axis over: with a frame height of 960 and a design height of 480, py 0
    // becomes 480 and py 960 becomes 0.
    t.y = frameHeight_ > 0 ? dh - py * dh / frameHeight_ : py;
    return t;
}

void TouchDispatcher::addTargetedDelegate(Layer* layer, int priority, bool swallows) {
    if (hasDelegate(layer)) return;
    // Lower priority numbers are asked first, and equal ones in the order they were added.
    auto pos = std::find_if(delegates_.begin(), delegates_.end(),
                            [&](const Entry& e) { return e.priority > priority; });
    delegates_.insert(pos, Entry{layer, priority, swallows});
}

void TouchDispatcher::removeDelegate(Layer* layer) {
    std::erase_if(delegates_, [&](const Entry& e) { return e.layer == layer; });
    // Removing the owner also frees the touch id; otherwise its pointer would stay in use and new
    // touches would be refused until that finger lifted.
    if (owner_ == layer) {
        owner_ = nullptr;
        touchId_ = -1;
    }
}

bool TouchDispatcher::hasDelegate(const Layer* layer) const {
    return std::any_of(delegates_.begin(), delegates_.end(),
                       [&](const Entry& e) { return e.layer == layer; });
}

void TouchDispatcher::touchBegan(const Touch& t) {
    if (touchId_ >= 0) return;  // one finger at a time
    // A layer's touchBegan may add or remove delegates, so the loop walks a copy. The check
    // against the live list skips layers removed meanwhile, and layers added meanwhile do not get
    // this touch.
    auto snapshot = delegates_;
    for (const auto& e : snapshot) {
        if (!hasDelegate(e.layer)) continue;
        if (e.layer->touchBegan(t)) {
            owner_ = e.layer;
            touchId_ = t.id;
            if (e.swallows) break;
        }
    }
}

void TouchDispatcher::touchMoved(const Touch& t) {
    if (owner_ && t.id == touchId_) owner_->touchMoved(t);
}

void TouchDispatcher::touchEnded(const Touch& t) {
    if (t.id != touchId_) return;
    // The state is cleared before the callback, so the layer may remove itself or a new touch may
    // begin inside it.
    Layer* owner = owner_;
    owner_ = nullptr;
    touchId_ = -1;
    if (owner) owner->touchEnded(t);
}

void TouchDispatcher::touchCancelled(const Touch& t) {
    if (t.id != touchId_) return;
    Layer* owner = owner_;
    owner_ = nullptr;
    touchId_ = -1;
    if (owner) owner->touchCancelled(t);
}

Director& Director::shared() {
    static Director director;
    return director;
}

bool Director::drawScene() {
    // While animation is stopped, frames are neither drawn nor counted.
    if (!animating_) return false;
    ++frames_;
    if (scene_) scene_->visit();
    return true;
}

// The single instance lasts until the program ends, so a fresh start has to put each of these
// fields back by hand.
void Director::reset() {
    scene_.reset();
    view_.reset();
    interval_ = 1.0 / 60.0;
    animating_ = true;
    frames_ = 0;
}

}  // namespace engine
