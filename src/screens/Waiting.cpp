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
    // Each overlay closes one overlay, once: the lowest, which is the oldest request.
    if (!timedOut && SystemTime::curSystemTime() - startTime >= timeout) {
        timedOut = true;
        Scene::removeLayer(LAYER_TYPE_WAITING);
    }
}
