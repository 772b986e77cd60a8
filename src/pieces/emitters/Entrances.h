// Entrances: emitters at the top of columns that create a new piece whenever their spot is
// free. Every entrance makes plain pieces; the cherry, time-bomb and black-sprite entrances
// now and then make one of their own kind instead (cherries as the cherry mission needs them,
// the others by chance, rarer the more of them are already on the board).
//
// The spot is free when no piece stands on it and no moving piece is heading for it, so an
// entrance never drops a piece onto one that is still on its way.
#pragma once

#include "pieces/emitters/EmitBase.h"
#include "pieces/objects/ObjType.h"

class GameObjBase;

class EntranceBase : public EmitBase {
public:
    // A new piece appears this far above the entrance's centre and falls in.
    static constexpr int kBirthRise = 30;
    static constexpr int kTimeBombCountdown = 9;

    void updata(int arg) override;

    // No piece's position, nor its target, is within reach of the entrance: asked of the
    // piece index, which only visits the pieces near the spot.
    bool isSpotFree() const;
    // The same answer by walking the whole piece list: the reference isSpotFree is tested
    // against.
    bool isSpotFreeWalk() const;

    // The time bomb and black sprite chances: whether a draw r (0..999) makes one when n of
    // that kind are already on the board.
    static bool isTimeBombChance(int n, int r);
    static bool isBlackSpriteChance(int n, int r);
    // How many pieces of that type the piece list holds.
    static int countOnBoard(int type);

protected:
    // The object type to create now: a plain piece unless the entrance's rule says otherwise.
    virtual int chooseKind() { return OBJ_JAR; }
    // Builds and initialises a piece of that type in the spot.
    GameObjBase* emit(int kind);
};

class GameObjEmitter : public EntranceBase {
public:
    int getType() override { return OBJ_GAME_OBJ_EMITTER; }
};

class CherryEmitter : public EntranceBase {
public:
    int getType() override { return OBJ_CHERRY_EMITTER; }
    // Whether the next piece should be a cherry: fewer cherries are on the board than the
    // cherry mission still needs and than the stage's progress allows.
    static bool checkCherry();

protected:
    int chooseKind() override { return checkCherry() ? OBJ_CHERRY : OBJ_JAR; }
};

class TimeBombEmitter : public EntranceBase {
public:
    int getType() override { return OBJ_TIME_BOMB_EMITTER; }

protected:
    int chooseKind() override;
};

class BlackSpriteEmitter : public EntranceBase {
public:
    int getType() override { return OBJ_BLACK_SPRITE_EMITTER; }

protected:
    int chooseKind() override;
};
