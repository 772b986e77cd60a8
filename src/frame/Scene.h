// The layer stack: every screen of the game, bottom first. It draws all layers bottom to top,
// updates from the top down as far as layers let the update pass, sends touches to the top
// layer, and deletes closed layers only at the start of its next update, so a layer may close
// itself from inside its own callbacks.
#pragma once

#include <memory>
#include <vector>

#include "frame/LayerBase.h"

class Scene {
public:
    // Push on top, then init().
    static void addLayer(LayerBase* layer);
    // Push on top, init(), then set the penetrate flag (after init, so the argument wins).
    static void addLayer(LayerBase* layer, bool penetrate);
    // Change screen: mark every current layer dead, push the new one, init() it.
    static void setLayer(LayerBase* layer);
    static void removeLayer(LayerBase* layer);  // mark dead if it is in the stack
    static void removeLayer(int type);          // mark dead the lowest layer of that type
    static void removeLayer();                  // mark the top layer dead
    static LayerBase* getLayer(int type);       // lowest layer of that type, or null
    static LayerBase* getLayer();               // top layer, or null
    static void clearLayer();                   // delete dead layers, bottom first
    static void draw();
    static void updata(int arg);
    static void touchDown(int x, int y);
    static void touchUp(int x, int y);
    static void touchMove(int x, int y);

    static int size();
    static LayerBase* layerAt(int index);  // index 0 is the bottom; null when out of range
    // Deletes every layer at once. The game never empties its stack; hosts call this when a
    // run ends (tools, tests) so that nothing outlives the run.
    static void destroyAll();

private:
    enum class TouchKind { Down, Move, Up };
    static void routeTouch(TouchKind kind, int x, int y);
    static void push(LayerBase* layer);
    static std::vector<std::unique_ptr<LayerBase>>& layers();
};
