// Layer stack with deferred deletion.
#include "frame/Scene.h"

#include <algorithm>

// Closing a layer only sets its dead flag; the list itself shrinks in clearLayer and destroyAll.
// The loops that call into layers go by index and read the size again each time, because a
// callback may push or delete layers and so invalidate iterators. The list is a local static,
// built on first use whatever the order of static initialisation.
std::vector<std::unique_ptr<LayerBase>>& Scene::layers() {
    static std::vector<std::unique_ptr<LayerBase>> layerList;
    return layerList;
}

// The stack owns the layer before init() runs, so init() can already find it with getLayer() and
// push others above it. A pointer must be pushed once only: two entries would delete it twice.
void Scene::push(LayerBase* layer) {
    layers().emplace_back(layer);
    layer->init();
}

void Scene::addLayer(LayerBase* layer) {
    if (layer) push(layer);
}

void Scene::addLayer(LayerBase* layer, bool penetrate) {
    if (!layer) return;
    push(layer);
    layer->setPenetrate(penetrate);
}

// Marking comes before the push so the new layer stays alive. The old ones remain in the list, and
// are still drawn, until the next clearLayer.
void Scene::setLayer(LayerBase* layer) {
    for (auto& l : layers()) l->setDead(true);
    if (layer) push(layer);
}

void Scene::removeLayer(LayerBase* layer) {
    for (auto& l : layers()) {
        if (l.get() == layer) {
            l->setDead(true);
            return;
        }
    }
}

void Scene::removeLayer(int type) {
    if (LayerBase* l = getLayer(type)) l->setDead(true);
}

void Scene::removeLayer() {
    if (LayerBase* l = getLayer()) l->setDead(true);
}

// Dead layers are not skipped, so a closed layer is still found until it is cleared.
LayerBase* Scene::getLayer(int type) {
    for (auto& l : layers()) {
        if (l->getType() == type) return l.get();
    }
    return nullptr;
}

LayerBase* Scene::getLayer() { return layers().empty() ? nullptr : layers().back().get(); }

void Scene::clearLayer() {
    auto& list = layers();
    // The search restarts from the bottom after each deletion, since a destructor may itself
    // change the list.
    for (;;) {
        auto it = std::find_if(list.begin(), list.end(), [](const auto& l) { return l->isDead(); });
        if (it == list.end()) return;
        // Take the layer out of the array before deleting it, so a destructor that looks at
        // the stack sees it already gone.
        std::unique_ptr<LayerBase> doomed = std::move(*it);
        list.erase(it);
        doomed.reset();
    }
}

void Scene::draw() {
    auto& list = layers();
    for (size_t i = 0; i < list.size(); ++i) list[i]->draw();
}

void Scene::updata(int arg) {
    clearLayer();
    auto& list = layers();
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
        // A callback may have shortened the list, so indexes past its end are skipped. Layers
        // pushed meanwhile sit above i and wait for the next update.
        if (i >= static_cast<int>(list.size())) continue;
        LayerBase* layer = list[static_cast<size_t>(i)].get();
        layer->updata(arg);
        if (!layer->isPenetrate()) break;
    }
}

void Scene::routeTouch(TouchKind kind, int x, int y) {
    auto& list = layers();
    const int n = static_cast<int>(list.size());
    for (int i = n - 1; i >= 0; --i) {
        if (i >= static_cast<int>(list.size())) continue;
        LayerBase* layer = list[static_cast<size_t>(i)].get();
        // The tap flag changes before the callback, so touchDown sees it set and touchMove sees it
        // cleared. Up leaves it alone for touchUp to read.
        switch (kind) {
            case TouchKind::Down:
                layer->openOneTouch();
                layer->touchDown(x, y);
                break;
            case TouchKind::Move:
                layer->closeOneTouch();
                layer->touchMove(x, y);
                break;
            case TouchKind::Up:
                layer->touchUp(x, y);
                break;
        }
        if (!layer->isEnableTouchBack()) break;
    }
}

void Scene::touchDown(int x, int y) { routeTouch(TouchKind::Down, x, y); }
void Scene::touchUp(int x, int y) { routeTouch(TouchKind::Up, x, y); }
void Scene::touchMove(int x, int y) { routeTouch(TouchKind::Move, x, y); }

int Scene::size() { return static_cast<int>(layers().size()); }

LayerBase* Scene::layerAt(int index) {
    if (index < 0 || index >= size()) return nullptr;
    return layers()[static_cast<size_t>(index)].get();
}

void Scene::destroyAll() {
    auto& list = layers();
    while (!list.empty()) {
        std::unique_ptr<LayerBase> doomed = std::move(list.front());
        list.erase(list.begin());
    }
}
