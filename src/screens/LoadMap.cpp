// The loading screen back to the map.
#include "screens/LoadMap.h"

#include "frame/Scene.h"
#include "game/LoadGame.h"
#include "screens/PanelDraw.h"
#include "screens/ScreenHooks.h"
#include "screens/WorldMap.h"
#include "sprite/FSprite.h"
#include "sprite/SpriteList.h"

void LoadMap::init() {
    if (SpriteList::loading != nullptr) {
        SpriteList::loading->setMotion("s1");
        SpriteList::loading->setX(320);
        SpriteList::loading->setY(200);
    }
}

void LoadMap::draw() {
    PanelDraw::veil(255);
    if (SpriteList::loading != nullptr) {
        SpriteList::loading->draw();
        SpriteList::loading->nextFrame();
    }
}

void LoadMap::updata(int) {
    if (counter == kMapStep) {
        // Clearing the board registry alone would leave the World holding deleted pieces;
        // the stage is deleted whole, with its objects and events.
        LoadGame::deleteWorld();
        Scene::setLayer(new WorldMap());
        if (screenHooks().closeBanner)
            screenHooks().closeBanner();
    }
    counter += kStep;
}
