// The registry's builders of the obstacles and time bombs.
#include "board/ObjControl.h"
#include "pieces/objects/BlackSprite.h"
#include "pieces/objects/CherryObj.h"
#include "pieces/objects/GrassObj.h"
#include "pieces/objects/StoneObj.h"
#include "pieces/objects/Timber1.h"
#include "pieces/objects/TimeBomb.h"

namespace {

template <typename P>
P* buildPiece() {
    auto* piece = new P();
    ObjControl::addGameObj(piece);
    return piece;
}

}  // namespace

GrassObj* ObjControl::buildGrass() {
    return buildPiece<GrassObj>();
}

StoneObj* ObjControl::buildStone() {
    return buildPiece<StoneObj>();
}

CherryObj* ObjControl::buildCherry() {
    return buildPiece<CherryObj>();
}

TimeBomb* ObjControl::buildTimeBomb() {
    return buildPiece<TimeBomb>();
}

BlackSprite* ObjControl::buildBlackSprite() {
    return buildPiece<BlackSprite>();
}

// Timber lies under the pieces: a board object, not a piece.
Timber1* ObjControl::buildTimber1() {
    auto* timber = new Timber1();
    addObj(timber);
    return timber;
}
