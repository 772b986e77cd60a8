// A city marker.
#include "screens/MiniCity.h"

#include "audio/MusicControl.h"
#include "data/StageDB.h"
#include "data/StageEXC.h"
#include "data/WorldMapDB.h"
#include "data/WorldMapEXC.h"
#include "engine/Log.h"
#include "frame/Scene.h"
#include "frame/Util.h"
#include "graphics/GraphicsGL.h"
#include "screens/PanelDraw.h"
#include "screens/StageSelect.h"
#include "sprite/BoxCollide.h"
#include "sprite/FSprite.h"
#include "sprite/SpriteList.h"

// Shows one city on the map and opens its stages on touch. The constructor combines the city's
// table row with the player's records into the lock, the "new" flag and the star label, and the
// other methods only read these. The marker keeps its table position and adds the map offset at
// each draw and hit test, so scrolling needs only new offsets.
MiniCity::MiniCity(int cityId) : id(cityId) {
    star = SpriteList::getWorldMapTexture("star");
    newBadge = SpriteList::getWorldMapTexture("new");
    excworldmap* city = WorldMapEXC::getData(cityId);
    dbworldmap* record = WorldMapDB::getRmsData(cityId);
    if (city == nullptr) {
        engine::logFormat("world map", "city %d is not in the world map table", cityId);
        // updata() and getSprite() still need an object here. lock keeps its default "yes", so an
        // unknown city also refuses touches.
        sprite = std::make_unique<FSprite>(nullptr);
        return;
    }
    x = city->x;
    y = city->y;
    // A "no" in the table opens the city for every player; any other value leaves the decision to
    // the player's record.
    lock = city->lock == "no" ? "no" : record->lock;
    for (int stageId : city->stageList) {
        dbstage* stageRecord = StageDB::getRmsData(stageId);
        stageexc* stage = StageEXC::getData(stageId);
        if (stage == nullptr) {
            engine::logFormat("world map",
                              "city %d lists stage %d, which is not in the stage table", cityId,
                              stageId);
        }
        // Either source can open a stage: with "yes" in the table and "no" in the record it counts
        // as open. A stage missing from the table can still be open through its record.
        const bool open = (stage != nullptr && stage->lock == "no") || stageRecord->lock == "no";
        // One open stage whose record still has first at "yes" is enough, and no later stage sets
        // the flag back.
        if (open && stageRecord->first == "yes")
            isNew = "yes";
    }
    sprite = std::make_unique<FSprite>(SpriteList::checkObjSprite(city->sprite));
    sprite->setMotion(lock != "yes" ? "unlock" : "lock");
    // With 5 stars in the record and a maximum of 12 the label reads "5/12".
    starLabel = Util::parseString(record->star) + "/" + Util::parseString(city->maxStar);
}

MiniCity::~MiniCity() = default;

void MiniCity::draw() {
    // A city at x 300 with a map offset of -120 is drawn at 180.
    const int sx = x + mapX;
    const int sy = y + mapY;
    PanelDraw::sprite(sprite.get(), sx, sy);
    if (lock != "yes") {
        drawStar();
        if (isNew == "yes")
            drawNew();
    }
}

void MiniCity::drawStar() {
    const int sx = x + mapX;
    const int sy = y + mapY;
    PanelDraw::texture(star, sx - 40, sy + 100, GraphicsGL::RIGHT_BOTTOM);
    Util::drawNumber(SpriteList::numList_map, starLabel, -1, sx - 35, sy + 105, 0, -4);
}

void MiniCity::drawNew() {
    PanelDraw::texture(newBadge, x + mapX + 50, y + mapY - 20, GraphicsGL::CENTER);
}

void MiniCity::updata() {
    sprite->nextFrame();
}

bool MiniCity::hits(int px, int py) {
    // A locked city never reacts, so touchDown() and touchUp() both report false and the touch
    // stays free for the caller.
    if (lock == "yes")
        return false;
    BoxCollide box(px, py);
    // Placed again with the current offset, so the test is right even if the map moved since the
    // last draw.
    sprite->setX(x + mapX);
    sprite->setY(y + mapY);
    return sprite->isCollision(&box);
}

bool MiniCity::touchDown(int px, int py) {
    if (!hits(px, py))
        return false;
    MusicControl::playSound("button.mp3");
    return true;
}

bool MiniCity::touchUp(int px, int py) {
    if (!hits(px, py))
        return false;
    Scene::addLayer(new StageSelect(id));
    return true;
}
