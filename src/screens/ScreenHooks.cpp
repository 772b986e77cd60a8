// Storage for the screens' hooks.
#include "screens/ScreenHooks.h"

#include "frame/Scene.h"

// Keeps one hook table, built on first use and shared by every caller, from which layers are made
// and pushed on demand.
ScreenHooks& screenHooks() {
    static ScreenHooks hooks;
    return hooks;
}

void pushFromHook(const std::function<LayerBase*()>& hook) {
    if (!hook)
        return;
    if (LayerBase* layer = hook())
        Scene::addLayer(layer);
}
