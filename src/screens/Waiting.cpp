// The waiting overlay.
#include "screens/Waiting.h"

#include "frame/Scene.h"
#include "frame/SystemTime.h"
#include "screens/PanelDraw.h"
#include "sprite/FSprite.h"
#include "sprite/SpriteList.h"

Waiting::Waiting() : Waiting(kDefaultTimeout) {}

Waiting::Waiting(int timeoutMillis) : timeout(timeoutMillis) {
    startTime = SystemTime::curSystemTime();
}

void Waiting::init() {
    if (SpriteList::waiting != nullptr)
        SpriteList::waiting->setMotion("s1");
}

void Waiting::draw() {
    PanelDraw::veil(150);
    PanelDraw::spriteAndAdvance(SpriteList::waiting, 320, 480);
    // A timed-out overlay closes the lowest overlay (the oldest request) every frame until it
    // has gone itself; closed layers are deleted in the same frame's update.
    if (SystemTime::curSystemTime() - startTime >= timeout)
        Scene::removeLayer(LAYER_TYPE_WAITING);
}
