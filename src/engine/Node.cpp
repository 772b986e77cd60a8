// Scene-graph traversal and touch registration.
#include "engine/Node.h"

#include "engine/Director.h"

namespace engine {

// Draws a node before its children, in the order they were added; a hidden or untraversed node
// skips its whole subtree. Layers join and leave touch dispatch through the shared Director.
void Node::visit() {
    if (!traversal_ || !visible_) return;
    draw();
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->visit();
}

void Node::addChild(std::unique_ptr<Node> child) { children_.push_back(std::move(child)); }

Layer::~Layer() { Director::shared().touchDispatcher().removeDelegate(this); }

void Layer::setTouchEnabled(bool enabled) {
    // Repeating the current state must not register the layer twice.
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        Director::shared().touchDispatcher().removeDelegate(this);
    }
}

void Layer::registerWithTouchDispatcher() {
    Director::shared().touchDispatcher().addTargetedDelegate(this, 0, true);
}

}  // namespace engine
