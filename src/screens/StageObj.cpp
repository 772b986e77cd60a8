// A stage button.
#include "screens/StageObj.h"

#include "audio/MusicControl.h"
#include "data/StageDB.h"
#include "data/StageEXC.h"
#include "engine/Log.h"
#include "frame/Scene.h"
#include "frame/Util.h"
#include "graphics/GraphicsGL.h"
#include "screens/PanelDraw.h"
#include "screens/StageInfo.h"
#include "sprite/BoxCollide.h"
#include "sprite/FSprite.h"
#include "sprite/SpriteList.h"

namespace {
// Each button animates on its own: a sprite of its own over the pool's soul.
std::unique_ptr<FSprite> ownSprite(FSprite* pooled) {
    // A missing pooled sprite still yields an FSprite, over a null soul, so button and star are
    // not null after construction.
    return std::make_unique<FSprite>(pooled != nullptr ? pooled->getSpriteSoul() : nullptr);
}
}  // namespace

StageObj::StageObj(int cityId, int stageId) : cityId(cityId), stageId(stageId) {
    dbstage* record = StageDB::getRmsData(stageId);
    stageexc* stage = StageEXC::getData(stageId);
    if (stage == nullptr)
        engine::logFormat("stage select", "stage %d is not in the stage table", stageId);
    // A "no" in the stage table opens the stage whatever the player's record says. Otherwise, or
    // when the stage is not in the table, the record decides.
    lock = stage != nullptr && stage->lock == "no" ? "no" : record->lock;
    // Lock, first and the star motion are taken once, here. A record that changes later shows only
    // on a newly built button.
    first = record->first;
    name = stage != nullptr ? stage->name : "";
    button = ownSprite(SpriteList::getStageSelectSprite("stage_button"));
    button->setMotion(lock != "yes" ? "unlock" : "lock");
    star = ownSprite(SpriteList::getStageSelectSprite("star"));
    star->setMotion(Util::parseString(record->star));
    newBadge = SpriteList::getStageSelectTexture("new");
}

StageObj::~StageObj() = default;

void StageObj::draw() {
    PanelDraw::sprite(button.get(), x, y);
    drawName();
    // A locked stage shows just its plate and name.
    if (lock != "yes") {
        drawStar();
        if (first != "no")
            drawNew();
    }
}

void StageObj::drawName() {
    Util::drawNumber(SpriteList::numList_4, name, -1, x - 5, y - 14, 4, -10);
}

void StageObj::drawStar() {
    PanelDraw::sprite(star.get(), x, y - 30);
}

void StageObj::drawNew() {
    PanelDraw::texture(newBadge, x + 30, y - 25, GraphicsGL::CENTER);
}

void StageObj::updata() {
    button->nextFrame();
    star->nextFrame();
}

bool StageObj::hits(int tx, int ty) {
    if (lock == "yes")
        return false;
    BoxCollide box(tx, ty);
    // The collision test works on the sprite's own position, so that is brought to x and y first;
    // the result then doesn't depend on an earlier draw.
    button->setX(x);
    button->setY(y);
    return button->isCollision(&box);
}

bool StageObj::touchDown(int tx, int ty) {
    if (!hits(tx, ty))
        return false;
    MusicControl::playSound("button.mp3");
    return true;
}

bool StageObj::touchUp(int tx, int ty) {
    if (!hits(tx, ty))
        return false;
    // Depends only on where the finger is lifted. The true returned below tells the panel that the
    // touch is used up.
    Scene::addLayer(new StageInfo(cityId, stageId));
    return true;
}
