// The loading screen and the start-up loads.
#include "screens/MainLoad.h"

#include "audio/MusicControl.h"
#include "board/ObjControl.h"
#include "data/GoldDB.h"
#include "data/ItemDB.h"
#include "data/ItemEXC.h"
#include "data/LifeDB.h"
#include "data/LifeEXC.h"
#include "data/StageDB.h"
#include "data/StageEXC.h"
#include "data/UserDB.h"
#include "data/WorldMapDB.h"
#include "data/WorldMapEXC.h"
#include "frame/Scene.h"
#include "screens/Cover.h"
#include "screens/Splash.h"
#include "sprite/FSprite.h"
#include "sprite/SpriteList.h"

// Steps the logo sprite through its motions and runs the whole start-up load between the last two.
// updata works as a small state machine whose state is the sprite's current motion, and a change
// waits until that motion is over. loadAll runs to its end within a single update, and a later
// update hands over to the cover. Before init has supplied the sprite, draw and updata do nothing.
MainLoad::MainLoad() = default;
MainLoad::~MainLoad() = default;

void MainLoad::init() {
    sprite = Splash::loadLogo();
    sprite->setMotion("s2");
}

void MainLoad::draw() {
    if (sprite)
        sprite->draw();
}

void MainLoad::updata(int) {
    // done stops any update that still arrives after the hand-over from creating a second Cover.
    if (!sprite || done)
        return;
    const std::string motion = sprite->getMotion();
    if (motion == "s2" && sprite->isOver()) {
        sprite->setMotion("s3");
    } else if (motion == "s3" && sprite->isOver()) {
        // The motion changes before the load, so the next update finds "s4" and cannot load again.
        sprite->setMotion("s4");
        loadAll();
        loaded = true;
    } else if (motion == "s4" && sprite->isOver()) {
        done = true;
        Scene::setLayer(new Cover());
        // Skips nextFrame(), since this layer has just been replaced.
        return;
    }
    sprite->nextFrame();
}

void MainLoad::loadAll() {
    ObjControl::init();
    SpriteList::loadParticle();
    SpriteList::loadFont();
    SpriteList::loadTexture();
    SpriteList::loadButton();
    SpriteList::loadGameData();
    SpriteList::loadEffect();
    SpriteList::loadUI();
    // The tables are read once; clearing first keeps a second start-up in one process (tools,
    // tests) from listing every city twice.
    WorldMapEXC::clear();
    StageEXC::clear();
    ItemEXC::clear();
    WorldMapEXC::load("data/world_map.data");
    StageEXC::load("data/stage.data");
    ItemEXC::load("data/item.data");
    LifeEXC::load("");
    StageDB::loadRMS();
    WorldMapDB::loadRMS();
    ItemDB::loadRMS();
    GoldDB::loadRMS();
    LifeDB::loadRMS();
    UserDB::loadRMS();
    // Must follow UserDB::loadRMS(), because both switches are taken from the user record it
    // loads.
    MusicControl::setMusicOpen(UserDB::isMusic());
    MusicControl::setSoundOpen(UserDB::isSound());
}
