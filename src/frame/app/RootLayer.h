// The one engine layer: it receives every touch and, once per engine frame, runs the game's
// frame over the layer stack. All screens live in the stack; the engine sees only this.
#pragma once

#include <memory>

#include "engine/Node.h"

class KeyBoard;

class RootLayer : public engine::Layer {
public:
    ~RootLayer() override;

    // An engine scene holding one initialised RootLayer, or null when it cannot be made.
    static std::unique_ptr<engine::Scene> scene();

    // Start-up, in order: network commands and sender, store bridge, life record, the engine
    // layer, the text-entry layer, touches, then the first screen.
    bool init();

    // The frame: lives earned by wall-clock time, draw the stack, update the stack, then at
    // most one received leaderboard reply.
    void draw() override;

    void registerWithTouchDispatcher() override;
    bool touchBegan(const engine::Touch& t) override;
    void touchMoved(const engine::Touch& t) override;
    void touchEnded(const engine::Touch& t) override;
    // A cancelled touch is not passed on: the layers see no touch-up for it.
    void touchCancelled(const engine::Touch&) override {}

    // The text-entry layer, a child of the root layer (null while there is none).
    static KeyBoard* getKeyBoard() { return keyBoard; }

private:
    static KeyBoard* keyBoard;
};
