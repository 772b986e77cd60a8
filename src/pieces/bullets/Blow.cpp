// The blast: an effect sprite whose collision shapes hurt the pieces they touch.
#include "pieces/bullets/Blow.h"

#include <cstdlib>

#include "board/ObjControl.h"
#include "board/PieceIndex.h"
#include "engine/Log.h"
#include "pieces/actions/ActionData.h"
#include "pieces/bullets/BlastReach.h"
#include "pieces/objects/GameObjBase.h"
#include "sprite/FSprite.h"

Blow* Blow::fire(int spriteId, int x, int y, MapLayer* map) {
    INIT_BULLET_DATA data;
    data.x = x;
    data.y = y;
    data.spriteId = spriteId;
    data.map = map;
    Blow* blow = ObjControl::buildBlow();
    blow->init(data);
    return blow;
}

void Blow::init(INIT_BULLET_DATA& data) {
    x = data.x;
    y = data.y;
    z = kDepth;
    map = data.map;
    setSprite(data.spriteId);
    sprite->setMotion("s1");
}

void Blow::updata(int) {
    if (!sprite) {
        dead = true;
        return;
    }
    // A blast made during this update has not been drawn yet: its first frame must still
    // hurt what it reaches.
    if (!drawn)
        return;
    sprite->nextFrame();
    if (sprite->isOver())
        dead = true;
}

void Blow::draw() {
    if (!sprite)
        return;
    sprite->setX(x + getMapX());
    sprite->setY(y + getMapY());
    sprite->setFlip(mirror ? 1 : 0);
    sprite->draw();
    drawn = true;
    updataCollide();
}

namespace {

// Whether the blast's sprite touches the piece's sprite, placed where the piece stands now (a
// piece drawn after the blast, or not drawn yet, would be tested where it was last drawn). A
// piece already dying, or without a sprite, is never touched.
bool touches(FSprite* blast, GameObjBase* piece) {
    if (blast == nullptr || piece->isDead() || piece->getActionType() == ACTION_DEAD)
        return false;
    FSprite* target = piece->getSprite();
    if (target == nullptr)
        return false;
    target->setX(piece->getX() + piece->getMapX());
    target->setY(piece->getY() + piece->getMapY());
    target->setFlip(piece->isMirror() ? 1 : 0);
    return blast->isCollision(target);
}

}  // namespace

void Blow::updataCollide() {
    // The pieces hit are those of the piece list as it stands now, in its order; a hit may
    // change the board (a piece starts dying, others move or join), so after each hit the
    // pieces after it are asked for again.
    const long long before = PieceIndex::nextFilingOrder();
    const size_t listed = static_cast<size_t>(ObjControl::getGameObjCount());
#ifndef NDEBUG
    // Checked builds compare the pieces asked with the walk over the whole list first.
    if (touchedPieces() != touchedPiecesWalk()) {
        engine::logFormat(
            "board",
            "blast %d at (%d, %d): the pieces touched through the index are not the walk's",
            sprite->getID(), x, y);
        std::abort();
    }
#endif
    std::vector<BlastReach::Candidate> candidates;
    BlastReach::Reach reach(sprite.get());
    if (!reach.candidates(-1, before, candidates)) {
        for (GameObjBase* piece : ObjControl::getGameList()) {
            if (touches(sprite.get(), piece))
                piece->getHurt(kHurtScore, 0);
        }
        return;
    }
    for (size_t k = 0; k < candidates.size(); ++k) {
        GameObjBase* piece = candidates[k].piece;
        if (!touches(sprite.get(), piece))
            continue;
        piece->getHurt(kHurtScore, 0);
        // Most hits only start the piece's dying, which leaves every piece where it was: the
        // candidates after it stand.
        if (reach.unchangedSinceAsked())
            continue;
        const long long hit = candidates[k].order;
        if (!reach.candidates(hit, before, candidates)) {
            // No bound any more: the rest of the list as it stood, as the walk over it would go
            // on (pieces that joined since are not asked).
            const std::vector<GameObjBase*> list = ObjControl::getGameList();
            bool after = false;
            for (size_t i = 0; i < listed && i < list.size(); ++i) {
                if (after && touches(sprite.get(), list[i]))
                    list[i]->getHurt(kHurtScore, 0);
                after = after || list[i] == piece;
            }
            return;
        }
        k = static_cast<size_t>(-1);  // the next pass starts at the first candidate after the hit
    }
}

std::vector<GameObjBase*> Blow::touchedPieces() {
    std::vector<GameObjBase*> touched;
    std::vector<BlastReach::Candidate> candidates;
    if (!BlastReach::candidates(sprite.get(), -1, PieceIndex::nextFilingOrder(), candidates))
        return touchedPiecesWalk();
    for (const BlastReach::Candidate& candidate : candidates) {
        if (touches(sprite.get(), candidate.piece))
            touched.push_back(candidate.piece);
    }
    return touched;
}

std::vector<GameObjBase*> Blow::touchedPiecesWalk() {
    std::vector<GameObjBase*> touched;
    for (GameObjBase* piece : ObjControl::getGameList()) {
        if (touches(sprite.get(), piece))
            touched.push_back(piece);
    }
    return touched;
}
