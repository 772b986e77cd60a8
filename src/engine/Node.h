// The engine's scene graph, as small as the game needs: a node with children and a visible
// flag, a layer that can take part in touch dispatch, and a scene that roots the tree.
#pragma once

#include <memory>
#include <vector>

namespace engine {

class Node {
public:
    virtual ~Node() = default;
    // The per-frame call: the node's own drawing, then its visible children.
    virtual void visit();
    virtual void draw() {}

    void addChild(std::unique_ptr<Node> child);
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    // A node whose traversal is off is skipped by visit, itself and its children.
    void setTraversal(bool on) { traversal_ = on; }

private:
    std::vector<std::unique_ptr<Node>> children_;
    bool visible_ = true;
    bool traversal_ = true;
};

class TouchDispatcher;

// A location in the logical design space (640 x 960, origin bottom-left, y up).
struct Touch {
    int id = 0;
    float x = 0;
    float y = 0;
};

class Layer : public Node {
public:
    ~Layer() override;
    // Turning touches on asks the layer to register itself with the dispatcher.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    virtual void registerWithTouchDispatcher();

    // Targeted single-touch callbacks. Returning true from began claims the touch.
    virtual bool touchBegan(const Touch&) { return false; }
    virtual void touchMoved(const Touch&) {}
    virtual void touchEnded(const Touch&) {}
    virtual void touchCancelled(const Touch&) {}

private:
    bool touchEnabled_ = false;
};

class Scene : public Node {};

}  // namespace engine
