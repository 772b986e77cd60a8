// The world map screen.
#include "screens/WorldMap.h"

#include <algorithm>
#include <cstdio>

#include "audio/MusicControl.h"
#include "data/GoldDB.h"
#include "data/LifeDB.h"
#include "data/UserDB.h"
#include "data/WorldMapEXC.h"
#include "frame/Scene.h"
#include "frame/SystemTime.h"
#include "frame/Util.h"
#include "graphics/GraphicsGL.h"
#include "screens/MiniCity.h"
#include "screens/Option.h"
#include "screens/PanelDraw.h"
#include "screens/ScreenHooks.h"
#include "sprite/FSprite.h"
#include "sprite/SpriteList.h"
#include "ui/OuiButton.h"

// Shows the cities on a map that is dragged by the finger. init builds the buttons and markers and
// places the map; after that mapX and mapY are the shared state: touchMove changes them, clamp
// bounds them, and draw and touchUp hand them to the markers, whose own positions are in map
// coordinates. Lives, gold and the countdown are read from the data classes at each draw. A
// release goes to the buttons first and then to the cities, and callBack opens the chosen panel.
WorldMap::WorldMap() = default;
WorldMap::~WorldMap() = default;

void WorldMap::init() {
    option = PanelDraw::button("option", 55, 55, this);
    shop = PanelDraw::button("shop", 585, 55, this);
    top = PanelDraw::button("top", 585, 150, this);
    // Built by hand from the bar's sprite, so position and listener are set here too. draw never
    // draws this button: heartBar is drawn at the same place, and the button only takes the
    // touches.
    life =
        std::make_unique<OuiButton>(SpriteList::getWorldMapSprite("heart_bar"), "1", "2", "3", "4");
    life->setX(8);
    life->setY(860);
    life->addListener(this);
    goldBar = SpriteList::getWorldMapSprite("gold_bar");
    if (goldBar != nullptr)
        goldBar->setMotion("s1");
    heartBar = SpriteList::getWorldMapSprite("heart_bar");
    map = SpriteList::getWorldMapSprite("map");
    if (map != nullptr)
        map->setMotion("s1");
    cloud = SpriteList::getWorldMapSprite("could");
    if (cloud != nullptr)
        cloud->setMotion("s1");
    timeBar = SpriteList::getWorldMapTexture("time_bar");
    // Must run before placeMap, which takes its position from the list.
    initCityList();
    placeMap();
    MusicControl::playMusic("world_music.mp3");
}

void WorldMap::initCityList() {
    // Emptied first, so a second call cannot double the markers. The table's order is kept, and
    // placeMap and getCloudY depend on it.
    cityList.clear();
    for (excworldmap* city : WorldMapEXC::getDataList())
        cityList.push_back(std::make_unique<MiniCity>(city->id));
}

void WorldMap::placeMap() {
    mapX = 0;
    // With no city at all, 480 gives an offset of 0; with none unlocked, the first city is used.
    int y = cityList.empty() ? 480 : cityList.front()->getY();
    for (const auto& city : cityList) {
        if (city->getLock() == "no")
            y = city->getY();
    }
    // Puts the city at the middle of the 960-high screen: y 900 gives -420, while y 1300 gives
    // -820, which clamp raises to -500.
    mapY = 480 - y;
    clamp(mapX, mapY);
}

void WorldMap::clamp(int& offsetX, int& offsetY) {
    if (offsetX + kMapWidth <= 640)
        offsetX = 640 - kMapWidth;
    if (offsetY + kMapHeight <= 960)
        offsetY = 960 - kMapHeight;
    // The upper bound comes last and so wins: a map smaller than the screen would end at 0, not at
    // a positive offset.
    if (offsetX >= 0)
        offsetX = 0;
    if (offsetY >= 0)
        offsetY = 0;
}

std::string WorldMap::lifeTimeText(int secondsLeft) {
    char text[24];
    std::snprintf(text, sizeof text, "%02d:%02d", secondsLeft / 60, secondsLeft % 60);
    return text;
}

int WorldMap::getCloudY() const {
    for (const auto& city : cityList) {
        // The first locked city in list order sets the cloud; adding mapY turns its map position
        // into a screen position.
        if (city->getLock() == "yes")
            return city->getY() + mapY;
    }
    return 10000;
}

void WorldMap::draw() {
    PanelDraw::spriteAndAdvance(map, mapX, mapY);
    // Two passes around the cloud: locked cities first, so that it covers them, then the unlocked
    // ones on top of it.
    for (const auto& city : cityList) {
        if (city->getLock() != "yes")
            continue;
        city->setMapX(mapX);
        city->setMapY(mapY);
        city->draw();
    }
    PanelDraw::spriteAndAdvance(cloud, mapX + 320, getCloudY());
    for (const auto& city : cityList) {
        if (city->getLock() != "no")
            continue;
        city->setMapX(mapX);
        city->setMapY(mapY);
        city->draw();
    }
    timeBarShown = LifeDB::getLife() < 5;
    if (timeBarShown) {
        PanelDraw::texture(timeBar, 90, 823, GraphicsGL::BOTTOM_CENTER);
        // A life takes 600 seconds from the stored time: stored 1000 and now 1175 leaves 425,
        // shown as \"07:05\".
        const int left = LifeDB::getLifeTime() + 600 - SystemTime::curSystemYearSec();
        timeBarText = lifeTimeText(left);
        Util::drawNumber(SpriteList::numList_3, timeBarText, -1, 85, 833, 4, -8);
    }
    PanelDraw::spriteAndAdvance(goldBar, 402, 860);
    Util::drawNumber(SpriteList::numList_shop, Util::parseString(GoldDB::getGold()), -1, 597, 885,
                     1, -6);
    if (heartBar != nullptr) {
        // The life count names the motion, so it is held to 0 to 5; 7 lives would show \"5\".
        const std::string lives = Util::parseString(std::clamp(LifeDB::getLife(), 0, 5));
        if (heartBar->getMotion() != lives)
            heartBar->setMotion(lives);
        PanelDraw::spriteAndAdvance(heartBar, 8, 860);
    }
    option->draw();
    shop->draw();
    top->draw();
}

void WorldMap::updata(int) {
    option->updata();
    shop->updata();
    top->updata();
    life->updata();
    for (const auto& city : cityList) city->updata();
}

void WorldMap::touchDown(int x, int y) {
    // The start of the drag; without it the first touchMove would jump by the distance from the
    // previous touch.
    lastX = x;
    lastY = y;
    option->touchDown(x, y);
    shop->touchDown(x, y);
    top->touchDown(x, y);
    life->touchDown(x, y);
    for (const auto& city : cityList) city->touchDown(x, y);
}

void WorldMap::touchMove(int x, int y) {
    option->touchMove(x, y);
    shop->touchMove(x, y);
    top->touchMove(x, y);
    life->touchMove(x, y);
    mapX += x - lastX;
    mapY += y - lastY;
    // Updated even when clamp holds the map at its edge, so it follows at once when the finger
    // turns back.
    lastX = x;
    lastY = y;
    // Every change of the offset by the finger passes through here, so draw can use mapX and mapY
    // unchecked.
    clamp(mapX, mapY);
}

void WorldMap::touchUp(int x, int y) {
    // Buttons lie over the map and are asked first; the first taker ends the search, so a city
    // beneath does not react too.
    for (OuiButton* b : {option.get(), shop.get(), top.get(), life.get()}) {
        if (b->touchUp(x, y))
            return;
    }
    for (const auto& city : cityList) {
        city->setMapX(mapX);
        city->setMapY(mapY);
        if (city->touchUp(x, y))
            return;
    }
}

void WorldMap::callBack(OuiBase* source) {
    // The hooks are passed on uncalled for pushFromHook to use. A user ID of 0 leads to the name
    // input instead of the leaderboard.
    if (source == option.get())
        Scene::addLayer(new Option());
    else if (source == shop.get())
        pushFromHook(screenHooks().createBuyGold);
    else if (source == top.get())
        pushFromHook(UserDB::getUserID() != 0 ? screenHooks().createTopScore
                                              : screenHooks().createInputName);
    else if (source == life.get())
        pushFromHook(screenHooks().createBuyLife);
}
